// The application's pause state as a set of reasons; the pause tracking service builds on it.
#pragma once

#include "framework/core/PauseReason.h"

namespace Quenor::Ostrel {

class AppPauseTracker {
public:
    static void NotifyPause(PauseReason reason);
    static void NotifyResume(PauseReason reason);
    static bool IsPaused();
    static PauseReason GetPauseReason();
    static PauseReason GetPreviousPauseReason();
    static void Reset();   // tests
};

}  // namespace Quenor::Ostrel
