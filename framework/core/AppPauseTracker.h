// The application's pause state as a set of reasons: paused while any is set. The engine's own
// pause counts as Unknown and ends one frame after the engine resumes.
//
// Listeners: state (paused / unpaused) and reason (added / removed), each plain (emptied at every
// scene unload) and persistent; plain ones are called first, each guarded.
#pragma once

#include <string>

#include "framework/core/ListenerControlExtensions.h"
#include "framework/core/PauseReason.h"

namespace Quenor::Ostrel {

// The flags' names joined with ", " ("Interstitial, Purchase"); "None" for no flag.
std::string ToString(PauseReason reason);

class AppPauseTracker {
public:
    static void Init();
    static void NotifyPause(PauseReason reason);
    static void NotifyResume(PauseReason reason);
    // The engine's pause and resume, as the engine hub relays them.
    static void OnEnginePause(bool paused);

    static bool IsPaused();
    static bool IsPausedByUser();
    static bool IsPausedInternally();
    static PauseReason GetPauseReason();
    static PauseReason GetPreviousPauseReason();

    static float TimeSinceLastUserPause();
    static float TimeSinceLastUserResume();
    static float TimeSinceLastInternalPause();
    static float TimeSinceLastInternalResume();
    static float TimeSinceLastPause();
    static float TimeSinceLastResume();

    static void AddPauseStateChangedListener(Listener<bool> listener);
    static void RemovePauseStateChangedListener(const Listener<bool>& listener);
    static void AddPersistentPauseStateChangedListener(Listener<bool> listener);
    static void RemovePersistentPauseStateChangedListener(const Listener<bool>& listener);
    static void AddPauseReasonChangedListener(Listener<PauseReason, bool> listener);
    static void RemovePauseReasonChangedListener(const Listener<PauseReason, bool>& listener);
    static void AddPersistentPauseReasonChangedListener(Listener<PauseReason, bool> listener);
    static void RemovePersistentPauseReasonChangedListener(const Listener<PauseReason, bool>& listener);

    static std::string GetServiceLog();

    static void Reset();   // tests: no reasons, no listeners, not hooked to the engine hub
};

}  // namespace Quenor::Ostrel
