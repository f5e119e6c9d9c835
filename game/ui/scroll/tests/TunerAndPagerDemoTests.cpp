// The scroll tuner's stored overrides and reset, and the prototype's endless month pager.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/tests/EngineTestSupport.h"
#include "engine/ui/Text.h"
#include "game/ui/scroll/QuenorScrollAdminTuner.h"
#include "game/ui/scroll/QuenorScrollPagerDemo.h"
#include "game/ui/scroll/tests/ScrollTestSupport.h"

namespace {

using Target = QuenorScrollAdminTuner::ScrollProfileTarget;

// The stored preferences live in a temporary data folder. It is held in an optional so that it can
// be made and dropped at set points inside SetUp and TearDown, not with the fixture object.
class ScrollTuner : public ScrollTesting::ScrollTest {
protected:
    void SetUp() override {
        ScrollTest::SetUp();
        data.emplace();   // after the fixture: it points the data folder elsewhere
    }
    void TearDown() override {
        // Dropped before the base teardown, the reverse of the order in SetUp.
        data.reset();
        ScrollTest::TearDown();
    }
    // A restart: the assets are read again and the stored values applied.
    void Restart() {
        // The loaded profiles must go first. A cached profile would still hold the value the tuner
        // wrote into it, and the test would pass even if nothing had been stored.
        QuenorScrollProfile::ResetLoaded();
        Engine::PlayerPrefs::Reload();
        tuner = QuenorScrollAdminTuner();
        tuner.Initialize();
    }
    std::optional<Engine::Testing::TemporaryPersistentData> data;
    QuenorScrollAdminTuner tuner;
};

// Uses 30 because it differs from the default of 18, so after the restart the value can only have
// come through the preferences.
TEST_F(ScrollTuner, AStoredValueOutlivesARestart) {
    tuner.Initialize();
    ASSERT_TRUE(tuner.SelectedProfile());
    tuner.SetSpringStiffness(30);
    EXPECT_FLOAT_EQ(Engine::PlayerPrefs::GetFloat("QuenorScroll.DailyPuzzle.spring"), 30.0f);
    Restart();
    EXPECT_FLOAT_EQ(QuenorScrollProfile::Load("DailyPuzzleScrollProfile")->springStiffness, 30.0f);
    EXPECT_FLOAT_EQ(tuner.SpringStiffness(), 30.0f);
}

// The tuner starts on the daily puzzle profile, whose deceleration is read before the switch for
// comparison. Keys carry the profile's name, so a write under one target must not create a key
// under the other.
TEST_F(ScrollTuner, SwitchingProfilesLeavesTheOtherAlone) {
    tuner.Initialize();
    const float daily = tuner.Deceleration();
    tuner.SetProfile(Target::Prototype);
    EXPECT_EQ(tuner.SelectedProfile(), QuenorScrollProfile::Load("QuenorScrollProfile"));
    tuner.SetDeceleration(0.9f);
    EXPECT_FLOAT_EQ(QuenorScrollProfile::Load("QuenorScrollProfile")->decelerationRate, 0.9f);
    EXPECT_FLOAT_EQ(QuenorScrollProfile::Load("DailyPuzzleScrollProfile")->decelerationRate, daily);
    EXPECT_TRUE(Engine::PlayerPrefs::HasKey("QuenorScroll.Prototype.decel"));
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("QuenorScroll.DailyPuzzle.decel"));
    // Mirroring is one global flag, not a profile value; ResetWorld turns it off again.
    tuner.SetMirrorInput(true);
    EXPECT_TRUE(ScrollMirror::Enabled);
}

// The drag threshold is moved to 40 first, so the reset has something to undo; its default is 6.
TEST_F(ScrollTuner, ResetWritesAndStoresTheDefaults) {
    tuner.Initialize();
    tuner.SetDragThreshold(40);
    tuner.ResetDefaults();
    // The three arrays run in parallel: entry i of each is the same setting, so a new setting goes
    // into all of them at the same place, and the loop's count grows with it.
    const float expected[] = {0.998f, 1, 0.55f, 18, 14, 1, 6, 0.1f, 5, 0.06f};
    const char* keys[] = {"decel", "fling", "rubber", "spring", "snap", "stop", "drag", "hold", "deadzone", "quicktap"};
    const float read[] = {tuner.Deceleration(), tuner.FlingMultiplier(), tuner.RubberBand(), tuner.SpringStiffness(),
                          tuner.SnapStiffness(), tuner.StopVelocity(), tuner.DragThreshold(), tuner.PressHoldDelay(),
                          tuner.MoveDeadzone(), tuner.QuickTapPressDuration()};
    for (int i = 0; i < 10; ++i) {
        EXPECT_FLOAT_EQ(read[i], expected[i]) << keys[i];
        // The fallback of -1 is not among the defaults, so a key that was never stored shows up as
        // a mismatch. All ten must be stored, including those the test never changed.
        EXPECT_FLOAT_EQ(Engine::PlayerPrefs::GetFloat(std::string("QuenorScroll.DailyPuzzle.") + keys[i], -1), expected[i]) << keys[i];
    }
}

