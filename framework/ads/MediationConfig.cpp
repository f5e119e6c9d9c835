/*
 * Turns the remote rule text into one list per ad type and back to JSON, and answers questions
 * about such lists. Read fetches the text and hands it to Parse, which builds each rule from
 * members looked up by field name or alias. The lists are returned by value, but the
 * double-ad-unit numbers go into statics shared by the whole process, so parsing has an effect
 * beyond its result. Intervals stay text inside a rule until ParseInterval turns them into
 * numbers.
 */
#include "framework/ads/MediationConfig.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <charconv>

#include "framework/core/JsonObject.h"
#include "framework/core/Log.h"
#include "framework/core/OstrelJson.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/platform/DeviceClassifier.h"

namespace Quenor::Ostrel::Monetization::Internal {

namespace {

std::string Lower(std::string text) {
    // std::tolower is undefined for negative values, so each byte passes through unsigned char
    // first.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// "", "-" and "0-" are open. "301-" fails the prefix test and "-50" ends in a digit, so both are
// bounded.
bool Unbounded(const std::string& text) {
    if (text.empty()) return true;
    return text.back() == '-' && (text == "-" || text.rfind("0-", 0) == 0);
}

// The alias is consulted only when the field name is absent; a null or wrongly typed value under
// the field name still wins.
const JsonObject* Member(const JsonDict& dict, std::string_view name, std::string_view alias) {
    if (const JsonObject* v = dict.Find(name)) return v;
    return dict.Find(alias);
}

bool IsNumber(const JsonObject& v) { return v.Kind() == JsonKind::Integer || v.Kind() == JsonKind::Floating; }

// OR needs the integer 1, the text "1" or "or" in any letter case. Every other value means AND.
LogicalExpression ReadLogic(const JsonObject& v) {
    if (v.Kind() == JsonKind::Integer) return v.HeldInteger() == 1 ? LogicalExpression::OR : LogicalExpression::AND;
    if (v.Kind() == JsonKind::Text) {
        const std::string text(v.HeldText());
        if (strcasecmp(text.c_str(), "or") == 0 || text == "1") return LogicalExpression::OR;
    }
    return LogicalExpression::AND;
}

MediationRule ReadRule(const JsonDict& dict) {
    MediationRule rule;
    if (const auto* v = Member(dict, "mediationName", "n"); v && v->Kind() == JsonKind::Text) rule.mediationName = std::string(v->HeldText());
    if (const auto* v = Member(dict, "multiplier", "m"); v && IsNumber(*v)) rule.multiplier = v->FloatValue();
    // ToString also takes a value that is not text. A null keeps the empty default, which
    // IsUnlimited treats as open.
    if (const auto* v = Member(dict, "levelInterval", "l"); v && !v->IsNone()) rule.levelInterval = v->ToString();
    if (const auto* v = Member(dict, "constraintLogic", "c"); v) rule.constraintLogic = ReadLogic(*v);
    if (const auto* v = Member(dict, "daysInterval", "d"); v && !v->IsNone()) rule.daysInterval = v->ToString();
    return rule;
}

// A missing member or one that is not an array gives no list, while an empty array gives an empty
// list. ToJson keeps that difference.
std::optional<std::vector<MediationRule>> ReadRules(const JsonDict& dict, std::string_view name, std::string_view alias) {
    const JsonObject* v = Member(dict, name, alias);
    if (!v || !v->AsArray()) return std::nullopt;
    std::vector<MediationRule> rules;
    for (const JsonObject& entry : *v->AsArray())
        if (const JsonDict* rule = entry.AsDict()) rules.push_back(ReadRule(*rule));   // null entries are ignored
    return rules;
}

// Leaves the target as it was unless the member is an integer; a floating value such as 5.0 is not
// rounded into it.
void ReadInt(const JsonDict& dict, std::string_view name, std::string_view alias, int& into) {
    if (const auto* v = Member(dict, name, alias); v && v->Kind() == JsonKind::Integer) into = v->IntValue();
}

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        // Control characters are dropped, not escaped. Without the cast, UTF-8 bytes could be
        // negative where char is signed and would be dropped too.
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
    return out + "\"";
}

std::string RulesJson(const std::vector<MediationRule>& rules) {
    std::string out = "[";
    for (const auto& r : rules) {
        // The opening bracket alone has size 1, so the comma comes from the second rule on.
        if (out.size() > 1) out += ",";
        // std::to_string writes a float with six decimals, so 1.5 becomes 1.500000.
        out += "{\"n\":" + Quoted(r.mediationName) + ",\"m\":" + std::to_string(r.multiplier) + ",\"l\":" + Quoted(r.levelInterval) +
               ",\"c\":" + (r.constraintLogic == LogicalExpression::OR ? "\"OR\"" : "\"AND\"") + ",\"d\":" + Quoted(r.daysInterval) + "}";
    }
    return out + "]";
}

MediationRule Rule(const std::string& name, float multiplier, const std::string& levels = "") {
    MediationRule rule;
    rule.mediationName = name;
    rule.multiplier = multiplier;
    rule.levelInterval = levels;
    return rule;
}

MediationConfig Everywhere(std::vector<MediationRule> rules) {
    MediationConfig config;
    config.BannerRules = rules;
    config.InterstitialRules = rules;
    config.RewardedRules = std::move(rules);
    return config;
}

}  // namespace

bool MediationRule::IsUnlimited() const { return Unbounded(levelInterval) && Unbounded(daysInterval); }

// The pointer refers into the caller's vector and is valid only while that vector lives and is not
// reallocated.
const MediationRule* MediationRule::GetMainRule(const std::vector<MediationRule>& rules) {
    for (const auto& rule : rules)
        if (rule.IsUnlimited()) return &rule;
    return nullptr;
}

std::vector<std::string> MediationRule::GetUniqueMediations(const std::vector<MediationRule>& rules) {
    std::vector<std::string> names;
    for (const auto& rule : rules) {
        // Lowering before the search merges spellings: "Abc", "x", "ABC" gives "abc", "x".
        std::string name = Lower(rule.mediationName);
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    }
    return names;
}

// The comparison is strict: a device whose tier equals the maximum still uses double ad units.
bool MediationConfig::DoubleAdUnitDisabled() { return static_cast<int>(DeviceClassifier::GetDeviceType()) > DoubleAdUnitMaxDeviceTier; }

std::optional<MediationConfig> MediationConfig::Parse(std::string_view json, std::string* error) {
    JsonObject root;
    try {
        root = OstrelJson::Deserialize(json);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
    const JsonDict* dict = root.AsDict();
    if (!dict) {
        if (error) *error = "not a JSON object";
        return std::nullopt;
    }
    // Both failure returns lie above, so unreadable text leaves the process-wide values untouched.
    MediationConfig config;
    config.BannerRules = ReadRules(*dict, "BannerRules", "b");
    config.InterstitialRules = ReadRules(*dict, "InterstitialRules", "i");
    config.RewardedRules = ReadRules(*dict, "RewardedRules", "r");
    // These write to the statics, not to the returned configuration. A member that is absent keeps
    // the value of an earlier parse, not the initial default.
    ReadInt(*dict, "DoubleAdUnitMaxDeviceTier", "dmt", DoubleAdUnitMaxDeviceTier);
    ReadInt(*dict, "DoubleAdUnitRequestThreshold", "drt", DoubleAdUnitRequestThreshold);
    ReadInt(*dict, "DoubleAdUnitComparisonWindow", "dcw", DoubleAdUnitComparisonWindow);
    if (const auto* v = Member(*dict, "DoubleAdUnitMultipliers", "dxm"); v && v->AsArray()) {
        // The array replaces the old multipliers as a whole: entries that are not numbers are left
        // out, and an empty array leaves none.
        std::vector<float> multipliers;
        for (const JsonObject& m : *v->AsArray())
            if (IsNumber(m)) multipliers.push_back(m.FloatValue());
        DoubleAdUnitMultipliers = std::move(multipliers);
    }
    return config;
}

std::optional<MediationConfig> MediationConfig::Read() {
    const auto text = RemoteConfigManager::GetStringValue(RC_KEY);
    // A missing or empty value is normal and returns without a log entry; only text that fails to
    // parse is reported.
    if (!text || text->empty()) return std::nullopt;
    std::string error;
    auto config = Parse(*text, &error);
    if (!config) Log::Error("ADS", std::string("Unreadable ") + RC_KEY + " (" + error + "): the default rules serve");
    return config;
}

std::string MediationConfig::ToJson() const {
    std::string out = "{";
    const std::pair<const char*, const std::optional<std::vector<MediationRule>>*> lists[] = {
        {"b", &BannerRules}, {"i", &InterstitialRules}, {"r", &RewardedRules}};
    for (const auto& [alias, rules] : lists) {
        // An absent list is left out entirely, so parsing the result gives no list again.
        if (!*rules) continue;
        if (out.size() > 1) out += ",";
        out += std::string("\"") + alias + "\":" + RulesJson(**rules);
    }
    return out + "}";
}

MediationConfig MediationConfig::GetSingleMediationConfig(const std::string& mediationName) {
    return Everywhere({Rule(mediationName, 1)});
}

// The primary rule has no intervals, so GetMainRule returns it. The secondary ranges meet without
// gap or overlap: level 50 falls under multiplier 5, level 51 under 2, and level 301 under 1.1.
MediationConfig MediationConfig::GetSampleMediationConfig(const std::string& primaryMediation, const std::string& secondaryMediation) {
    return Everywhere({Rule(primaryMediation, 1), Rule(secondaryMediation, 5, "-50"), Rule(secondaryMediation, 2, "51-150"),
                       Rule(secondaryMediation, 1.5f, "151-300"), Rule(secondaryMediation, 1.1f, "301-")});
}

// Repeats the initialisers in the header; change both together, or a reset no longer restores the
// starting values.
void MediationConfig::ResetProcessValues() {
    DoubleAdUnitMaxDeviceTier = 100;
    DoubleAdUnitRequestThreshold = 5;
    DoubleAdUnitComparisonWindow = 5;
    DoubleAdUnitMultipliers = {1.5f, 1.25f, 1.1f};
}

std::optional<Interval> ParseInterval(std::string_view text) {
    Interval interval;
    const auto dash = text.find('-');
    // "7" has no dash and "-5-10" has two, so both give the full range. A negative bound therefore
    // cannot be expressed.
    if (dash == std::string_view::npos || text.find('-', dash + 1) != std::string_view::npos) return interval;
    const auto bound = [](std::string_view part, int& into) {
        // An empty side leaves the bound at its INT_MIN or INT_MAX default: "-50" sets only max.
        if (part.empty()) return true;
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), into);
        // The whole part must be consumed, so "5x-9" gives none, as does a number too large for
        // int.
        return ec == std::errc() && end == part.data() + part.size();
    };
    if (!bound(text.substr(0, dash), interval.min) || !bound(text.substr(dash + 1), interval.max)) return std::nullopt;
    return interval;
}

}  // namespace Quenor::Ostrel::Monetization::Internal
