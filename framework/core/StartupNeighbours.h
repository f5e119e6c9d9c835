// What start-up asks of neighbouring services that are not part of this program yet: consent,
// identity, analytics. Each answers as that service's placeholder would (unless the service's own
// library has provided its answer), so that a normal boot ends its loading hold as soon as remote
// configuration has an outcome.
#pragma once

#include <functional>

#include "engine/core/Routine.h"

namespace Quenor::Ostrel::StartupNeighbours {

// The privacy service: it asks for the player's location (through LocationRequest), and no system
// ad-tracking prompt is needed, so its start starts the hold at once.
void PrivacyInit();
// The location lookup the privacy service starts; installed by the library of the location
// service when it is part of the program (empty otherwise). Kept across Reset.
std::function<void()>& LocationRequest();
bool PrivacyLoaderHoldRequired();
// True until the first consent flow has started.
bool PrivacyIsFirstRequest();
// The first consent flow: ends in the next frame and then runs the post-privacy stage.
Engine::RoutineHandle PrivacyAskConsentAsync();

// The analytics service's start: its chain starts remote configuration.
void AnalyticsInit();

// The answer its own library has provided (Provided()), else the placeholder's false.
bool UserIdentificationIsRequesting();
bool UserDataSynchronizerIsRequesting();

// What a module above the kernel answers for its service; kept across Reset.
struct Answers {
    std::function<bool()> userIdentificationIsRequesting;
    std::function<bool()> userDataSynchronizerIsRequesting;
};
Answers& Provided();

// Tests: replace an answer (null restores the placeholder's).
struct Overrides {
    std::function<void()> privacyInit;
    std::function<bool()> privacyLoaderHoldRequired;
    std::function<bool()> userIdentificationIsRequesting;
    std::function<bool()> userDataSynchronizerIsRequesting;
};
Overrides& Override();
void Reset();

}  // namespace Quenor::Ostrel::StartupNeighbours
