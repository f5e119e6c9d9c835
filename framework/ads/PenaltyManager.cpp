/*
 * Keeps per-session counts of watched and missed interstitials and turns their ratio into a
 * penalty level while the device is offline. Init loads the configuration and the stored
 * histories, then hooks into pause and connection events. Each registered interstitial raises the
 * newest session's count and leads to a recomputation; pausing writes the counts to the player
 * preferences. All methods share one lazily created state, and level changes pass through
 * SetStatus, which informs the listeners.
 */
#include "framework/ads/PenaltyManager.h"

#include <algorithm>
#include <numeric>
#include <optional>

#include "engine/core/PlayerPrefs.h"
#include "framework/analytics/RevenueTracker.h"
#include "framework/core/ConnectionListener.h"
#include "framework/core/EngineHub.h"
#include "framework/core/JsonObject.h"
#include "framework/core/ListenerList.h"
#include "framework/core/Log.h"
#include "framework/core/OstrelJsonText.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/user/SessionTracker.h"
#include "framework/user/UserData.h"

namespace Quenor::Ostrel {

namespace {

constexpr const char* LOG_TAG = "ADS";

struct State {
    Penalty status = Penalty::None;
    Penalty forcedStatus = Penalty::None;
    bool dataChanged = false;
    bool initialized = false;
    int sessionCount = 0;
    int minimumProgress = PenaltyManager::DEFAULT_MINIMUM_PROGRESS;
    std::vector<float> thresholds;
    std::vector<int> missed;
    std::vector<int> watched;
    ListenerList<Penalty> listeners;
};
// Held by pointer so that Reset can destroy the whole state at once; the next S() call then starts
// from the defaults.
std::unique_ptr<State>& Holder() {
    static std::unique_ptr<State> state;
    return state;
}
State& S() {
    if (!Holder()) Holder() = std::make_unique<State>();
    return *Holder();
}

// Each history is its integers joined by ","; a damaged one is dropped (with an error) and starts afresh.
std::vector<int> LoadHistory(const char* key) {
    std::vector<int> history;
    const std::string text = Engine::PlayerPrefs::GetString(key);
    std::size_t start = 0;
    while (!text.empty() && start <= text.size()) {
        // The last number has no comma after it, so npos is cut to the text size. For "3,0,5" the
        // ends are 1, 3 and 5, and start then becomes 6, which stops the loop.
        const std::size_t end = std::min(text.find(',', start), text.size());
        const auto value = JsonText::ParseInt64(std::string_view(text).substr(start, end - start), JsonText::Integer);
        if (!value || *value < 0 || *value > INT32_MAX) {
            Log::Error(LOG_TAG, std::string("Dropped an unreadable penalty history ") + key + ": " + text);
            Engine::PlayerPrefs::DeleteKey(key);
            return {};
        }
        history.push_back(static_cast<int>(*value));
        start = end + 1;
    }
    return history;
}

// Must write the format LoadHistory reads: the counts 3, 0, 5 become "3,0,5", oldest session
// first.
void SaveHistory(const char* key, const std::vector<int>& history) {
    std::string text;
    for (int v : history) {
        if (!text.empty()) text += ',';
        text += std::to_string(v);
    }
    Engine::PlayerPrefs::SetString(key, text);
}

JsonObject DefaultConfig() {
    return OstrelJson::Deserialize(R"({"session_limit":10,"minimum_progress":50,"thresholds":[10,25,50,75],"session_count":0})");
}

void ApplyConfig(State& s) {
    const JsonObject fallback = DefaultConfig();
    std::map<std::string, JsonObject> config;
    // A remote dictionary replaces the default one as a whole; the two are not merged.
    if (auto remote = RemoteConfigManager::GetJsonDictionary<JsonObject>(PenaltyManager::CONFIG_KEY)) config = std::move(*remote);
    else
        for (const auto& [name, value] : *fallback.AsDict()) config.emplace(std::string(name), value);
    // Returns a reference into config or fallback, so neither may change while it is in use. The
    // key must exist in DefaultConfig, since the fallback lookup is dereferenced unchecked.
    auto value = [&](const char* key) -> const JsonObject& {
        auto it = config.find(key);
        return it != config.end() && !it->second.IsNone() ? it->second : *fallback.AsDict()->Find(key);
    };
    // Without "session_limit" nothing is counted; a missing progress or threshold list takes its default.
    auto limit = config.find("session_limit");
    s.sessionCount = limit != config.end() ? limit->second.IntValue() : 0;
    s.minimumProgress = value("minimum_progress").IntValue();
    s.thresholds.clear();
    const JsonArray* thresholds = value("thresholds").AsArray();
    // Covers a remote value that is present but not an array.
    if (!thresholds) thresholds = fallback.AsDict()->Find("thresholds")->AsArray();
    // Percentages become fractions, 25 giving 0.25. Entries past the fourth are ignored, because
    // UpdateStatus casts the number of thresholds to a Penalty and there are four levels above
    // None.
    for (std::size_t i = 0; i < thresholds->size() && i < PenaltyManager::MAX_THRESHOLDS; ++i)
        s.thresholds.push_back(static_cast<float>((*thresholds)[i].IntValue()) / 100.0f);
}

}  // namespace

void PenaltyManager::Init() {
    State& s = S();
    if (s.initialized) return;
    s.initialized = true;
    // For a paying player nothing is loaded and no listener is added. With no thresholds and a
    // session count of 0, later registrations return at once.
    if (RevenueTracker::GetTotalPurchased() > 0) {
        RegisterInAppPurchase();
        s.sessionCount = 0;
        return;
    }
    ApplyConfig(s);
    s.missed = LoadHistory(MISSED_INTERSTITIAL_DATA_KEY);
    s.watched = LoadHistory(WATCHED_INTERSTITIAL_DATA_KEY);
    // Must follow the loading, which would overwrite a new session's entry. It adds one for a new
    // session or when either history is empty.
    HandleData(false);
    BaseEngineHub::AddPauseListener(Listener<bool>(&PenaltyManager::HandleData));
    ConnectionListener::AddPersistentListener(Listener<bool>(&PenaltyManager::HandleConnectionStatus));
    // The connection listener reports changes; this call covers a device that is already offline
    // at start-up.
    UpdateStatus();
}

Penalty PenaltyManager::Status() { return S().status; }

void PenaltyManager::SetStatus(Penalty status) {
    State& s = S();
    if (s.status == status) return;
    // Stored before the listeners run, so one that reads Status() sees the new level.
    s.status = status;
    s.listeners.Invoke(status);
}

void PenaltyManager::AddListener(Listener<Penalty> listener) { S().listeners.AddListener(std::move(listener)); }
void PenaltyManager::RemoveListener(const Listener<Penalty>& listener) { S().listeners.RemoveListener(listener); }
void PenaltyManager::AddPersistentListener(Listener<Penalty> listener) { S().listeners.AddPersistentListener(std::move(listener)); }
void PenaltyManager::RemovePersistentListener(const Listener<Penalty>& listener) { S().listeners.RemovePersistentListener(listener); }

void PenaltyManager::HandleData(bool paused) {
    State& s = S();
    if (paused) {
        if (!s.dataChanged) return;
        SaveHistory(MISSED_INTERSTITIAL_DATA_KEY, s.missed);
        SaveHistory(WATCHED_INTERSTITIAL_DATA_KEY, s.watched);
        return;
    }
    // A return within the same session goes on counting in the last entries.
    if (!SessionTracker::IsNewSession() && !s.missed.empty() && !s.watched.empty()) return;
    AddNewSessionData();
}

void PenaltyManager::AddNewSessionData() {
    State& s = S();
    // Both histories get their entry together, so their last entries belong to the same session.
    for (auto* history : {&s.missed, &s.watched}) {
        history->push_back(0);
        const std::size_t keep = static_cast<std::size_t>(std::max(s.sessionCount, 0));
        // Drops the oldest sessions. With a limit of 3, 4,1,2 grows to 4,1,2,0 and is cut to
        // 1,2,0. With a limit of 0 even the new entry goes.
        if (history->size() > keep) history->erase(history->begin(), history->end() - static_cast<std::ptrdiff_t>(keep));
    }
    s.dataChanged = true;
}

void PenaltyManager::Register(std::vector<int>& history) {
    State& s = S();
    // With a limit of 0 AddNewSessionData keeps no entry, so back() below would have nothing to
    // refer to.
    if (s.sessionCount == 0) return;
    if (history.empty()) AddNewSessionData();
    ++history.back();
    s.dataChanged = true;
    UpdateStatus();
}

void PenaltyManager::RegisterInterstitialWatched() { Register(S().watched); }
void PenaltyManager::RegisterInterstitialMissed() { Register(S().missed); }

void PenaltyManager::RegisterInAppPurchase() {
    // Empty thresholds make UpdateStatus return before it computes a level.
    S().thresholds.clear();
    SetStatus(Penalty::None);
}

// Applies even while online, until the next report of a connection sets None. Forcing None ends
// the override, and later offline updates compute the level again.
void PenaltyManager::ForcePenaltyStatus(Penalty level) {
    S().forcedStatus = level;
    SetStatus(level);
}

float PenaltyManager::GetWatchedInterstitialRatio() {
    const State& s = S();
    const long missed = std::accumulate(s.missed.begin(), s.missed.end(), 0L);
    const long watched = std::accumulate(s.watched.begin(), s.watched.end(), 0L);
    // Also avoids dividing zero by zero when nothing has been counted. Otherwise 1 watched and 3
    // missed give 0.25.
    if (missed == 0) return 1.0f;
    return static_cast<float>(watched) / static_cast<float>(watched + missed);
}

void PenaltyManager::HandleConnectionStatus(bool reachable) {
    if (reachable) SetStatus(Penalty::None);
    else UpdateStatus();
}

void PenaltyManager::UpdateStatus() {
    State& s = S();
    if (ConnectionListener::Reachable()) return;
    // Checked before the conditions below, so a forced level needs no full history, progress or
    // thresholds.
    if (s.forcedStatus != Penalty::None) {
        SetStatus(s.forcedStatus);
        return;
    }
    // No level is computed until the history covers the full number of sessions and the player has
    // enough progress; the current status then stays.
    if (s.thresholds.empty() || s.missed.size() < static_cast<std::size_t>(std::max(s.sessionCount, 0)) ||
        UserData::GetProgress() < s.minimumProgress)
        return;
    const float ratio = GetWatchedInterstitialRatio();
    // The level is the number of thresholds above the ratio. With 0.10, 0.25, 0.50 and 0.75, a
    // ratio of 0.25 lies below two of them and gives Yellow; 0.05 lies below all four and gives
    // Black.
    const auto level = std::count_if(s.thresholds.begin(), s.thresholds.end(), [&](float t) { return ratio < t; });
    SetStatus(static_cast<Penalty>(level));
}

int PenaltyManager::SessionCount() { return S().sessionCount; }
int PenaltyManager::MinimumProgress() { return S().minimumProgress; }
// This reference and the two history references below end with the state at Reset.
const std::vector<float>& PenaltyManager::Thresholds() { return S().thresholds; }
const std::vector<int>& PenaltyManager::MissedInterstitialData() { return S().missed; }
const std::vector<int>& PenaltyManager::WatchedInterstitialData() { return S().watched; }

void PenaltyManager::Reset() {
    // The listeners go before the state does; a later callback would otherwise create a new State
    // through S(). The stored histories are kept.
    BaseEngineHub::RemovePauseListener(Listener<bool>(&PenaltyManager::HandleData));
    ConnectionListener::RemovePersistentListener(Listener<bool>(&PenaltyManager::HandleConnectionStatus));
    Holder().reset();
}

}  // namespace Quenor::Ostrel
