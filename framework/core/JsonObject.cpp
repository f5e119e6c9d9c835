#include "framework/core/JsonObject.h"

#include <cmath>
#include <functional>

#include "framework/core/OstrelJsonText.h"

namespace Quenor::Ostrel {

JsonObject::JsonObject(JsonArray value) : _value(std::make_shared<JsonArray>(std::move(value))) {}
JsonObject::JsonObject(JsonDict value) : _value(std::make_shared<JsonDict>(std::move(value))) {}
JsonObject::JsonObject(std::shared_ptr<JsonArray> value) {
    if (value) _value = std::move(value);
}
JsonObject::JsonObject(std::shared_ptr<JsonDict> value) {
    if (value) _value = std::move(value);
}

std::optional<std::string> JsonObject::StringValue() const {
    switch (Kind()) {
        case JsonKind::None: return std::nullopt;
        case JsonKind::Text: return std::get<std::string>(_value);
        case JsonKind::Integer: return std::to_string(std::get<std::int64_t>(_value));
        case JsonKind::Floating: return JsonText::FormatDouble(std::get<double>(_value));
        case JsonKind::Boolean: return std::string(std::get<bool>(_value) ? "True" : "False");
        default: {
            std::string out;
            JsonText::AppendNode(*this, out);
            return out;
        }
    }
}

namespace {

// Truncation toward zero that stays defined for any double.
std::int64_t TruncateToInt64(double d) {
    if (std::isnan(d)) return 0;
    if (d >= 9223372036854775807.0) return INT64_MAX;
    if (d <= -9223372036854775808.0) return INT64_MIN;
    return static_cast<std::int64_t>(d);
}

}  // namespace

std::int64_t JsonObject::LongValue() const {
    switch (Kind()) {
        case JsonKind::Text: return JsonText::ParseInt64(std::get<std::string>(_value), JsonText::Integer).value_or(0);
        case JsonKind::Integer: return std::get<std::int64_t>(_value);
        case JsonKind::Floating: return TruncateToInt64(std::get<double>(_value));
        case JsonKind::Boolean: return std::get<bool>(_value) ? 1 : 0;
        default: return 0;
    }
}

std::int32_t JsonObject::IntValue() const {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(LongValue())));
}

double JsonObject::DoubleValue() const {
    switch (Kind()) {
        case JsonKind::Text: return JsonText::ParseDouble(std::get<std::string>(_value), JsonText::Any).value_or(0.0);
        case JsonKind::Integer: return static_cast<double>(std::get<std::int64_t>(_value));
        case JsonKind::Floating: return std::get<double>(_value);
        case JsonKind::Boolean: return std::get<bool>(_value) ? 1.0 : 0.0;
        default: return 0.0;
    }
}

float JsonObject::FloatValue() const {
    if (Kind() == JsonKind::Integer) return static_cast<float>(std::get<std::int64_t>(_value));
    return static_cast<float>(DoubleValue());
}

bool JsonObject::BoolValue() const {
    switch (Kind()) {
        case JsonKind::Text: {
            const auto& s = std::get<std::string>(_value);
            return s == "true" || s == "on" || s == "1";
        }
        case JsonKind::Integer: return std::get<std::int64_t>(_value) == 1;
        case JsonKind::Floating: return std::get<double>(_value) == 1.0;
        case JsonKind::Boolean: return std::get<bool>(_value);
        default: return false;
    }
}

std::shared_ptr<JsonArray> JsonObject::ArrayValue() const {
    if (auto* a = std::get_if<std::shared_ptr<JsonArray>>(&_value)) return *a;
    return std::make_shared<JsonArray>();
}

std::shared_ptr<JsonDict> JsonObject::DictValue() const {
    if (auto* d = std::get_if<std::shared_ptr<JsonDict>>(&_value)) return *d;
    return std::make_shared<JsonDict>();
}

const JsonArray* JsonObject::AsArray() const {
    auto* a = std::get_if<std::shared_ptr<JsonArray>>(&_value);
    return a ? a->get() : nullptr;
}

const JsonDict* JsonObject::AsDict() const {
    auto* d = std::get_if<std::shared_ptr<JsonDict>>(&_value);
    return d ? d->get() : nullptr;
}

// --- JsonDict ---

namespace {
constexpr std::size_t kLinearLimit = 12;
std::size_t HashKey(std::string_view k) { return std::hash<std::string_view>{}(k); }
}  // namespace

std::size_t JsonDict::IndexOf(std::string_view key) const {
    if (_slots.empty()) {
        for (std::size_t i = 0; i < _entries.size(); ++i)
            if (_entries[i].first == key) return i;
        return std::string::npos;
    }
    std::size_t mask = _slots.size() - 1;
    for (std::size_t s = HashKey(key) & mask;; s = (s + 1) & mask) {
        std::uint32_t v = _slots[s];
        if (v == 0) return std::string::npos;
        if (_entries[v - 1].first == key) return v - 1;
    }
}

void JsonDict::Rehash() {
    if (_entries.size() <= kLinearLimit) {
        _slots.clear();
        return;
    }
    std::size_t size = 32;
    while (size < _entries.size() * 2) size *= 2;
    _slots.assign(size, 0);
    std::size_t mask = size - 1;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        std::size_t s = HashKey(_entries[i].first) & mask;
        while (_slots[s] != 0) s = (s + 1) & mask;
        _slots[s] = static_cast<std::uint32_t>(i + 1);
    }
}

void JsonDict::Append(std::string key, JsonObject value) {
    _entries.emplace_back(std::move(key), std::move(value));
    if (_entries.size() <= kLinearLimit) return;
    if (_slots.empty() || _entries.size() * 2 > _slots.size()) {
        Rehash();
        return;
    }
    std::size_t mask = _slots.size() - 1;
    std::size_t s = HashKey(_entries.back().first) & mask;
    while (_slots[s] != 0) s = (s + 1) & mask;
    _slots[s] = static_cast<std::uint32_t>(_entries.size());
}

const JsonObject* JsonDict::Find(std::string_view key) const {
    std::size_t i = IndexOf(key);
    return i == std::string::npos ? nullptr : &_entries[i].second;
}

JsonObject* JsonDict::Find(std::string_view key) {
    std::size_t i = IndexOf(key);
    return i == std::string::npos ? nullptr : &_entries[i].second;
}

bool JsonDict::TryGetValue(std::string_view key, JsonObject& out) const {
    const JsonObject* v = Find(key);
    if (!v) return false;
    out = *v;
    return true;
}

JsonObject& JsonDict::operator[](std::string_view key) {
    std::size_t i = IndexOf(key);
    if (i != std::string::npos) return _entries[i].second;
    Append(std::string(key), JsonObject());
    return _entries.back().second;
}

void JsonDict::Set(std::string key, JsonObject value) {
    std::size_t i = IndexOf(key);
    if (i != std::string::npos) _entries[i].second = std::move(value);
    else Append(std::move(key), std::move(value));
}

bool JsonDict::Remove(std::string_view key) {
    std::size_t i = IndexOf(key);
    if (i == std::string::npos) return false;
    _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
    Rehash();
    return true;
}

void JsonDict::Clear() {
    _entries.clear();
    _slots.clear();
}

}  // namespace Quenor::Ostrel
