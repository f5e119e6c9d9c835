/*
 * Keeps the pause reasons as flags in one static State and turns changes of the set into listener
 * calls. NotifyPause and NotifyResume check the reason, then update the set and the times, and
 * only then call listeners, so a listener that asks for the state gets the new one. Reason
 * listeners hear each accepted change; state listeners hear only the first reason arriving and the
 * last one leaving. Engine pauses enter through OnEnginePause, which Init hooks to the engine hub.
 */
#include "framework/core/AppPauseTracker.h"

#include <iterator>
#include <sstream>

#include "engine/core/Time.h"
#include "framework/core/EngineHub.h"
#include "framework/core/ListenerList.h"
#include "framework/core/Log.h"
#include "framework/core/RoutineRunner.h"
#include "framework/core/Tag.h"

namespace Quenor::Ostrel {

namespace {

struct State {
    ListenerList<bool> stateListeners;
    ListenerList<PauseReason, bool> reasonListeners;
    // The whole set as it was before the last accepted change, not the reason last added.
    PauseReason previous = PauseReason::None;
    PauseReason current = PauseReason::None;
    float lastUserPause = 0, lastUserResume = 0, lastInternalPause = 0, lastInternalResume = 0;
    // Set by any pause or resume, whatever its kind. Init does not touch these two, so before the
    // first pause TimeSinceLastPause counts from the clock's zero.
    float lastPause = 0, lastResume = 0;
    bool hooked = false;
};
State& S() {
    static State s;
    return s;
}

// Seconds of real time. A float grows coarser as the clock runs: after 131072 seconds, about 36
// hours, its steps are 1/64 of a second.
float Now() { return static_cast<float>(Engine::Time::RealtimeSinceStartup()); }

// A reason that mixes internal and other flags counts as internal, so it sets the internal times
// and not the user ones.
bool IsInternal(PauseReason reason) { return SharesFlag(reason, PauseReason::Internal); }

// Init adds and Reset removes this same listener, so the removal matches what was added.
const Listener<bool>& EngineListener() {
    static const Listener<bool> listener(&AppPauseTracker::OnEnginePause, "OnEnginePause");
    return listener;
}

// Stream formatting keeps six significant digits: 1234.5678 becomes "1234.57".
std::string Seconds(float value) {
    std::ostringstream os;
    os << value;
    return os.str();
}

}  // namespace

std::string ToString(PauseReason reason) {
    struct Name {
        PauseReason value;
        const char* name;
    };
    // Descending, as flags are taken apart; Unknown stands for its alias User.
    static const Name names[] = {
        {PauseReason::All, "All"},
        {PauseReason::Internal, "Internal"},
        {PauseReason::SettingsOpened, "SettingsOpened"},
        {PauseReason::Share, "Share"},
        {PauseReason::NotificationConsent, "NotificationConsent"},
        {PauseReason::InAppRating, "InAppRating"},
        {PauseReason::NativeConsent, "NativeConsent"},
        {PauseReason::Purchase, "Purchase"},
        {PauseReason::RewardedVideo, "RewardedVideo"},
        {PauseReason::Interstitial, "Interstitial"},
        {PauseReason::Unknown, "Unknown"},
    };
    // Needed before the search: no name equals None and nothing would be taken from it, so the
    // result would be an empty text.
    if (reason == PauseReason::None) return "None";
    // A value with a name of its own, combined ones included, is never taken apart.
    for (const Name& n : names)
        if (n.value == reason) return n.name;
    auto rest = static_cast<std::int32_t>(reason);
    std::vector<const char*> taken;
    for (const Name& n : names) {
        auto v = static_cast<std::int32_t>(n.value);
        // A name is taken only if all its flags are left, and they are then removed, so a combined
        // name is not followed by its parts. Interstitial with Purchase takes Purchase first, then
        // Interstitial, and leaves 0.
        if ((rest & v) == v) {
            taken.push_back(n.name);
            rest &= ~v;
        }
    }
    // Flags without a name remain: the whole value is given as a number, not the names found so
    // far plus a remainder.
    if (rest != 0) return std::to_string(static_cast<std::int32_t>(reason));
    std::string out;
    // Taken from high to low, so walking backwards lists the names in ascending order.
    for (auto it = taken.rbegin(); it != taken.rend(); ++it) {
        if (!out.empty()) out += ", ";
        out += *it;
    }
    return out;
}

void AppPauseTracker::Init() {
    State& s = S();
    // Drops any reasons without telling the listeners.
    s.current = PauseReason::None;
    const float now = Now();
    // Starts the four clocks now, so their TimeSince values begin near 0.
    s.lastUserPause = s.lastUserResume = s.lastInternalPause = s.lastInternalResume = now;
    // A second Init must not add the listener again, or one engine pause would be relayed twice.
    if (!s.hooked) {
        BaseEngineHub::AddPauseListener(EngineListener());
        s.hooked = true;
    }
}

void AppPauseTracker::NotifyPause(PauseReason reason) {
    State& s = S();
    if (reason == PauseReason::None) {
        Log::Error(Tag::LIFECYCLE, "Trying to pause with reason None");
        return;
    }
    // One shared flag refuses the whole call: with Purchase set, Purchase together with Share is
    // an error and Share is not added.
    if (SharesFlag(reason, s.current)) {
        Log::Error(Tag::LIFECYCLE, "Trying to pause with a reason that was already paused with: " + ToString(reason));
        return;
    }
    s.previous = s.current;
    s.current = s.current | reason;
    const float now = Now();
    (IsInternal(reason) ? s.lastInternalPause : s.lastUserPause) = now;
    s.lastPause = now;
    if (Log::CompareLevel(LogLevel::Info))
        Log::Info(Tag::LIFECYCLE, "Pause notified with reason: " + ToString(reason) + ", final status: " + ToString(s.current));
    s.reasonListeners.Invoke(reason, true);
    // Flags already set were refused above, so the set equals the reason only if it was empty
    // before. Interstitial followed by Purchase gives two reason calls but one state call.
    if (s.current == reason) s.stateListeners.Invoke(true);
}

void AppPauseTracker::NotifyResume(PauseReason reason) {
    State& s = S();
    // One shared flag is enough here, and flags that are not set are ignored when clearing. None
    // shares no flag, so it is refused too.
    if (!SharesFlag(reason, s.current)) {
        Log::Error(Tag::LIFECYCLE, "Trying to resume with a reason that was not paused with: " + ToString(reason));
        return;
    }
    s.previous = s.current;
    s.current = s.current & ~reason;
    const float now = Now();
    (IsInternal(reason) ? s.lastInternalResume : s.lastUserResume) = now;
    s.lastResume = now;
    if (Log::CompareLevel(LogLevel::Info))
        Log::Info(Tag::LIFECYCLE, "Resume notified with reason: " + ToString(reason) + ", final status: " + ToString(s.current));
    s.reasonListeners.Invoke(reason, false);
    // With Interstitial and Purchase set, resuming Purchase calls only the reason listeners;
    // resuming Interstitial then empties the set and reports the unpaused state.
    if (s.current == PauseReason::None) s.stateListeners.Invoke(false);
}

void AppPauseTracker::OnEnginePause(bool paused) {
    if (paused) {
        // An engine pause under another reason adds nothing. If Purchase is already set, Unknown
        // stays out, the engine's resume finds nothing to end, and Purchase lasts until its own
        // NotifyResume.
        if (S().current == PauseReason::None) NotifyPause(PauseReason::Unknown);
    } else if (SharesFlag(S().current, PauseReason::Unknown)) {
        // IsPaused stays true for that extra frame. As Unknown is an alias of User, a pause
        // notified as User is ended here as well.
        RoutineRunner::InvokeAfterFrames([] { NotifyResume(PauseReason::Unknown); }, 1);
    }
}

bool AppPauseTracker::IsPaused() { return S().current != PauseReason::None; }
bool AppPauseTracker::IsPausedByUser() { return SharesFlag(S().current, PauseReason::User); }
bool AppPauseTracker::IsPausedInternally() { return SharesFlag(S().current, PauseReason::Internal); }
PauseReason AppPauseTracker::GetPauseReason() { return S().current; }
PauseReason AppPauseTracker::GetPreviousPauseReason() { return S().previous; }

float AppPauseTracker::TimeSinceLastUserPause() { return Now() - S().lastUserPause; }
float AppPauseTracker::TimeSinceLastUserResume() { return Now() - S().lastUserResume; }
float AppPauseTracker::TimeSinceLastInternalPause() { return Now() - S().lastInternalPause; }
float AppPauseTracker::TimeSinceLastInternalResume() { return Now() - S().lastInternalResume; }
float AppPauseTracker::TimeSinceLastPause() { return Now() - S().lastPause; }
float AppPauseTracker::TimeSinceLastResume() { return Now() - S().lastResume; }

void AppPauseTracker::AddPauseStateChangedListener(Listener<bool> listener) { S().stateListeners.AddListener(std::move(listener)); }
void AppPauseTracker::RemovePauseStateChangedListener(const Listener<bool>& listener) { S().stateListeners.RemoveListener(listener); }
void AppPauseTracker::AddPersistentPauseStateChangedListener(Listener<bool> listener) {
    S().stateListeners.AddPersistentListener(std::move(listener));
}
void AppPauseTracker::RemovePersistentPauseStateChangedListener(const Listener<bool>& listener) {
    S().stateListeners.RemovePersistentListener(listener);
}
void AppPauseTracker::AddPauseReasonChangedListener(Listener<PauseReason, bool> listener) {
    S().reasonListeners.AddListener(std::move(listener));
}
void AppPauseTracker::RemovePauseReasonChangedListener(const Listener<PauseReason, bool>& listener) {
    S().reasonListeners.RemoveListener(listener);
}
void AppPauseTracker::AddPersistentPauseReasonChangedListener(Listener<PauseReason, bool> listener) {
    S().reasonListeners.AddPersistentListener(std::move(listener));
}
void AppPauseTracker::RemovePersistentPauseReasonChangedListener(const Listener<PauseReason, bool>& listener) {
    S().reasonListeners.RemovePersistentListener(listener);
}

// Each entry brings its own leading line break, so the text can follow other log text directly.
std::string AppPauseTracker::GetServiceLog() {
    return "\npause reason: " + ToString(S().current) + "\nprevious pause reason: " + ToString(S().previous) +
           "\ntime since last user pause: " + Seconds(TimeSinceLastUserPause()) +
           "\ntime since last user resume: " + Seconds(TimeSinceLastUserResume()) +
           "\ntime since last internal pause: " + Seconds(TimeSinceLastInternalPause()) +
           "\ntime since last internal resume: " + Seconds(TimeSinceLastInternalResume());
}

void AppPauseTracker::Reset() {
    State& s = S();
    // Depends on `hooked`, so it must run before the flag is cleared below. Once cleared, the next
    // Init hooks to the engine hub again.
    if (s.hooked) BaseEngineHub::RemovePauseListener(EngineListener());
    s.stateListeners.Clear();
    s.reasonListeners.Clear();
    s.previous = s.current = PauseReason::None;
    s.lastUserPause = s.lastUserResume = s.lastInternalPause = s.lastInternalResume = s.lastPause = s.lastResume = 0;
    s.hooked = false;
}

}  // namespace Quenor::Ostrel
