/*
 * Compares the stored last sighting of the player with server time and grants a temporary no-ads
 * period when the gap is long enough. Init subscribes to cloud and configuration fetches and runs
 * the first Evaluate; later fetches and the server-time retry lead back into the same method, so
 * it has to stand being called many times in one run. A pass that gets beyond the early checks
 * moves the sighting forward, which makes the next pass see almost no absence. A grant goes to
 * UserData, the preferences, analytics and the listeners.
 */
#include "framework/user/ReengagementManager.h"

#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "framework/core/AnalyticsReport.h"
#include "framework/core/Initializer.h"
#include "framework/core/Log.h"
#include "framework/core/OstrelJsonDates.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/RoutineRunner.h"
#include "framework/platform/DateTimeAPI.h"
#include "framework/user/UserData.h"
#include "framework/user/UserDataSynchronizer.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {

using Prefs = Engine::PlayerPrefs;

struct State {
    bool started = false;
    bool cloudFetched = false;
    bool granted = false;
    bool deferred = false;   // a retry for server time is on its way
    int generation = 0;      // callbacks of an earlier run (tests) find another number
    ListenerDelegate<> onGranted;
    ListenerDelegate<> onGrantedPersistent;
};

// A function-local static exists from its first use, so start-up code in other translation units
// can reach it in any order.
State& S() {
    static State s;
    return s;
}

// Runs while the program's static objects are set up and offers Init to the start-up steps by
// name.
const bool registered = [] {
    Initializer::Provide("Quenor.Ostrel.ReengagementManager", "Init", &ReengagementManager::Init);
    return true;
}();

void Line(const std::string& text) { Log::Info(ReengagementManager::TAG, "[Reengagement] " + text); }

std::string Stored(const char* key) {
    const std::string text = Prefs::GetString(key);
    return text.empty() ? "<empty>" : text;
}

std::string DateText(const Engine::DateTime& value) { return JsonDates::Format(value, "G"); }
// Empty and unreadable text both give none, which Evaluate treats as a player never seen before.
std::optional<Engine::DateTime> ReadDate(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return JsonDates::ParseExact(text, "M/d/yyyy H:mm:ss");
}

std::string Number(float value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

// Four decimals resolve about nine seconds, as 0.0001 day is 8.64 s.
std::string Days(double value) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.4f", value);
    return buffer;
}

void StoreLastSeen(const Engine::DateTime& now) {
    const std::string text = DateText(now);
    Prefs::SetString(ReengagementManager::LAST_SEEN_KEY, text);
    Line("LastSeen=" + text);
}

void OnCloudFetch(std::optional<JsonDict>, CloudFetchStatus status) {
    // Set whatever the status, so after a failed fetch a later evaluation no longer waits for the
    // cloud; only a successful one evaluates at once.
    S().cloudFetched = true;
    Line("Cloud fetch status=" + ToString(status) + ", LastSeen=" + Stored(ReengagementManager::LAST_SEEN_KEY) +
         ", LastGrant=" + Stored(ReengagementManager::LAST_GRANT_KEY));
    if (status == CloudFetchStatus::Success) ReengagementManager::Evaluate();
}

// Asks the network clock for server time and evaluates again when it answers, but never sooner than
// the time-out after the request: a network that fails at once must not make a request every frame.
void DeferUntilServerTime() {
    // One request at a time: evaluations that arrive while a retry is pending start no other.
    if (S().deferred) return;
    S().deferred = true;
    const int generation = S().generation;
    const double asked = Engine::Time::RealtimeSinceStartup();
    DateTimeAPI::RequestDateTimeInfoAsync(Listener<>([generation, asked] {
        if (generation != S().generation) return;
        // The generation is checked again because Reset may happen during the extra wait. The flag
        // is cleared before evaluating, so that a clock still without server time can start the
        // next round.
        const auto retry = [generation] {
            if (generation != S().generation) return;
            S().deferred = false;
            ReengagementManager::Evaluate();
        };
        const double waited = Engine::Time::RealtimeSinceStartup() - asked;
        // An answer after 0.5 s without server time waits the remaining 3.5 s of the 4; one that
        // brought server time evaluates at once.
        if (DateTimeAPI::IsServerBased() || waited >= ReengagementManager::SERVER_TIME_TIMEOUT) retry();
        else RoutineRunner::InvokeAfterSecondsRealtime(retry, static_cast<float>(ReengagementManager::SERVER_TIME_TIMEOUT - waited));
    }, "Evaluate"),
                                          ReengagementManager::SERVER_TIME_TIMEOUT);
}

}  // namespace

void ReengagementManager::Init() {
    if (S().started) return;
    S().started = true;
    UserDataSynchronizer::AddPersistentChangeListener(UserDataSynchronizer::ChangeListener(&OnCloudFetch, "OnCloudFetch"));
    RemoteConfigManager::AddFetchListener(Listener<>(&ReengagementManager::Evaluate, "Evaluate"));
    Line("Init. LastSeen=" + Stored(LAST_SEEN_KEY) + ", LastGrant=" + Stored(LAST_GRANT_KEY) +
         ", DateTimeAPI.IsServerBased=" + (DateTimeAPI::IsServerBased() ? "True" : "False"));
    Evaluate();
}

