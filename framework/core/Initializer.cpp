/*
 * Runs start-up as lists of guarded steps, one list per stage, and keeps the loader held until a
 * frame-by-frame routine decides that the wait is over. All of it shares one static State; the
 * lists are built at the first call of Steps, with provided actions laid over the placeholders.
 * The early stage ends by starting the loading routine, which polls privacy, connection, remote
 * configuration and the user services, then calls the waiting listeners and lowers the hold flag.
 * The order of the stages is the caller's business and is not checked here.
 */
#include "framework/core/Initializer.h"

#include <algorithm>
#include <map>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/StartupTrace.h"
#include "engine/core/Time.h"
#include "framework/core/AnalyticsReport.h"
#include "framework/core/AppPauseTracker.h"
#include "framework/core/ConnectionListener.h"
#include "framework/core/ConnectionTracker.h"
#include "framework/core/Log.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/core/OrientationManager.h"
#include "framework/core/PersistentData.h"
#include "framework/core/PlatformServices.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/RoutineRunner.h"
#include "framework/core/StartupNeighbours.h"
#include "framework/core/SuperUser.h"

namespace Quenor::Ostrel {

namespace {

constexpr float MinimumWaitTime = 5.0f;
constexpr float OfflineWaitTime = 1.0f;

struct State {
    bool postPrivacySystemsInitialized = false;
    float maxInitialWaitTime = 6.0f;
    bool loaderHoldRequired = true;
    float loadingTime = 0.0f;
    Engine::RoutineHandle loadingRoutine;
    std::vector<Listener<>> onLoaderHoldCompleted;
    // Indexed by the numeric value of Stage, so a new enumerator needs a larger array.
    std::vector<Initializer::Step> steps[4];
    bool stepsBuilt = false;
};

State& S() {
    static State state;
    return state;
}

// Actions provided by modules, by "<class>.<method>"; kept across Reset.
std::map<std::string, std::function<void()>>& Provided() {
    static std::map<std::string, std::function<void()>> provided;
    return provided;
}

// The method name is part of the key, so "Quenor.Ostrel.Ads.EarlyInit" in the early stage and
// "Quenor.Ostrel.Ads.Init" after privacy take separate actions. A step without a match keeps the
// action it has.
void ApplyProvided(Initializer::Step& step) {
    auto it = Provided().find(step.className + "." + step.methodName);
    if (it != Provided().end()) step.action = it->second;
}

// A step of a service that is not part of this program yet: its placeholder does nothing.
Initializer::Step Absent(const char* className, const char* methodName = "Init") {
    // The namespace is put in front here, so a module that provides this step must pass the full
    // class name to Provide.
    return {std::string("Quenor.Ostrel.") + className, methodName, [] {}};
}

// Fills the lists of all stages at once. It writes to the state directly, since Steps would call
// back here while stepsBuilt is still false.
void BuildSteps() {
    auto& s = S();
    using Stage = Initializer::Stage;
    s.steps[static_cast<int>(Stage::Splash)] = {
        {"Quenor.Ostrel.RemoteConfigManager", "EarlyInit", &RemoteConfigManager::EarlyInit},
    };
    // List order is running order, so moving a line changes what is already initialized when a
    // later step runs.
    s.steps[static_cast<int>(Stage::Early)] = {
        {"Quenor.Ostrel.MainThreadDispatcher", "Init", &MainThreadDispatcher::Init},
        {"Quenor.Ostrel.ConnectionListener", "Init", &ConnectionListener::Init},
        {"Quenor.Ostrel.ConnectionTracker", "Init", &ConnectionTracker::Init},
        {"Quenor.Ostrel.SuperUser", "Init", &SuperUser::Init},
        {"Quenor.Ostrel.AppPauseTracker", "Init", &AppPauseTracker::Init},
        {"Quenor.Ostrel.PersistentData", "Init", &PersistentData::Init},
        Absent("SessionTracker"),
        Absent("UserData"),
        Absent("DateTimeAPI"),
        {"Quenor.Ostrel.Analytics", "Init", &StartupNeighbours::AnalyticsInit},
        Absent("EventRate"),
        Absent("CountryTierTracker"),
        Absent("UserIdentification"),
        Absent("UserDataSynchronizer"),
        Absent("ReengagementManager"),
        Absent("PrivacyManager"),
        {"Quenor.Ostrel.OrientationManager", "Init", &OrientationManager::Init},
        Absent("Ads", "EarlyInit"),
        Absent("Updater"),
        Absent("RevenueTracker"),
        Absent("FPSTracker"),
        Absent("AssetBundleManager"),
        Absent("QuickActionManager"),
    };
    s.steps[static_cast<int>(Stage::Late)] = {
        Absent("ArcadePromotionManager"),
        {"Quenor.Ostrel.NativeData", "InitMuteCheck", &NativeData::InitMuteCheck},
        Absent("AttributionFacade", "EarlyInit"),
        Absent("NotificationManager"),
        Absent("PenaltyManager"),
        Absent("FastConversionTracker"),
        Absent("DeeplinkManager"),
        Absent("SessionSummarizer"),
        Absent("UserClassification"),
        Absent("NativeDataManager"),
        Absent("HelpCenter"),
        Absent("ProgressiveReportLogger"),
    };
    s.steps[static_cast<int>(Stage::PostPrivacy)] = {
        Absent("AttributionFacade"),
        Absent("SocialSdkFacade"),
        Absent("Ads"),
        Absent("NativeConsentBeggar"),
    };
    for (auto& list : s.steps)
        for (auto& step : list) ApplyProvided(step);
    s.stepsBuilt = true;
}

void RunStage(Initializer::Stage stage) {
    auto steps = Initializer::Steps(stage);   // a step may change the list
    for (const auto& step : steps) Initializer::Try(step);
}

// Calls the waiting listeners, then lowers the flag. The flag stays up during the calls so that a
// listener added by another one lands in this list and not in the immediate path.
void EndHold() {
    auto& s = S();
    // A listener added while these run is appended and still called.
    try {
        // An index and a fresh size on each pass, because an added listener may reallocate the
        // vector and would invalidate iterators.
        for (std::size_t i = 0; i < s.onLoaderHoldCompleted.size(); ++i) {
            // A copy for the same reason: a reference into the vector could dangle while the
            // listener is running.
            Listener<> listener = s.onLoaderHoldCompleted[i];
            ListenerControlExtensions::SafeInvoke(listener);
        }
    } catch (...) {
        s.loaderHoldRequired = false;   // a debug build's rethrow must not keep the loader held
        throw;
    }
    s.loaderHoldRequired = false;
}

}  // namespace

void Initializer::Provide(const std::string& className, const std::string& methodName, std::function<void()> action) {
    Provided()[className + "." + methodName] = std::move(action);
    // Lists not built yet pick the action up in BuildSteps; lists already built are patched below,
    // so a module may call this before or after the first use of Steps.
    if (!S().stepsBuilt) return;
    for (auto& list : S().steps)
        for (auto& step : list) ApplyProvided(step);
}

std::vector<Initializer::Step>& Initializer::Steps(Stage stage) {
    // Built on demand, which also brings the default steps back after Reset.
    if (!S().stepsBuilt) BuildSteps();
    return S().steps[static_cast<int>(stage)];
}

void Initializer::Try(const std::string& className, const std::string& methodName, const std::function<void()>& action) {
    // Filled only while a trace is being recorded, so the name is not put together otherwise. The
    // scope lasts to the end of the method and so also spans the handling of a failure.
    std::optional<Engine::StartupTrace::Scope> traced;
    if (Engine::StartupTrace::Recording()) traced.emplace(className + "." + methodName);
    try {
        if (action) action();
    } catch (...) {
        // Taken inside the handler, where the exception is still current; the pointer keeps it
        // alive for both the log and the report, whatever its type.
        auto error = std::current_exception();
        Log::Error("DATA", className + "." + methodName + " method is broken:\n" + Engine::Debug::Describe(error));
        AnalyticsReport::LogException(error);
    }
}

void Initializer::Try(const Step& step) { Try(step.className, step.methodName, step.action); }

void Initializer::SplashInitializeSystems() {
    // The engine has no built-in development console to switch off.
    IsDebug = Engine::Application::IsDebugBuild();
    // Runs after IsDebug is set so that the splash steps already see the right value.
    RunStage(Stage::Splash);
}

void Initializer::EarlyInitializeSystems() {
    RunStage(Stage::Early);
    // The privacy step starts the hold; if it never did (it failed, or does nothing), start-up must still end.
    StartLoadingProcess();
}

void Initializer::LateInitializeSystems() {
    // In super-user mode the in-app developer console would start here; this program has none.
    RunStage(Stage::Late);
    std::string platform = Engine::Application::Platform();
    // Android and iOS leave the post-privacy stage to a separate call of
    // PostPrivacyInitializeSystems; elsewhere it follows the late stage directly.
    if (platform != "Android" && platform != "iOS") PostPrivacyInitializeSystems();
}

void Initializer::PostPrivacyInitializeSystems() {
    auto& s = S();
    if (s.postPrivacySystemsInitialized) return;
    // Set before the stage runs, so a step that calls back into this method does not start the
    // stage a second time. Setting the flag from outside beforehand suppresses the stage.
    s.postPrivacySystemsInitialized = true;
    RunStage(Stage::PostPrivacy);
}

void Initializer::StartLoadingProcess() {
    auto& s = S();
    if (s.loadingRoutine.Valid()) return;
    s.loadingRoutine = RoutineRunner::Invoke(LoadingProcess());
}

// Each pass adds the unpaused time, asks for consent if it is due, and then tests the ways out:
// total limit, offline limit, nothing left to wait for. The hold ends in EndHold whichever one
// applies.
Engine::Routine Initializer::LoadingProcess() {
    auto& s = S();
    Log::Info("PRV", "Loading process started");
    s.loadingTime = 0;
    double previousTime = Engine::Time::RealtimeSinceStartup();
    Engine::NextFrame nextFrame;
    co_await nextFrame;
    // What the hold's end starts (the project context and its services) is not on the first
    // screen: one frame more, so the first frame is drawn without waiting for them.
    co_await nextFrame;
    for (;;) {
        if (AppPauseTracker::IsPaused()) {
            // Moves the starting point along while paused; without it the first pass after a
            // resume would count the whole pause.
            previousTime = Engine::Time::RealtimeSinceStartup();
            co_await nextFrame;
            continue;
        }
        double now = Engine::Time::RealtimeSinceStartup();
        s.loadingTime += static_cast<float>(now - previousTime);
        previousTime = now;

        bool privacyHoldRequired = StartupNeighbours::PrivacyLoaderHoldRequired();
        // Consent is awaited here, not polled. previousTime is not moved afterwards, so if the
        // loop goes round again, the time spent on consent counts towards loadingTime.
        if (!privacyHoldRequired && StartupNeighbours::PrivacyIsFirstRequest()) {
            Engine::WaitForRoutine consent(StartupNeighbours::PrivacyAskConsentAsync());
            co_await consent;
        }
        // With the default of 6 s, a total of 6.02 ends the hold even if privacy or a fetch is
        // still open; exactly 6.0 does not.
        if (s.loadingTime > s.maxInitialWaitTime) break;
        // Offline the wait is shorter: at 1.2 s without a connection the hold ends, while a
        // reachable device goes on waiting.
        if (!ConnectionListener::Reachable() && s.loadingTime > OfflineWaitTime) break;
        // Any one of these keeps the hold for another frame. For remote configuration it is enough
        // that a status exists; its value is not looked at.
        if (privacyHoldRequired || !RemoteConfigManager::FetchStatus().has_value() ||
            StartupNeighbours::UserIdentificationIsRequesting() || StartupNeighbours::UserDataSynchronizerIsRequesting()) {
            co_await nextFrame;
            continue;
        }
        break;
    }
    EndHold();
}

bool Initializer::LoaderHoldRequired() { return S().loaderHoldRequired; }

void Initializer::AddLoaderHoldCompletedListener(Listener<> listener) {
    if (!listener) return;
    auto& s = S();
    if (s.loaderHoldRequired) {
        s.onLoaderHoldCompleted.push_back(std::move(listener));
        return;
    }
    ListenerControlExtensions::SafeInvoke(listener);
}

void Initializer::RemoveLoaderHoldCompletedListener(const Listener<>& listener) {
    auto& list = S().onLoaderHoldCompleted;
    // Searched from the back, so if a listener was added twice the later registration goes and the
    // earlier one stays.
    auto it = std::find(list.rbegin(), list.rend(), listener);
    // A reverse iterator's base lies one element further on. With three listeners and a match at
    // index 2, it.base() is end(), and std::next(it).base() is index 2 itself.
    if (it != list.rend()) list.erase(std::next(it).base());
}

float Initializer::MaxInitialWaitTime() { return S().maxInitialWaitTime; }
// Raises small values to the minimum: 3 becomes 5, while 8 stays 8. A running hold reads the new
// limit on its next pass.
void Initializer::SetMaxInitialWaitTime(float seconds) { S().maxInitialWaitTime = std::max(seconds, MinimumWaitTime); }
float Initializer::LoadingTime() { return S().loadingTime; }
bool Initializer::PostPrivacySystemsInitialized() { return S().postPrivacySystemsInitialized; }
void Initializer::SetPostPrivacySystemsInitialized(bool value) { S().postPrivacySystemsInitialized = value; }

void Initializer::Reset() {
    // Stopped before the state is replaced, because the assignment overwrites the only handle kept
    // here and the routine would go on working on the fresh state.
    if (S().loadingRoutine.Valid()) Engine::Routines::Stop(S().loadingRoutine);
    S() = State{};
    StartupNeighbours::Reset();
}

}  // namespace Quenor::Ostrel
