// The framework's start-up: the stages the engine calls at launch, and the loading hold.
//
// Every step runs inside Try: a failure is logged under "DATA", reported, and start-up goes on. The
// loading hold waits, frame by frame and without paused time, for consent, the first remote-config
// outcome and the user's identity; it gives up after MaxInitialWaitTime, or after 1 s offline.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "framework/core/ListenerControlExtensions.h"

namespace Quenor::Ostrel {

class Initializer {
public:
    // One guarded step: the declaring class's full name and the method's name name it in the log.
    struct Step {
        std::string className;
        std::string methodName;
        std::function<void()> action;
    };
    enum class Stage { Splash, Early, Late, PostPrivacy };

    // A development build: logs start at Info and guarded listeners rethrow. Set by the splash stage.
    static inline bool IsDebug = false;

    static void SplashInitializeSystems();
    static void EarlyInitializeSystems();
    static void LateInitializeSystems();
    // Once per run, whichever caller comes first.
    static void PostPrivacyInitializeSystems();

    static void Try(const Step& step);
    static void Try(const std::string& className, const std::string& methodName, const std::function<void()>& action);

    // Starts the hold once; later calls do nothing.
    static void StartLoadingProcess();
    static Engine::Routine LoadingProcess();

    static bool LoaderHoldRequired();
    // During the hold the listener waits for its end; afterwards it runs at once, guarded.
    static void AddLoaderHoldCompletedListener(Listener<> listener);
    static void RemoveLoaderHoldCompletedListener(const Listener<>& listener);

    static float MaxInitialWaitTime();
    // Never below 5 s.
    static void SetMaxInitialWaitTime(float seconds);
    // Unpaused real time the hold has run.
    static float LoadingTime();
    static bool PostPrivacySystemsInitialized();
    static void SetPostPrivacySystemsInitialized(bool value);

    // A module gives the step of that class and method its action (its own Init, usually); later
    // builds of the step lists keep it. Steps nobody provides keep their placeholder.
    static void Provide(const std::string& className, const std::string& methodName, std::function<void()> action);

    // The guarded steps of a stage, in order; tests may change them.
    static std::vector<Step>& Steps(Stage stage);

    // Tests: no hold, no listeners, the default steps.
    static void Reset();
};

}  // namespace Quenor::Ostrel
