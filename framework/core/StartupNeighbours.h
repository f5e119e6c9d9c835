// What start-up asks of neighbouring services: analytics, and the privacy and user libraries (consent,
// identity and cloud sync), which lie above the kernel and provide their answers here when they are
// loaded (Provided()). Without the privacy library nothing holds the loader and no consent flow runs.
#pragma once

#include <functional>

#include "engine/core/Routine.h"

namespace Quenor::Ostrel::StartupNeighbours {

bool PrivacyLoaderHoldRequired();
// True until the first consent flow has started.
bool PrivacyIsFirstRequest();
// The first consent flow, the player's answers included; it ends by running the post-privacy stage.
Engine::RoutineHandle PrivacyAskConsentAsync();

// The analytics service's start: its chain starts remote configuration.
void AnalyticsInit();

// The answer the user library has provided (Provided()); false in a program without it.
bool UserIdentificationIsRequesting();
bool UserDataSynchronizerIsRequesting();

// What a module above the kernel answers for its service; kept across Reset.
struct Answers {
    std::function<bool()> privacyLoaderHoldRequired;
    std::function<bool()> privacyIsFirstRequest;
    std::function<Engine::RoutineHandle()> privacyAskConsentAsync;
    std::function<bool()> userIdentificationIsRequesting;
    std::function<bool()> userDataSynchronizerIsRequesting;
};
Answers& Provided();

// Tests: replace an answer (null restores the placeholder's).
struct Overrides {
    std::function<bool()> userIdentificationIsRequesting;
    std::function<bool()> userDataSynchronizerIsRequesting;
};
Overrides& Override();
void Reset();

}  // namespace Quenor::Ostrel::StartupNeighbours
