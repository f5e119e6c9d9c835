/*
 * Checks the engine clock by stepping frames of known length and comparing exact totals. A frame's
 * scaled delta is its real length times the time scale, and Time::Time() sums those, while the
 * unscaled total ignores the scale. The frame values change only when the loop steps;
 * RealtimeSinceStartup reads the clock directly.
 */
#include "engine/core/Time.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/tests/EngineTestSupport.h"

namespace Engine {
namespace {

using TimeTest = Testing::EngineTest;

TEST_F(TimeTest, FramesAdvanceScaledAndUnscaledTime) {
    EXPECT_EQ(Time::FrameCount(), 0);
    Frame(0.5);
    EXPECT_EQ(Time::FrameCount(), 1);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.5f);
    EXPECT_DOUBLE_EQ(Time::Time(), 0.5);

    Time::SetTimeScale(2.0f);
    // The 0.25 s frame at scale 2 adds 0.5 to the scaled total, 0.5 + 0.5 = 1.0, but only 0.25 to
    // the unscaled one, 0.5 + 0.25 = 0.75.
    Frame(0.25);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.5f);
    EXPECT_DOUBLE_EQ(Time::Time(), 1.0);
    EXPECT_DOUBLE_EQ(Time::UnscaledTime(), 0.75);

    Time::SetTimeScale(0.0f);
    Frame(1.0);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_DOUBLE_EQ(Time::Time(), 1.0);
    EXPECT_DOUBLE_EQ(Time::UnscaledTime(), 1.75);
}

TEST_F(TimeTest, RealtimeIsLiveWhileFrameValuesWaitForTheNextFrame) {
    Frame(1.0);
    // Moves the clock without stepping the loop, so only the realtime value follows.
    clock->Tick(0.25);
    EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartup(), 1.25);
    EXPECT_DOUBLE_EQ(Time::UnscaledTime(), 1.0);
    EXPECT_EQ(Time::FrameCount(), 1);
}

TEST_F(TimeTest, UpdateAndLateUpdateHooksSeeTheFramesValues) {
    std::vector<double> seen;
    auto& loop = FrameLoop::Instance();
    loop.AddHook(FramePhase::Update, 0, [&] { seen.push_back(Time::DeltaTime()); });
    loop.AddHook(FramePhase::LateUpdate, 0, [&] { seen.push_back(Time::Time()); });
    Frame(0.5);
    Frame(0.25);
    EXPECT_EQ(seen, (std::vector<double>{0.5, 0.5, 0.25, 0.75}));
}

TEST_F(TimeTest, RefusesNegativeAndNonFiniteScales) {
    Time::SetTimeScale(3.0f);
    for (float bad : {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        Time::SetTimeScale(bad);
        EXPECT_FLOAT_EQ(Time::TimeScale(), 3.0f) << bad;
    }
}

TEST_F(TimeTest, ClockSetBackwardsGivesAnEmptyFrame) {
    Frame(2.0);
    clock->Set(1.0);
    // The clock went from 2.0 back to 1.0; the delta must be 0, not -1, and the total must not
    // shrink.
    FrameLoop::Instance().Step();
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.0f);
    EXPECT_DOUBLE_EQ(Time::UnscaledTime(), 2.0);
}

TEST_F(TimeTest, ResetRestoresTheSteadyClock) {
    Time::SetTimeScale(0.5f);
    Frame(1.0);
    Time::Reset();
    EXPECT_TRUE(Time::Clock()->IsReal());
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_DOUBLE_EQ(Time::Time(), 0.0);
}

}  // namespace
}  // namespace Engine
