/*
 * Decides whether an event goes out for the current user, from percentages held in remote
 * configuration. Init loads three sets of rates into one shared State and registers a listener
 * that reloads them after a fetch; the checks only read that State. A Firebase event must pass its
 * parameter rules and then its name's rate, while an AppsFlyer event is judged by name alone. When
 * a rate applies, UserData::GroupIncludes gives the verdict.
 */
#include "framework/analytics/EventRate.h"

#include <map>

#include "engine/core/Application.h"
#include "framework/analytics/AnalyticsInternal.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/user/UserData.h"

namespace Quenor::Ostrel {

namespace {

struct State {
    EventRate::RateMap firebase;
    EventRate::RateMap appsflyer;
    // event name → parameter key → rules in order
    std::unordered_map<std::string, std::unordered_map<std::string, std::vector<EventRate::ParamRate>>> params;
};

State& S() {
    static State s;
    return s;
}

// Builds the new map aside and replaces the old one only at the end, so a missing or non-object
// configuration leaves the previous rates in force.
bool ReadRateMap(std::string_view key, EventRate::RateMap& out) {
    auto node = AnalyticsInternal::ReadRemoteJson(key);
    if (!node || !node->AsDict()) return false;
    EventRate::RateMap map;
    for (const auto& [name, value] : *node->AsDict()) {
        // Entries whose value is not a number are dropped, so such a name falls through to the
        // patterns or the default.
        if (value.Kind() != JsonKind::Integer && value.Kind() != JsonKind::Floating) continue;
        int rate = value.IntValue();
        map.entries.emplace_back(name, rate);
        map.exact.emplace(name, rate);
    }
    out = std::move(map);
    return true;
}

// Replaces the rules as a whole, like the rate maps: an unreadable configuration keeps the old
// ones, and a malformed entry is skipped without losing the rest.
void ReadParamRates() {
    auto node = AnalyticsInternal::ReadRemoteJson(EventRate::PARAM_KEY);
    if (!node || !node->AsDict()) return;
    decltype(State::params) params;
    for (const auto& [eventName, perKey] : *node->AsDict()) {
        auto& event = params[eventName];
        if (!perKey.AsDict()) continue;
        for (const auto& [paramKey, list] : *perKey.AsDict()) {
            auto& rules = event[paramKey];
            if (!list.AsArray()) continue;
            for (const auto& item : *list.AsArray()) {
                const JsonDict* d = item.AsDict();
                if (!d) continue;
                // A rule without "value" keeps an empty text, which matches null and empty
                // parameters; one without "rate" keeps 0.
                EventRate::ParamRate rule;
                if (auto* v = d->Find("value")) rule.value = v->ToString();
                if (auto* r = d->Find("rate")) rule.rate = r->IntValue();
                rules.push_back(std::move(rule));
            }
        }
    }
    S().params = std::move(params);
}

void OnFetch() { EventRate::SetRates(); }

}  // namespace

void EventRate::Init() {
    // In the editor nothing is loaded here, so the maps stay empty and Decide falls back to 100.
    if (Engine::Application::IsEditor()) return;
    SetRates();
    RemoteConfigManager::AddFetchListener(Listener<>(&OnFetch, "SetRates"));
}

void EventRate::SetRates() {
    ReadRateMap(FIREBASE_KEY, S().firebase);
    ReadRateMap(APPSFLYER_KEY, S().appsflyer);
    ReadParamRates();
}

// Looks for an exact name, then the first matching pattern, then "default", then 100. With
// "level_*" at 10 listed before "level_1*" at 50, the event level_12 gets 10.
bool EventRate::Decide(const RateMap& map, std::string_view eventName) {
    auto exact = map.exact.find(std::string(eventName));
    if (exact != map.exact.end()) return UserData::GroupIncludes(exact->second);
    for (const auto& [key, rate] : map.entries)
        if (CheckMatch(eventName, key)) return UserData::GroupIncludes(rate);
    auto fallback = map.exact.find("default");
    return UserData::GroupIncludes(fallback == map.exact.end() ? 100 : fallback->second);
}

bool EventRate::CheckFirebaseEvent(std::string_view eventName, const EventParams* eventParams) {
    if (!CheckEventParams(eventName, eventParams)) return false;
    return Decide(S().firebase, eventName);
}

bool EventRate::CheckAppsflyerEvent(std::string_view eventName) { return Decide(S().appsflyer, eventName); }

bool EventRate::CheckEventParams(std::string_view eventName, const EventParams* eventParams) {
    // The parameter rules only ever hold an event back, so having no parameters or no rules means
    // it passes.
    if (!eventParams || eventParams->empty() || S().params.empty()) return true;
    auto event = S().params.find(std::string(eventName));
    if (event == S().params.end()) return true;
    for (const auto& param : *eventParams) {
        auto rules = event->second.find(param.Key());
        if (rules == event->second.end()) continue;
        std::string text = param.ValueText();
        for (const auto& rule : rules->second) {
            // Equality is tested separately because CheckMatch rejects a pattern that has no '*'.
            if (rule.value == text || CheckMatch(text, rule.value)) {
                if (!UserData::GroupIncludes(rule.rate)) return false;
                // The first matching rule settles this parameter; later rules for it are not
                // consulted, but the remaining parameters still are.
                break;
            }
        }
    }
    return true;
}

bool EventRate::CheckMatch(std::string_view text, std::string_view pattern) {
    if (pattern.find('*') == std::string_view::npos) return false;
    // The pieces are views into the pattern, split at each '*'. "load_*_end" gives "load_" and
    // "_end"; a lone "*" gives two empty pieces, which constrain nothing, so it matches any text.
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;) {
        std::size_t star = pattern.find('*', start);
        pieces.push_back(pattern.substr(start, star == std::string_view::npos ? std::string_view::npos : star - start));
        if (star == std::string_view::npos) break;
        start = star + 1;
    }
    if (!pieces.front().empty() && text.find(pieces.front()) != 0) return false;
    for (std::size_t i = 1; i + 1 < pieces.size(); ++i) {
        if (pieces[i].empty()) continue;
        std::size_t at = text.find(pieces[i]);
        if (at == std::string_view::npos || at < 1) return false;
    }
    std::string_view last = pieces.back();
    if (last.empty()) return true;
    std::size_t at = text.find(last);
    return at != std::string_view::npos && at + last.size() == text.size();
}

void EventRate::Reset() { S() = State{}; }

}  // namespace Quenor::Ostrel