// Initialize is deliberately not called here, so the tuner has no selected profile. Reads then
// give 0, and a write is dropped before it reaches the preferences.
TEST_F(ScrollTuner, AMissingProfileReadsZeroAndIgnoresWrites) {
    QuenorScrollAdminTuner lonely;
    EXPECT_FLOAT_EQ(lonely.SpringStiffness(), 0.0f);
    lonely.SetSpringStiffness(30);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("QuenorScroll.DailyPuzzle.spring"));
}

// Three slots of 100 fill a 300-wide content behind a 100-wide viewport, so pages rest at 0, 100
// and 200. The middle one, 100, is the home position to which the pager returns after each settled
// swipe.
class PagerDemo : public ScrollTesting::ScrollTest {
protected:
    void SetUp() override {
        ScrollTest::SetUp();
        Engine::Debug::SetSink([this](Engine::LogType, const std::string& line) { logs.push_back(line); });
        pager = MakeScroller(canvas, QuenorScroll::Axis::Horizontal, {50, 50}, {100, 100}, {300, 100});
        pager.scroll->SetSnapEnabled(true);
        pager.scroll->SetSnapMode(QuenorScroll::SnapMode::Paging);
        std::vector<Engine::Text*> labels;
        std::vector<Engine::Image*> backgrounds;
        for (int i = 0; i < 3; ++i) {
            // Slot i lies at page i: left, home, right. Labels and backgrounds are handed over in
            // the same order.
            auto* slot = Rect("Slot", pager.content->GameObject(), {100.0f * i, 0}, {100, 100});
            backgrounds.push_back(Picture(slot));
            labels.push_back(Rect("Label", slot->GameObject(), {0, 0}, {100, 100})->GameObject()->AddComponent<Engine::Text>());
        }
        demo = pager.viewport->GameObject()->AddComponent<QuenorScrollPagerDemo>();
        demo->SetScroll(pager.scroll);
        demo->SetSlotLabels(labels);
        demo->SetSlotBackgrounds(backgrounds);
        this->labels = labels;
        // Lets the pager run one frame, since the tests read its first labels and position
        // straight away.
        Frame();
    }
    void TearDown() override {
        // The sink captures this fixture, so it must be removed before the fixture is gone.
        Engine::Debug::SetSink(nullptr);
        ScrollTest::TearDown();
    }
    // Positive units move forward: the drag delta is negated, as content pulled left raises the
    // position. From home, -70 leads to 30, nearer to page 0 than to page 1. The limit of 300
    // frames keeps a scroll that never settles from hanging the run.
    void Swipe(float units) {
        pager.scroll->DriveDrag({-units, 0}, 1.0f / 60, static_cast<float>(Engine::Time::UnscaledTime()));
        Frame(0.1);
        pager.scroll->EndDrive();
        for (int i = 0; i < 300 && !pager.scroll->IsSettled(); ++i) Frame();
    }
    std::vector<std::string> Labels() const {
        std::vector<std::string> out;
        for (auto* l : labels) out.push_back(l->GetText());
        return out;
    }

    Scroller pager{};
    QuenorScrollPagerDemo* demo = nullptr;
    std::vector<Engine::Text*> labels;
    std::vector<std::string> logs;
};

// Settling on page 0 is one step back, so the month becomes -1, each label shows the month before,
// and the scroll jumps to 100, which leaves a page on both sides for the next swipe.
TEST_F(PagerDemo, SettlingBackwardShiftsTheMonthsAndRecentres) {
    EXPECT_EQ(Labels(), std::vector<std::string>({"M -1", "M 0", "M 1"}));
    EXPECT_FLOAT_EQ(pager.scroll->Position(), 100.0f);
    Swipe(-70);
    EXPECT_EQ(demo->Current(), -1);
    EXPECT_EQ(Labels(), std::vector<std::string>({"M -2", "M -1", "M 0"}));
    EXPECT_FLOAT_EQ(pager.scroll->Position(), 100.0f) << "back on the home slot";
    bool logged = false;
    // Searches for the text inside each line, so other log output and prefixes don't matter.
    for (const auto& line : logs) logged |= line.find("[PagerDemo] settled page 0 (delta -1) -> month -1") != std::string::npos;
    EXPECT_TRUE(logged);
}

// Six swipes lead from month 0 to month 6, the last one. The slot to its right then shows a dash
// instead of a month, and a seventh swipe changes neither the month nor the resting position.
TEST_F(PagerDemo, TheLastMonthGatesTheForwardSide) {
    for (int i = 0; i < 6; ++i) Swipe(70);
    EXPECT_EQ(demo->Current(), 6);
    EXPECT_EQ(Labels()[2], "\u2014");
    Swipe(70);
    EXPECT_EQ(demo->Current(), 6) << "the forward side only stretches and springs back";
    EXPECT_FLOAT_EQ(pager.scroll->Position(), 100.0f);
}

}  // namespace
