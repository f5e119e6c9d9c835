/*
 * Checks the pause tracker as a set of reason flags: state listeners hear the set turning from
 * empty to filled and back, reason listeners hear each accepted change. The fixture subscribes one
 * persistent listener of each kind, and these fill `states` and `reasons`. Tests drive the tracker
 * directly or through the engine's pause report, and step frames where time or the delayed resume
 * matters.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "framework/core/AppPauseTracker.h"
#include "framework/core/tests/KernelTestSupport.h"

namespace Quenor::Ostrel::Testing {
namespace {

using R = PauseReason;

class AppPauseTrackerTest : public KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        Log::SetLogRate(LogLevel::Verbose);
        AppPauseTracker::Init();
        // Persistent listeners are needed here: they have to outlive the scene change in one test
        // and the repeated Init() in the table test.
        AppPauseTracker::AddPersistentPauseStateChangedListener(Listener<bool>([this](bool p) { states.push_back(p); }));
        AppPauseTracker::AddPersistentPauseReasonChangedListener(
            Listener<PauseReason, bool>([this](PauseReason r, bool added) { reasons.emplace_back(r, added); }));
    }
    std::vector<bool> states;
    std::vector<std::pair<PauseReason, bool>> reasons;
};

TEST_F(AppPauseTrackerTest, ReasonCombinations) {
    struct Step {
        bool pause;
        PauseReason reason;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        PauseReason finalSet;
        std::vector<bool> states;
        std::size_t reasonCalls;
        const char* error;   // a line the steps log, or null
    };
    // In the last row Internal covers both Purchase and Share, so one resume empties the set. Two
    // pauses and that one resume make 3 reason calls, while the state changes just twice.
    const Case cases[] = {
        {"one reason", {{true, R::Interstitial}, {false, R::Interstitial}}, R::None, {true, false}, 2, nullptr},
        {"a second reason only tells the reason listeners",
         {{true, R::Interstitial}, {true, R::Purchase}, {false, R::Interstitial}}, R::Purchase, {true}, 3, nullptr},
        {"pause with None", {{true, R::None}}, R::None, {}, 0, "Trying to pause with reason None"},
        {"the same reason twice", {{true, R::Share}, {true, R::Share}}, R::Share, {true}, 1,
         "Trying to pause with a reason that was already paused with: Share"},
        {"resume what was not paused", {{false, R::Share}}, R::None, {}, 0,
         "Trying to resume with a reason that was not paused with: Share"},
        {"resume None", {{true, R::Purchase}, {false, R::None}}, R::Purchase, {true}, 1, "Trying to resume with a reason"},
        {"resume several at once", {{true, R::Purchase}, {true, R::Share}, {false, R::Internal}}, R::None, {true, false}, 3, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Some cases end with a reason still set, such as Purchase, so the set is emptied first.
        // The vectors are cleared after Init(), which keeps whatever it may report out of the
        // counts.
        AppPauseTracker::Init();
        states.clear();
        reasons.clear();
        Engine::Debug::Capture capture;
        for (const Step& s : c.steps) s.pause ? AppPauseTracker::NotifyPause(s.reason) : AppPauseTracker::NotifyResume(s.reason);
        EXPECT_EQ(AppPauseTracker::GetPauseReason(), c.finalSet);
        EXPECT_EQ(states, c.states);
        EXPECT_EQ(reasons.size(), c.reasonCalls);
        // Null is a check too: such a case must log no error at all.
        if (c.error) EXPECT_TRUE(capture.Contains(Engine::LogType::Error, c.error));
        else EXPECT_EQ(capture.Count(Engine::LogType::Error), 0u);
    }
}

TEST_F(AppPauseTrackerTest, KindsAndTimes) {
    Frame(2.0);
    AppPauseTracker::NotifyPause(R::RewardedVideo);
    EXPECT_TRUE(AppPauseTracker::IsPausedInternally());
    EXPECT_FALSE(AppPauseTracker::IsPausedByUser());
    Frame(3.0);
    AppPauseTracker::NotifyResume(R::RewardedVideo);
    AppPauseTracker::NotifyPause(R::Unknown);
    EXPECT_FALSE(AppPauseTracker::IsPausedInternally());
    EXPECT_TRUE(AppPauseTracker::IsPausedByUser());
    // The resume emptied the set before Unknown was added, so the previous value is None and not
    // RewardedVideo.
    EXPECT_EQ(AppPauseTracker::GetPreviousPauseReason(), R::None);
    Frame(1.0);
    // Counted from the start of the test, the internal pause came at 2, its resume and the user
    // pause at 5, and the clock now stands at 6: 6 - 2 = 4 and 6 - 5 = 1.
    EXPECT_FLOAT_EQ(AppPauseTracker::TimeSinceLastInternalPause(), 4.0f);
    EXPECT_FLOAT_EQ(AppPauseTracker::TimeSinceLastInternalResume(), 1.0f);
    EXPECT_FLOAT_EQ(AppPauseTracker::TimeSinceLastUserPause(), 1.0f);
    // The 52 characters end with the first letter of the third line; what follows it is not
    // compared.
    EXPECT_EQ(AppPauseTracker::GetServiceLog().substr(0, 52), "\npause reason: Unknown\nprevious pause reason: None\nt");
}

// The engine's background: Unknown at once, removed one frame after the engine resumes.
TEST_F(AppPauseTrackerTest, EnginePauseResumesOneFrameLater) {
    Engine::Application::NotifyPause(true);
    EXPECT_EQ(AppPauseTracker::GetPauseReason(), R::Unknown);
    EXPECT_EQ(states, std::vector<bool>{true});
    Engine::Application::NotifyPause(false);
    EXPECT_TRUE(AppPauseTracker::IsPaused());
    Frame();
    EXPECT_FALSE(AppPauseTracker::IsPaused());
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
}

TEST_F(AppPauseTrackerTest, EnginePauseDuringAnAdAddsNothing) {
    AppPauseTracker::NotifyPause(R::Interstitial);
    Engine::Application::NotifyPause(true);
    Engine::Application::NotifyPause(false);
    // Two frames outlast the one-frame delay of an engine resume, so a late removal that touched
    // Interstitial would show below.
    Frames(2);
    EXPECT_EQ(AppPauseTracker::GetPauseReason(), R::Interstitial);
    EXPECT_EQ(states, std::vector<bool>{true});
}

TEST_F(AppPauseTrackerTest, SceneUnloadDropsPlainListeners) {
    Engine::SceneManager::Register("a", 0, [](Engine::Scene&) {});
    Engine::SceneManager::Register("b", 1, [](Engine::Scene&) {});
    Engine::SceneManager::LoadSceneImmediate("a");
    int plain = 0;
    // Added while scene "a" is loaded, so loading "b" has to drop it; the fixture's persistent
    // listener still hears the pause.
    AppPauseTracker::AddPauseStateChangedListener(Listener<bool>([&](bool) { ++plain; }));
    Engine::SceneManager::LoadSceneImmediate("b");
    AppPauseTracker::NotifyPause(R::Share);
    EXPECT_EQ(plain, 0);
    EXPECT_EQ(states, std::vector<bool>{true});
}

TEST(PauseReasonText, JoinsFlagNames) {
    EXPECT_EQ(ToString(R::None), "None");
    EXPECT_EQ(ToString(R::Share), "Share");
    EXPECT_EQ(ToString(R::User), "Unknown");
    // Single flags are joined with a comma, but a named group such as Internal prints as its own
    // name, not as its members. The order is not the one written in the expression: Internal |
    // Unknown gives Unknown first.
    EXPECT_EQ(ToString(R::Interstitial | R::Purchase), "Interstitial, Purchase");
    EXPECT_EQ(ToString(R::Internal), "Internal");
    EXPECT_EQ(ToString(R::Internal | R::Unknown), "Unknown, Internal");
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
