#include "framework/core/AppPauseTracker.h"

namespace Quenor::Ostrel {

namespace {
PauseReason g_reason = PauseReason::None;
PauseReason g_previous = PauseReason::None;
}  // namespace

void AppPauseTracker::NotifyPause(PauseReason reason) {
    g_previous = g_reason;
    g_reason = g_reason | reason;
}

void AppPauseTracker::NotifyResume(PauseReason reason) {
    g_previous = g_reason;
    g_reason = g_reason & ~reason;
}

bool AppPauseTracker::IsPaused() { return g_reason != PauseReason::None; }
PauseReason AppPauseTracker::GetPauseReason() { return g_reason; }
PauseReason AppPauseTracker::GetPreviousPauseReason() { return g_previous; }

void AppPauseTracker::Reset() { g_reason = g_previous = PauseReason::None; }

}  // namespace Quenor::Ostrel
