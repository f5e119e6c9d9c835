#include "framework/core/StartupNeighbours.h"

#include "framework/core/RemoteConfigManager.h"

namespace Quenor::Ostrel::StartupNeighbours {

Overrides& Override() {
    static Overrides overrides;
    return overrides;
}

bool PrivacyLoaderHoldRequired() { return Provided().privacyLoaderHoldRequired && Provided().privacyLoaderHoldRequired(); }

bool PrivacyIsFirstRequest() { return Provided().privacyIsFirstRequest && Provided().privacyIsFirstRequest(); }

Engine::RoutineHandle PrivacyAskConsentAsync() {
    return Provided().privacyAskConsentAsync ? Provided().privacyAskConsentAsync() : Engine::RoutineHandle{};
}

void AnalyticsInit() { RemoteConfigManager::Init(); }

Answers& Provided() {
    static Answers answers;
    return answers;
}

bool UserIdentificationIsRequesting() {
    if (Override().userIdentificationIsRequesting) return Override().userIdentificationIsRequesting();
    return Provided().userIdentificationIsRequesting && Provided().userIdentificationIsRequesting();
}

bool UserDataSynchronizerIsRequesting() {
    if (Override().userDataSynchronizerIsRequesting) return Override().userDataSynchronizerIsRequesting();
    return Provided().userDataSynchronizerIsRequesting && Provided().userDataSynchronizerIsRequesting();
}

void Reset() {
    Override() = Overrides{};
}

}  // namespace Quenor::Ostrel::StartupNeighbours
