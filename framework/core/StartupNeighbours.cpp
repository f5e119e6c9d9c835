#include "framework/core/StartupNeighbours.h"

#include "framework/core/Initializer.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/RoutineRunner.h"

namespace Quenor::Ostrel::StartupNeighbours {

namespace {

bool& FirstRequest() {
    static bool first = true;
    return first;
}

Engine::Routine ConsentFlow() {
    Engine::NextFrame next;
    co_await next;
    Initializer::PostPrivacyInitializeSystems();
}

}  // namespace

Overrides& Override() {
    static Overrides overrides;
    return overrides;
}

std::function<void()>& LocationRequest() {
    static std::function<void()> request;
    return request;
}

void PrivacyInit() {
    if (Override().privacyInit) {
        Override().privacyInit();
        return;
    }
    if (LocationRequest()) LocationRequest()();
    Initializer::StartLoadingProcess();
}

bool PrivacyLoaderHoldRequired() { return Override().privacyLoaderHoldRequired ? Override().privacyLoaderHoldRequired() : false; }

bool PrivacyIsFirstRequest() { return FirstRequest(); }

Engine::RoutineHandle PrivacyAskConsentAsync() {
    FirstRequest() = false;
    return RoutineRunner::Invoke(ConsentFlow());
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
    FirstRequest() = true;
}

}  // namespace Quenor::Ostrel::StartupNeighbours
