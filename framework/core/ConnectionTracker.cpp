/*
 * Splits elapsed real time into an online and an offline total. lastUpdate marks where the period
 * not yet credited began; a connection change or a pause with reason Unknown ends that period
 * through UpdateTimes, which adds it to one total and writes the total to PlayerPrefs. UpdateTimes
 * leaves the mark alone: the handlers move it, at once after a connection change and on resume
 * after such a pause.
 */
#include "framework/core/ConnectionTracker.h"

#include <sstream>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "framework/core/AppPauseTracker.h"
#include "framework/core/ConnectionListener.h"
#include "framework/core/RemoteConfigSeams.h"

namespace Quenor::Ostrel {

namespace {

struct State {
    float totalOnline = 0;
    float totalOffline = 0;
    float lastUpdate = 0;
    bool initialised = false;
};
State& S() {
    static State s;
    return s;
}

float Now() { return static_cast<float>(Engine::Time::RealtimeSinceStartup()); }

void OnConnectionChanged(bool reachable) {
    // While the pause reason carries the Unknown flag, a change credits nothing and leaves the
    // mark alone, because background time is not counted.
    if (SharesFlag(AppPauseTracker::GetPauseReason(), PauseReason::Unknown)) return;
    // The period that just ended was spent in the opposite state, hence the negation: on becoming
    // reachable, the time since lastUpdate goes to the offline total.
    ConnectionTracker::UpdateTimes(!reachable);
    RemoteConfigSeams::SetCustomKey("network_connection", reachable ? "connected" : "not connected");
    S().lastUpdate = Now();
}

// Only the reason Unknown stops the count. Such a pause credits the time up to it, and the resume
// restarts the period so that the gap is skipped. For other reasons nothing happens here and the
// period simply runs on.
void OnPauseStateChanged(bool paused) {
    if (paused) {
        if (AppPauseTracker::GetPauseReason() == PauseReason::Unknown) ConnectionTracker::UpdateTimes(ConnectionListener::Reachable());
    } else if (AppPauseTracker::GetPreviousPauseReason() == PauseReason::Unknown) {
        S().lastUpdate = Now();
    }
}

const Listener<bool>& ConnectionChanged() {
    static const Listener<bool> listener(&OnConnectionChanged, "OnConnectionChanged");
    return listener;
}
const Listener<bool>& PauseStateChanged() {
    static const Listener<bool> listener(&OnPauseStateChanged, "OnPauseStateChanged");
    return listener;
}

}  // namespace

void ConnectionTracker::Init() {
    State& s = S();
    s.totalOnline = GetTotalOnlineTime();
    s.totalOffline = GetTotalOfflineTime();
    s.lastUpdate = Now();
    // A repeated Init rereads the totals and moves the mark, but must not subscribe the handlers
    // twice, or each period would be credited twice.
    if (!s.initialised) {
        AppPauseTracker::AddPersistentPauseStateChangedListener(PauseStateChanged());
        ConnectionListener::AddPersistentListener(ConnectionChanged());
        s.initialised = true;
    }
}

float ConnectionTracker::GetTotalOnlineTime() { return Engine::PlayerPrefs::GetFloat(TOTAL_ONLINE_TIME_KEY, 0); }
float ConnectionTracker::GetTotalOfflineTime() { return Engine::PlayerPrefs::GetFloat(TOTAL_OFFLINE_TIME_KEY, 0); }
void ConnectionTracker::SetTotalOnlineTime(float seconds) {
    S().totalOnline = seconds;
    Engine::PlayerPrefs::SetFloat(TOTAL_ONLINE_TIME_KEY, seconds);
}
void ConnectionTracker::SetTotalOfflineTime(float seconds) {
    S().totalOffline = seconds;
    Engine::PlayerPrefs::SetFloat(TOTAL_OFFLINE_TIME_KEY, seconds);
}

void ConnectionTracker::UpdateTimes(bool online) {
    const float period = Now() - S().lastUpdate;
    std::ostringstream line;
    line << "ConnectionTracker: " << (online ? "Online" : "Offline") << " time increased by " << period << " seconds.";
    Engine::Debug::Log(line.str());
    if (online) SetTotalOnlineTime(S().totalOnline + period);
    else SetTotalOfflineTime(S().totalOffline + period);
}

float ConnectionTracker::GetOnlineTime() {
    // The running period belongs to the current state alone. With 100 seconds stored, 20 since
    // lastUpdate and a connection, this gives 120, while GetOfflineTime gives just its stored
    // total.
    return S().totalOnline + (ConnectionListener::Reachable() ? Now() - S().lastUpdate : 0.0f);
}

float ConnectionTracker::GetOfflineTime() {
    return S().totalOffline + (ConnectionListener::Reachable() ? 0.0f : Now() - S().lastUpdate);
}

float ConnectionTracker::GetOfflineRatio() {
    const float offline = GetOfflineTime();
    const float total = GetOnlineTime() + offline;
    // With 90 seconds online and 30 offline this is 30 / 120 = 0.25; the check avoids dividing by
    // zero.
    return total > 0 ? offline / total : 0.0f;
}

float ConnectionTracker::LastUpdateTime() { return S().lastUpdate; }

void ConnectionTracker::Reset() {
    State& s = S();
    if (s.initialised) {
        AppPauseTracker::RemovePersistentPauseStateChangedListener(PauseStateChanged());
        ConnectionListener::RemovePersistentListener(ConnectionChanged());
    }
    // Clears memory only. The stored totals stay in the preferences, and the next Init loads them
    // again.
    s = State{};
}

}  // namespace Quenor::Ostrel
