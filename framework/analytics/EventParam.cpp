/*
 * Turns the typed values of event parameters into text, as JSON or as plain strings. Both forms
 * share Shortest for floating-point numbers, so a finite number reads the same in either.
 * ParamsJson joins whole parameters into one array. LoadTimer uses the same type: Start stores a
 * time in a static field and Stop logs the difference.
 */
#include "framework/analytics/EventParam.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/Time.h"
#include "framework/analytics/Analytics.h"

namespace Quenor::Ostrel {

namespace {
template <class F> std::string Shortest(F value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
}  // namespace

std::string InvariantText(float value) { return Shortest(value); }
std::string InvariantText(double value) { return Shortest(value); }

std::string JsonQuote(const std::string& text) {
    std::string out = "\"";
    // Unsigned, so UTF-8 bytes from 0x80 up are not negative, miss the control-character test and
    // pass through unchanged.
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char hex[8];
                    std::snprintf(hex, sizeof hex, "\\u%04x", c);
                    out += hex;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

std::string EventParam::ValueJson() const {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) return "null";
            else if constexpr (std::is_same_v<V, bool>) return v ? "true" : "false";
            else if constexpr (std::is_same_v<V, std::string>) return JsonQuote(v);
            else if constexpr (std::is_same_v<V, JsonText>) return v.text;
            else if constexpr (std::is_floating_point_v<V>) return std::isfinite(v) ? Shortest(v) : JsonQuote(Shortest(v));
            else return std::to_string(v);
        },
        _value);
}

std::string EventParam::ValueText() const {
    if (auto* s = std::get_if<std::string>(&_value)) return *s;
    // Floats are handled before the JSON fallback, which would put quotes around NaN and Infinity.
    if (auto* f = std::get_if<float>(&_value)) return Shortest(*f);
    if (auto* d = std::get_if<double>(&_value)) return Shortest(*d);
    if (IsNull()) return {};
    return ValueJson();
}

std::string EventParam::ToString() const { return _key + ": " + ValueJson(); }

std::pair<std::string, std::optional<std::string>> EventParam::ToAppsflyerParameter() const {
    // Tested first because ValueText gives an empty string for null, which would look like an
    // empty text.
    if (IsNull()) return {_key, std::nullopt};
    return {_key, ValueText()};
}

std::string ParamsJson(const EventParams& params) {
    std::string out = "[";
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (i) out += ",";
        out += "{\"key\":" + JsonQuote(params[i].Key()) + ",\"value\":" + params[i].ValueJson() + "}";
    }
    return out + "]";
}

// Kept as float, so the difference in Stop is a float and prints with float precision.
void LoadTimer::Start() { _startTime = static_cast<float>(Engine::Time::RealtimeSinceStartup()); }

void LoadTimer::Stop() {
    float now = static_cast<float>(Engine::Time::RealtimeSinceStartup());
    Analytics::LogEvent("load_time", {EventParam("dur", now - _startTime)});
}

}  // namespace Quenor::Ostrel
