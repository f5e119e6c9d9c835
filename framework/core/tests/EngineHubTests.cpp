/*
 * Checks the hub that turns engine frames and pause, focus and quit reports into listener calls,
 * and the periodic timers driven by its update. The hub's object is made on demand while its
 * listener lists live apart from it. The timer class joins the hub's update list when it has a
 * timer to serve and leaves with the last one. Tests step frames of known length, so the summed
 * frame times decide when a timer fires.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "framework/core/AppPauseTracker.h"
#include "framework/core/EngineHub.h"
#include "framework/core/PeriodicUpdater.h"
#include "framework/core/tests/KernelTestSupport.h"

namespace Quenor::Ostrel {
namespace {

class EngineHubTest : public Testing::KernelTest {};

TEST_F(EngineHubTest, FirstListenerMakesTheHubOnAKeptObject) {
    EXPECT_EQ(BaseEngineHub::Instance(), nullptr);
    int updates = 0;
    BaseEngineHub::AddUpdateListener(Listener<>([&] { ++updates; }));
    BaseEngineHub* hub = BaseEngineHub::Instance();
    ASSERT_NE(hub, nullptr);
    EXPECT_NE(dynamic_cast<EngineHubPlaceholder*>(hub), nullptr);
    EXPECT_EQ(hub->GameObject()->Name(), "Quenor.Ostrel.Core.BaseEngineHub");
    EXPECT_EQ(hub->GameObject()->Scene(), &Engine::SceneManager::KeptScene());
    Frames(3);
    EXPECT_EQ(updates, 3);

    // A destroyed hub is made again by the next listener; the lists survive.
    Engine::DestroyImmediate(hub->GameObject());
    // This listener is added only to bring the hub back. The update listener is not added again,
    // so 3 earlier calls plus 2 new ones make the 5 expected below.
    BaseEngineHub::AddQuitListener(Listener<>([] {}));
    ASSERT_NE(BaseEngineHub::Instance(), nullptr);
    Frames(2);
    EXPECT_EQ(updates, 5);
}

TEST_F(EngineHubTest, PauseReportsBeforeTheFirstPauseAreDropped) {
    std::vector<std::string> seen;
    BaseEngineHub::AddPauseListener(Listener<bool>([&](bool p) { seen.push_back(p ? "pause" : "resume"); }));
    BaseEngineHub::AddFocusListener(Listener<bool>([&](bool f) { seen.push_back(f ? "focus" : "blur"); }));
    BaseEngineHub::AddQuitListener(Listener<>([&] { seen.push_back("quit"); }));
    Frame();
    Engine::Application::NotifyPause(false);   // the engine's start-up report
    Engine::Application::NotifyPause(true);
    Engine::Application::NotifyPause(false);
    Engine::Application::NotifyFocus(false);
    Engine::Application::NotifyQuit();
    // Five reports leave four entries: the first resume had no pause before it.
    EXPECT_EQ(seen, (std::vector<std::string>{"pause", "resume", "blur", "quit"}));
}

TEST_F(EngineHubTest, RemovingTakesOneOccurrence) {
    int calls = 0;
    Listener<> listener([&] { ++calls; });
    BaseEngineHub::AddUpdateListener(listener);
    // Duplicates are kept, so without the removal one frame would call the listener twice.
    BaseEngineHub::AddUpdateListener(listener);
    BaseEngineHub::RemoveUpdateListener(listener);
    Frame();
    EXPECT_EQ(calls, 1);
}

class PeriodicUpdaterTest : public Testing::KernelTest {
protected:
    struct Timer {
        std::vector<float> fired;
        void OnTick(float dt) { fired.push_back(dt); }
        // Each call builds a new Listener, yet tests remove and replace timers with one. That
        // works only because listeners bound to the same object and method compare equal.
        Listener<float> Callback() { return KELVAR_BIND(this, OnTick); }
    };
};

TEST_F(PeriodicUpdaterTest, FiresWhenTheIntervalIsReachedAndStartsAgain) {
    Timer timer;
    PeriodicUpdater::AddPeriodicUpdateListener(timer.Callback(), 1.0f, false);
    Frame();   // the hub's first frame; its Start comes before its first Update
    timer.fired.clear();
    int frames = 0;
    while (timer.fired.empty() && frames < 100) {
        Frame();
        ++frames;
    }
    // Sixty frames of 1/60 add up to about 1, but rounding can leave the sum just short, which
    // costs one more frame.
    EXPECT_TRUE(frames == 60 || frames == 61) << frames;
    ASSERT_EQ(timer.fired.size(), 1u);
    // The callback is handed the time really summed, which can exceed the interval by less than
    // one frame.
    EXPECT_GE(timer.fired[0], 1.0f - 1e-5f);
    EXPECT_LT(timer.fired[0], 1.0f + 1.0f / 60);
    Frames(30);
    EXPECT_EQ(timer.fired.size(), 1u);
    // 30 + 31 = 61 frames since the last firing: a whole interval plus one frame for rounding.
    Frames(31);
    EXPECT_EQ(timer.fired.size(), 2u);
}

// The loop sleeps between frames at rest: a timer asks for the frame it falls due in, and one that only
// sums the time handed in does not, taking the whole wait at its next frame.
TEST_F(PeriodicUpdaterTest, AtRestATimerWakesTheLoopWhenDueAndASummingOneWaits) {
    auto& loop = Engine::FrameLoop::Instance();
    loop.SetRedrawPolicy(Engine::RedrawPolicy::WhenChanged);
    loop.SetLingerTime(0);
    // The idle wait is longer than the whole run, so the loop cannot reach the timer's times by
    // idling; the timer has to ask for its frames.
    loop.SetIdleInterval(30);
    Timer summing;
    std::vector<double> firedAt;
    PeriodicUpdater::AddPeriodicUpdateListener(Listener<float>([&](float) { firedAt.push_back(Engine::Time::RealtimeSinceStartup()); }), 2.0f, false);
    // The last argument makes this the summing timer. Its interval is 1, but it gets its frame
    // only when the other timer wakes the loop, and so receives about 2.
    PeriodicUpdater::AddPeriodicUpdateListener(summing.Callback(), 1.0f, false, PauseReason::All, false);
    loop.Run(8);
    // In a run of 8 the timer falls due near 2, 4 and 6; the one near 8 lies on the edge and is
    // not required.
    ASSERT_GE(firedAt.size(), 3u) << "the loop slept through the timer";
    for (std::size_t i = 1; i < firedAt.size(); ++i) EXPECT_NEAR(firedAt[i] - firedAt[i - 1], 2.0, 0.05);
    ASSERT_FALSE(summing.fired.empty());
    EXPECT_NEAR(summing.fired.back(), 2.0, 0.05) << "the summing timer is handed the whole wait";
}

TEST_F(PeriodicUpdaterTest, PauseReasonsDecideWhichTimersRun) {
    // `valid` matters only for a timer that runs on pause while a pause is on. The last row shows
    // it: its valid set is None, yet the timer runs because nothing is paused.
    struct Case {
        const char* name;
        bool updateOnPause;
        PauseReason valid;
        PauseReason pausedBy;
        bool runs;
    } cases[] = {
        {"not on pause, interstitial", false, PauseReason::All, PauseReason::Interstitial, false},
        {"on pause for interstitials, interstitial", true, PauseReason::Interstitial, PauseReason::Interstitial, true},
        {"on pause for interstitials, purchase", true, PauseReason::Interstitial, PauseReason::Purchase, false},
        {"on pause for all, user", true, PauseReason::All, PauseReason::User, true},
        {"not paused", false, PauseReason::None, PauseReason::None, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PeriodicUpdater::Reset();
        AppPauseTracker::Reset();
        Timer timer;
        // An interval of 0 fires on each frame the timer is allowed to run, so an empty `fired`
        // means that it was held back.
        PeriodicUpdater::AddPeriodicUpdateListener(timer.Callback(), 0.0f, c.updateOnPause, c.valid);
        AppPauseTracker::NotifyPause(c.pausedBy);
        Frames(3, 0.25);
        EXPECT_EQ(!timer.fired.empty(), c.runs);
        // Skipped frames accumulate nothing: after the pause the timer starts from this frame.
        AppPauseTracker::NotifyResume(c.pausedBy);
        timer.fired.clear();
        Frame(0.5);
        ASSERT_EQ(timer.fired.size(), 1u);
        // Had the three held frames of 0.25 been summed, this would be 1.25.
        EXPECT_FLOAT_EQ(timer.fired[0], 0.5f);
        // The callback is bound to this iteration's `timer`, so it has to go before that object
        // does.
        PeriodicUpdater::RemovePeriodicUpdateListener(timer.Callback());
    }
}

TEST_F(PeriodicUpdaterTest, AddingAgainReplacesTheTimer) {
    Timer timer;
    PeriodicUpdater::AddPeriodicUpdateListener(timer.Callback(), 1.0f, false);
    Frames(3, 0.4);
    // Adding an equal callback takes the new interval and starts the sum at zero: 0.3 is short of
    // 0.5, then 0.6 reaches it and is handed over whole.
    PeriodicUpdater::AddPeriodicUpdateListener(timer.Callback(), 0.5f, false);
    EXPECT_EQ(PeriodicUpdater::Count(), 1u);
    timer.fired.clear();
    Frame(0.3);
    EXPECT_TRUE(timer.fired.empty());
    Frame(0.3);
    ASSERT_EQ(timer.fired.size(), 1u);
    EXPECT_FLOAT_EQ(timer.fired[0], 0.6f);
}

TEST_F(PeriodicUpdaterTest, RemovalsDuringAPassTakeEffectAfterIt) {
    std::vector<std::string> calls;
    // Declared before `first`, whose body captures it by reference; it gets its real callback
    // before any frame runs.
    Listener<float> second;
    Listener<float> first([&](float) {
        calls.push_back("first");
        PeriodicUpdater::RemovePeriodicUpdateListener(second);   // not visited yet: still runs now
    });
    second = Listener<float>([&](float) {
        calls.push_back("second");
        PeriodicUpdater::RemovePeriodicUpdateListener(second);   // itself
    });
    PeriodicUpdater::AddPeriodicUpdateListener(first, 0, false);
    PeriodicUpdater::AddPeriodicUpdateListener(second, 0, false);
    Frame();
    Frame();
    // Both run in the first frame although `second` is already marked for removal; by the second
    // frame it is gone.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first"}));
}

TEST_F(PeriodicUpdaterTest, SubscribedToTheHubOnlyWhileTimersExist) {
    Timer timer;
    int hubUpdates = 0;
    BaseEngineHub::AddUpdateListener(Listener<>([&] { ++hubUpdates; }));
    PeriodicUpdater::AddPeriodicUpdateListener(timer.Callback(), 0, false);
    Frame();
    EXPECT_EQ(timer.fired.size(), 1u);
    PeriodicUpdater::RemovePeriodicUpdateListener(timer.Callback());
    EXPECT_EQ(PeriodicUpdater::Count(), 0u);
    Frame();
    EXPECT_EQ(timer.fired.size(), 1u);
    PeriodicUpdater::AddPeriodicUpdateListener(timer.Callback(), 0, false);
    Frame();
    EXPECT_EQ(timer.fired.size(), 2u);
    // Three frames ran, one of them with no timers. The timer class leaving and rejoining the hub
    // must not disturb other update listeners.
    EXPECT_EQ(hubUpdates, 3);
    PeriodicUpdater::RemovePeriodicUpdateListener(Listener<float>{});   // an absent callback is ignored
}

TEST_F(PeriodicUpdaterTest, AFailingTimerStaysAndTheOthersRun) {
    int good = 0, bad = 0;
    // Added ahead of the good timer, so an exception that escaped the pass would keep the other
    // from running.
    PeriodicUpdater::AddPeriodicUpdateListener(Listener<float>([&](float) {
                                                   ++bad;
                                                   throw std::runtime_error("timer failed");
                                               }),
                                               0, false);
    PeriodicUpdater::AddPeriodicUpdateListener(Listener<float>([&](float) { ++good; }), 0, false);
    Engine::Debug::Capture capture;
    Frames(2);
    EXPECT_EQ(bad, 2);
    EXPECT_EQ(good, 2);
    EXPECT_EQ(capture.Count(Engine::LogType::Exception), 2u);
}

}  // namespace
}  // namespace Quenor::Ostrel