void ReengagementManager::Evaluate() {
    if (!DateTimeAPI::IsServerBased()) {
        Line("Defer Evaluate: DateTimeAPI not server-based yet; re-trying after NTP.");
        DeferUntilServerTime();
        return;
    }
    const auto config = RemoteConfigManager::GetJsonClass<ReengagementConfig>(CONFIG_KEY, std::make_shared<ReengagementConfig>());
    Line("Evaluate config=" + (config ? "enabled=" + std::string(config->enabled ? "True" : "False") + ", min_inactive_days=" +
                                            Number(config->min_inactive_days) + ", no_ads_days=" + Number(config->no_ads_days)
                                      : std::string("<null>")));
    if (!config || !config->enabled) return Line("Skip: config disabled or null.");
    if (UserData::HasPermanentNoAds() || UserData::HasPro()) return Line("Skip: user has permanent no-ads or pro.");
    if (!Prefs::HasKey(LAST_SEEN_KEY) && UserDataSynchronizer::IsActive() && !S().cloudFetched)
        return Line("Skip: First open, waiting for cloud save fetch");
    // Read before the sighting is moved; otherwise the absence would measure as zero.
    const auto previous = ReadDate(Prefs::GetString(LAST_SEEN_KEY));
    if (!previous) {
        Line("Skip: bootstrapping LastSeen for first time, will evaluate on next session.");
        StoreLastSeen(DateTimeAPI::UtcNow());
        return;
    }
    StoreLastSeen(DateTimeAPI::UtcNow());
    const Engine::DateTime now = DateTimeAPI::UtcNow();
    const double inactive = (now - *previous).TotalDays();
    if (inactive < config->min_inactive_days)
        return Line("Skip: inactive=" + Days(inactive) + "d < threshold=" + Days(config->min_inactive_days) + "d. LastSeen=" + DateText(*previous));
    const auto lastGrant = ReadDate(Prefs::GetString(LAST_GRANT_KEY));
    // A grant later than the previous sighting already covers this gap, as when a cloud fetch
    // brings an old sighting back: LastSeen 1 March with LastGrant 5 April is skipped, while
    // LastSeen 10 April with the same grant can lead to a new one.
    if (lastGrant && *lastGrant > *previous)
        return Line("Skip: already granted for this absence. LastGrant=" + DateText(*lastGrant) + " > LastSeen=" + DateText(*previous));

    UserData::SetTempNoAds(config->no_ads_days, NoAdsReason::Reengagement);
    Prefs::SetString(LAST_GRANT_KEY, DateText(now));
    AnalyticsReport::LogEvent("reengagement_granted", {{"inactive_days", static_cast<float>(inactive)}, {"no_ads_days", config->no_ads_days}});
    Line("GRANT: inactive=" + Days(inactive) + "d, granting " + Days(config->no_ads_days) + " no-ads day(s).");
    S().granted = true;
    // Both delegates are copied before either runs, so listeners that add, remove or reset act on
    // the state's own delegates. The flag is already set, so one added meanwhile is called on
    // adding.
    const auto plain = S().onGranted;
    const auto persistent = S().onGrantedPersistent;
    ListenerControlExtensions::SafeInvoke(plain);
    ListenerControlExtensions::SafeInvoke(persistent);
}

void ReengagementManager::AddReengagementGrantedListener(Listener<> listener) {
    S().onGranted.Add(listener);
    // The flag lives in memory only, so a grant from an earlier launch is not announced.
    if (S().granted) ListenerControlExtensions::SafeInvoke(listener);
}
void ReengagementManager::RemoveReengagementGrantedListener(const Listener<>& listener) { S().onGranted.Remove(listener); }
void ReengagementManager::AddPersistentReengagementGrantedListener(Listener<> listener) {
    S().onGrantedPersistent.Add(listener);
    if (S().granted) ListenerControlExtensions::SafeInvoke(listener);
}
void ReengagementManager::RemovePersistentReengagementGrantedListener(const Listener<>& listener) {
    S().onGrantedPersistent.Remove(listener);
}

void ReengagementManager::Reset() {
    if (S().started) {
        UserDataSynchronizer::RemovePersistentChangeListener(UserDataSynchronizer::ChangeListener(&OnCloudFetch, "OnCloudFetch"));
        RemoteConfigManager::RemoveFetchListener(Listener<>(&ReengagementManager::Evaluate, "Evaluate"));
    }
    // Carried across the wipe; starting at 0 again could match a callback that is still waiting.
    const int generation = S().generation + 1;
    S() = State{};
    S().generation = generation;
}

}  // namespace Quenor::Ostrel

// Type descriptions of ReengagementManager.h.
namespace Quenor::Ostrel {
// Describes the settings to the type registry for reading them from JSON; a new setting needs its
// line here as well.
LEXORA_TYPE(ReengagementConfig, "Quenor.Ostrel.ReengagementConfig") {
    t.Module("Quenor.Ostrel").Mark(JsonSerializable{});
    LEXORA_FIELD(enabled);
    LEXORA_FIELD(min_inactive_days);
    LEXORA_FIELD(no_ads_days);
}
}  // namespace Quenor::Ostrel
