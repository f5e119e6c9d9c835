// Interval timers on unscaled frame time, driven by the engine hub's update.
//
// A timer fires with the time it accumulated once that reaches its interval (the surplus is dropped;
// never twice in one frame). While the application is paused a timer runs only if it may update on
// pause and one of its valid reasons is among the current ones. Changes made from a timer's callback
// during a pass take effect when the pass ends: a timer removed by an earlier one still runs in it.
// The frame loop sleeps between frames at rest, so a running timer asks for the frame it falls due
// in, unless it only sums the time handed in (`onTime` false), which a late frame carries whole.
#pragma once

#include "framework/core/ListenerControlExtensions.h"
#include "framework/core/PauseReason.h"

namespace Quenor::Ostrel {

class PeriodicUpdater {
public:
    struct UpdateData {
        float DeltaTime = 0;
        float UpdateInterval = 0;
        bool UpdateOnPause = false;
        PauseReason ValidPauseReason = PauseReason::All;
        bool OnTime = true;
    };

    // Adding a callback again replaces its timer (settings and accumulated time).
    static void AddPeriodicUpdateListener(Listener<float> callback, float interval, bool updateOnPause,
                                          PauseReason validPauseReason = PauseReason::All, bool onTime = true);
    static void RemovePeriodicUpdateListener(const Listener<float>& callback);
    static void PeriodicUpdate();

    static bool IsUpdating();
    static std::size_t Count();
    static void Reset();   // tests
};

}  // namespace Quenor::Ostrel
