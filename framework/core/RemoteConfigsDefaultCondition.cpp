#include "framework/core/RemoteConfigsDefaultCondition.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "engine/core/Application.h"
#include "framework/core/OstrelJson.h"
#include "framework/core/RemoteConfigSeams.h"
#include "framework/core/TextHelpers.h"

namespace Quenor::Ostrel {

namespace {

using TextHelpers::Split;

// The text between the first and the second single quote; none with fewer than two.
std::optional<std::string> Quoted(std::string_view clause) {
    std::size_t first = clause.find('\'');
    if (first == std::string_view::npos) return std::nullopt;
    std::size_t second = clause.find('\'', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    return std::string(clause.substr(first + 1, second - first - 1));
}

// Two to four dot-separated non-negative integers; a missing component is -1.
std::optional<std::vector<long long>> ReadVersion(std::string_view text) {
    auto parts = Split(text, ".");
    if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
    std::vector<long long> out(4, -1);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::string_view p = parts[i];
        if (p.empty() || !std::all_of(p.begin(), p.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
        auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), out[i]);
        if (ec != std::errc() || end != p.data() + p.size() || out[i] > 2147483647) return std::nullopt;
    }
    return out;
}

long long Component(std::string_view text) {
    std::string_view t = text;
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    long long value = 0;
    const char* begin = t.data();
    if (!t.empty() && (t.front() == '+')) ++begin;
    auto [end, ec] = std::from_chars(begin, t.data() + t.size(), value);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size())
        throw std::invalid_argument("Version component is not a decimal integer: " + std::string(text));
    return value;
}

bool Compare(int order, std::string_view comparator) {
    if (comparator == ">") return order > 0;
    if (comparator == "<") return order < 0;
    if (comparator == ">=") return order >= 0;
    if (comparator == "<=") return order <= 0;
    if (comparator == "exactlyMatches") return order == 0;
    return false;
}

}  // namespace

RemoteConfigsDefaultCondition::RemoteConfigsDefaultCondition(std::string name, std::string_view expression)
    : Name(std::move(name)) {
    Parse(expression);
}

void RemoteConfigsDefaultCondition::Parse(std::string_view expression) {
    for (std::string_view clause : Split(expression, "&&")) {
        if (clause.find("app.id") != std::string_view::npos) PlatformId = Quoted(clause).value_or(std::string());
        if (clause.find("app.version") != std::string_view::npos) {
            auto version = Quoted(clause);
            auto pieces = Split(clause, ".");
            if (version && pieces.size() >= 3) {
                Version = *version;
                std::string_view third = pieces[2];
                VersionComparator = std::string(third.substr(0, third.find('(')));
            } else {
                Version.clear();
                VersionComparator.clear();
            }
        }
        if (clause.find("device.country") != std::string_view::npos) {
            std::size_t in = clause.find("in ");
            if (in == std::string_view::npos) {
                Countries.clear();
            } else {
                std::string list(clause.substr(in + 3));
                std::replace(list.begin(), list.end(), '\'', '"');
                JsonObject node = OstrelJson::Deserialize(list);
                const JsonArray* items = node.AsArray();
                if (!items) throw JsonException("Country list is not an array: " + std::string(clause));
                Countries.clear();
                for (const JsonObject& item : *items) {
                    if (item.Kind() != JsonKind::Text) throw JsonException("Country is not a text: " + std::string(clause));
                    Countries.push_back(item.ToString());
                }
            }
        }
    }
}

bool RemoteConfigsDefaultCondition::IsConditionMet() const {
    return PlatformId == RemoteConfigSeams::GetAppId() && IsVersionConditionMet(Engine::Application::Version()) &&
           IsCountryConditionMet();
}

bool RemoteConfigsDefaultCondition::IsVersionConditionMet(std::string_view appVersion) const {
    if (Version.empty()) return true;
    auto app = ReadVersion(appVersion);
    auto wanted = ReadVersion(Version);
    if (app && wanted) {
        int order = *app < *wanted ? -1 : (*app == *wanted ? 0 : 1);
        return Compare(order, VersionComparator);
    }
    auto appParts = Split(appVersion, ".");
    auto wantedParts = Split(Version, ".");
    std::size_t n = std::min(appParts.size(), wantedParts.size());
    for (std::size_t i = 0; i < n; ++i) {
        long long a = Component(appParts[i]);
        long long w = Component(wantedParts[i]);
        if (a == w) continue;
        if (VersionComparator == "exactlyMatches") return false;
        return Compare(a > w ? 1 : -1, VersionComparator);
    }
    return VersionComparator == "exactlyMatches" || VersionComparator == ">=" || VersionComparator == "<=";
}

bool RemoteConfigsDefaultCondition::IsCountryConditionMet() const {
    if (Countries.empty()) return true;
    std::string code = RemoteConfigSeams::ConfidentLocationCountry().value_or(RemoteConfigSeams::Region());
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return std::find(Countries.begin(), Countries.end(), code) != Countries.end();
}

}  // namespace Quenor::Ostrel
