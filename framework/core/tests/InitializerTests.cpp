/*
 * Checks start-up: stages made of named steps, and the loader hold that lasts until its conditions
 * are met or a time limit passes. Boot() runs the splash, early and late stages; a test replaces
 * step actions or answers beforehand, then counts frames until the hold ends. The systems involved
 * keep static state, so it is reset before and after each test, and again inside loops that boot
 * more than once.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "framework/core/AppPauseTracker.h"
#include "framework/core/ConnectionListener.h"
#include "framework/core/ConnectionTracker.h"
#include "framework/core/Initializer.h"
#include "framework/core/OrientationManager.h"
#include "framework/core/PersistentData.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/StartupNeighbours.h"
#include "framework/core/tests/KernelTestSupport.h"

namespace Quenor::Ostrel {
namespace {

class InitializerTest : public Testing::KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        ResetStartup();
        // Has to follow ResetStartup(), which resets the manager; the loops that reset again also
        // install the placeholder again.
        RemoteConfigManager::UseInstance(std::make_shared<RemoteConfigManagerPlaceholder>());
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    void TearDown() override {
        ResetStartup();
        KernelTest::TearDown();
    }
    void ResetStartup() {
        PersistentData::Reset();
        Initializer::Reset();
        RemoteConfigManager::Reset();
        ConnectionListener::Reset();
        ConnectionTracker::Reset();
        OrientationManager::Reset();
    }
    void Boot() {
        Initializer::SplashInitializeSystems();
        Initializer::EarlyInitializeSystems();
        Initializer::LateInitializeSystems();
    }
    // Frames until the hold ends; the number of frames it took.
    int FramesUntilHoldEnds(double seconds, int limit = 1000) {
        for (int i = 1; i <= limit; ++i) {
            Frame(seconds);
            if (!Initializer::LoaderHoldRequired()) return i;
        }
        // The hold outlasted the limit. Callers compare with 0, so this value fails their check.
        return -1;
    }
    void FetchNeverAnswers() {
        // Emptying this step takes away the answer the hold waits for, leaving only the time limit
        // to end it. Call it after ResetStartup() and before Boot(), which runs the step.
        for (auto& step : Initializer::Steps(Initializer::Stage::Early))
            if (step.className == "Quenor.Ostrel.Analytics") step.action = [] {};
    }
};

TEST_F(InitializerTest, AFailingStepIsLoggedReportedAndTheStageGoesOn) {
    Log::SetLogRate(LogLevel::Error);
    std::vector<std::string> ran;
    for (auto& step : Initializer::Steps(Initializer::Stage::Early)) {
        std::string name = step.className + "." + step.methodName;
        // `name` is copied because it ends with the loop pass, while `ran` is shared by all the
        // actions. Each replaced action only notes its name, so no real system starts.
        step.action = [&ran, name] {
            ran.push_back(name);
            if (name == "Quenor.Ostrel.Updater.Init") throw std::runtime_error("no update server");
        };
    }
    Engine::Debug::Capture capture;
    Initializer::EarlyInitializeSystems();
    // The throwing step notes its name before it fails, so it is among the 23, and the steps after
    // it must have run too.
    ASSERT_EQ(ran.size(), 23u);
    EXPECT_EQ(ran.front(), "Quenor.Ostrel.MainThreadDispatcher.Init");
    // Pins the consent step's place as the sixteenth of the stage.
    EXPECT_EQ(ran[15], "Quenor.Ostrel.PrivacyManager.Init");
    EXPECT_EQ(ran.back(), "Quenor.Ostrel.QuickActionManager.Init");
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "DATA: Quenor.Ostrel.Updater.Init method is broken:\n"));
    EXPECT_TRUE(capture.Contains("no update server"));
}

TEST_F(InitializerTest, MaxInitialWaitTimeIsNeverBelowFiveSeconds) {
    struct Case {
        float set, read;
    } cases[] = {{3, 5}, {8, 8}, {5, 5}};
    for (auto c : cases) {
        Initializer::SetMaxInitialWaitTime(c.set);
        EXPECT_EQ(Initializer::MaxInitialWaitTime(), c.read);
    }
}

TEST_F(InitializerTest, OnlineTheHoldEndsAsSoonAsItsConditionsHold) {
    int ran = 0;
    bool heldWhileRunning = false;
    Initializer::AddLoaderHoldCompletedListener(Listener<>([&] {
        ++ran;
        heldWhileRunning = Initializer::LoaderHoldRequired();
    }));
    Boot();
    EXPECT_TRUE(Initializer::PostPrivacySystemsInitialized());
    EXPECT_TRUE(Initializer::LoaderHoldRequired());
    int frames = FramesUntilHoldEnds(1.0 / 60);
    EXPECT_GT(frames, 0);
    EXPECT_LE(frames, 4);
    EXPECT_EQ(ran, 1);
    // The flag is still on while the listeners run, so one that asks sees the hold as not yet
    // over.
    EXPECT_TRUE(heldWhileRunning);
    EXPECT_LT(Initializer::LoadingTime(), 0.1f);

    // 1 from the first listener plus 10 from this one make 11. The later frames show that neither
    // is called again.
    Initializer::AddLoaderHoldCompletedListener(Listener<>([&] { ran += 10; }));
    EXPECT_EQ(ran, 11);   // after the hold: at once
    Frames(3);
    EXPECT_EQ(ran, 11);
}

TEST_F(InitializerTest, WithoutAnAnswerTheHoldEndsAfterOneSecondOfflineOrTheLongestWaitOnline) {
    struct Case {
        bool online;
        // The window is one 0.25 frame wide, because the hold ends on the first frame past its
        // limit: by 1.25 offline and by 6.25 online.
        float low, high;
    } cases[] = {{false, 1.0f, 1.25f}, {true, 6.0f, 6.25f}};
    for (auto c : cases) {
        ResetStartup();
        RemoteConfigManager::UseInstance(std::make_shared<RemoteConfigManagerPlaceholder>());
        Engine::Application::SetInternetReachability(c.online ? Engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                              : Engine::NetworkReachability::NotReachable);
        FetchNeverAnswers();
        Boot();
        EXPECT_GT(FramesUntilHoldEnds(0.25), 0) << c.online;
        EXPECT_GT(Initializer::LoadingTime(), c.low) << c.online;
        EXPECT_LE(Initializer::LoadingTime(), c.high) << c.online;
    }
}

TEST_F(InitializerTest, PausedTimeIsNotCounted) {
    FetchNeverAnswers();
    Boot();
    Frames(2, 0.25);
    AppPauseTracker::NotifyPause(PauseReason::Unknown);
    // Six frames of 10 would pass the limit many times over if they counted; only the 0.5 from
    // before the pause does.
    Frames(6, 10.0);
    EXPECT_TRUE(Initializer::LoaderHoldRequired());
    EXPECT_LT(Initializer::LoadingTime(), 1.0f);
    AppPauseTracker::NotifyResume(PauseReason::Unknown);
    EXPECT_GT(FramesUntilHoldEnds(0.25), 0);
    // The limit is still the full one, measured in unpaused time: the pause neither used it up nor
    // started it afresh.
    EXPECT_GT(Initializer::LoadingTime(), 6.0f);
    EXPECT_LE(Initializer::LoadingTime(), 6.25f);
}

TEST_F(InitializerTest, IdentityAndConsentKeepTheHoldUntilTheyAnswer) {
    bool requesting = true;
    // The answer reads the local flag by reference, so the test can change it later without
    // installing a new one.
    StartupNeighbours::Override().userIdentificationIsRequesting = [&] { return requesting; };
    Boot();
    // Ten frames are more than the four that suffice when nothing is pending, so it is this
    // request that keeps the hold.
    Frames(10);
    EXPECT_TRUE(Initializer::LoaderHoldRequired());
    requesting = false;
    EXPECT_GT(FramesUntilHoldEnds(1.0 / 60, 3), 0);
}

TEST_F(InitializerTest, APrivacyStepThatNeverStartsTheHoldStillEndsStartUp) {
    // One replacement returns without doing anything, the other throws. In both cases the rest of
    // start-up has to begin the hold, or the loader would never be released.
    for (auto failing : {std::function<void()>([] {}), std::function<void()>([] { throw std::runtime_error("consent"); })}) {
        ResetStartup();
        RemoteConfigManager::UseInstance(std::make_shared<RemoteConfigManagerPlaceholder>());
        for (auto& step : Initializer::Steps(Initializer::Stage::Early))
            if (step.className == "Quenor.Ostrel.PrivacyManager") step.action = failing;
        Boot();
        // Ten frames are about 0.17 seconds, far below the time limits, so the hold ends here by
        // its conditions and not by running out of time.
        EXPECT_GT(FramesUntilHoldEnds(1.0 / 60, 10), 0);
    }
}

TEST_F(InitializerTest, AListenerAddedWhileTheListenersRunIsStillCalled) {
    std::vector<std::string> calls;
    Initializer::AddLoaderHoldCompletedListener(Listener<>([&] {
        calls.push_back("first");
        // The list grows while it is being walked. The new listener must be reached in the same
        // pass, as no later one follows.
        Initializer::AddLoaderHoldCompletedListener(Listener<>([&] { calls.push_back("added"); }));
    }));
    Listener<> removed([&] { calls.push_back("removed"); });
    Initializer::AddLoaderHoldCompletedListener(removed);
    Initializer::RemoveLoaderHoldCompletedListener(removed);
    Initializer::RemoveLoaderHoldCompletedListener(removed);   // not there any more: no change
    Boot();
    ASSERT_GT(FramesUntilHoldEnds(1.0 / 60, 10), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST_F(InitializerTest, AFailingListenerInADebugBuildStillEndsTheHold) {
    Initializer::AddLoaderHoldCompletedListener(Listener<>([] { throw std::runtime_error("listener broke"); }));
    Boot();
    // Set after Boot() so that the stages run without rethrowing and the flag affects only the end
    // of the hold.
    Initializer::IsDebug = true;   // the guard rethrows
    Engine::Debug::Capture capture;
    // The exception must not skip the code that releases the hold, or the loader would stay up for
    // good.
    EXPECT_GT(FramesUntilHoldEnds(1.0 / 60, 10), 0);
    EXPECT_TRUE(capture.Contains("listener broke"));
}

TEST_F(InitializerTest, TheHoldStartsOnceAndPostPrivacyRunsOnce) {
    int postPrivacy = 0;
    // The first step of the stage serves as the counter: two runs of the stage would make it 2.
    Initializer::Steps(Initializer::Stage::PostPrivacy).front().action = [&] { ++postPrivacy; };
    Initializer::StartLoadingProcess();
    Initializer::StartLoadingProcess();
    // The second start must find the first one running and add no routine of its own.
    EXPECT_EQ(Engine::Routines::ActiveCount(), 1u);
    Initializer::PostPrivacyInitializeSystems();
    Initializer::PostPrivacyInitializeSystems();
    EXPECT_EQ(postPrivacy, 1);
}

TEST_F(InitializerTest, OnAndroidTheLateStageLeavesPostPrivacyToTheConsentFlow) {
    // The consent flow as the privacy library installs it: asked once, it ends by starting the stage.
    struct Restore {
        // The provided answers are static and would reach later tests. The destructor puts the
        // copy back even when an ASSERT leaves the test early.
        StartupNeighbours::Answers saved = StartupNeighbours::Provided();
        ~Restore() { StartupNeighbours::Provided() = saved; }
    } restore;
    bool first = true;
    StartupNeighbours::Provided().privacyIsFirstRequest = [&first] { return first; };
    StartupNeighbours::Provided().privacyAskConsentAsync = [&first] {
        first = false;
        // Start-up is completed from inside the consent request. The empty handle returned after
        // it gives the caller no routine to wait for.
        Initializer::PostPrivacyInitializeSystems();
        return Engine::RoutineHandle{};
    };
    Engine::Application::SetPlatform("Android");
    Initializer::SplashInitializeSystems();
    Initializer::EarlyInitializeSystems();
    Initializer::LateInitializeSystems();
    // Off Android the same three stages leave this true, as the online test checks right after
    // Boot(). Here it turns true only once the hold has asked for consent.
    EXPECT_FALSE(Initializer::PostPrivacySystemsInitialized());
    ASSERT_GT(FramesUntilHoldEnds(1.0 / 60, 10), 0);
    EXPECT_TRUE(Initializer::PostPrivacySystemsInitialized());
}

}  // namespace
}  // namespace Quenor::Ostrel
