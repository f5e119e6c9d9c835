/*
 * Tests HitchDetector alone, frame by frame, and then FPSTracker, which feeds it and passes the
 * results on to listeners and crash reports. The detector ignores its warm-up frames, gathers a
 * baseline from normal ones and after that judges each frame against it. Tests that need verdicts
 * therefore push enough 16 ms frames first.
 */
#include "framework/analytics/tests/TrackerTestSupport.h"

#include "engine/core/PlayerPrefs.h"

namespace Quenor::Ostrel::Testing {

using FrameClass = HitchDetector::FrameClass;

// A detector past its warm-up with a baseline of 16 ms.
HitchDetector Settled() {
    HitchDetector d;
    d.BeginWarmup();
    // Both stages have to be filled; with fewer frames the detector would still be gathering and
    // would not judge the test's first long frame.
    for (int i = 0; i < HitchDetector::WARMUP_FRAMES + HitchDetector::MIN_BASELINE_SAMPLES; ++i) d.Push(0.016);
    return d;
}

TEST(HitchDetectorTest, WarmUpAndBaselineGatheringJudgeNothing) {
    HitchDetector d;
    d.BeginWarmup();
    for (int i = 0; i < HitchDetector::WARMUP_FRAMES; ++i) EXPECT_EQ(d.Push(0.5).Class, FrameClass::Ignored);
    EXPECT_EQ(d.Push(2.0).Class, FrameClass::Ignored);   // gathering: a long frame is ignored, not a freeze
    for (int i = 0; i < HitchDetector::MIN_BASELINE_SAMPLES; ++i) EXPECT_EQ(d.Push(0.016).Class, FrameClass::Normal);
    // The 0.5 s warm-up frames and the 2 s frame left no trace in the baseline.
    EXPECT_DOUBLE_EQ(d.Baseline(), 0.016);
    EXPECT_EQ(d.Push(0.1).Class, FrameClass::Hitch);
}

TEST(HitchDetectorTest, FramesAreClassedAgainstTheMedianAndTheFloor) {
    // Against a 16 ms baseline, 40 ms is 2.5 times as long and still Normal, while 50 ms is a
    // Hitch. Exactly 1 s already counts as a Freeze. Zero, negative and 31 s durations are ignored
    // as no real frame time.
    struct Case {
        double seconds;
        FrameClass expected;
    } cases[] = {{0.040, FrameClass::Normal}, {0.05f, FrameClass::Hitch}, {0.9, FrameClass::Hitch},
                 {1.0, FrameClass::Freeze},   {0.0, FrameClass::Ignored}, {-1, FrameClass::Ignored}, {31, FrameClass::Ignored}};
    for (const auto& c : cases) {
        // A new detector for each case, so that one verdict cannot influence the next.
        HitchDetector d = Settled();
        EXPECT_EQ(d.Push(c.seconds).Class, c.expected) << c.seconds;
    }
}

TEST(HitchDetectorTest, HitchesDoNotRaiseTheMedianAndStabilityReturnsAfterOneSecond) {
    HitchDetector d = Settled();
    auto first = d.Push(0.2);
    EXPECT_TRUE(first.StabilityChanged);
    EXPECT_FALSE(first.IsStable);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(d.Push(0.2).Class, FrameClass::Hitch);
    EXPECT_DOUBLE_EQ(d.Baseline(), 0.016);
    int normal = 0;
    HitchDetector::FrameResult r;
    // The bound of 1000 ends the loop if stability does not return, so the test fails instead of
    // hanging.
    do {
        r = d.Push(0.016);
        ++normal;
    } while (!r.StabilityChanged && normal < 1000);
    EXPECT_TRUE(r.IsStable);
    // 62 frames of 16 ms make 0.992 s, still under a second; the 63rd brings it to 1.008 s.
    EXPECT_EQ(normal, 63);   // the first normal frame at least 1 s after the last hitch
}

TEST(HitchDetectorTest, FreezesAreReportedOncePerBucketAndSession) {
    HitchDetector d = Settled();
    auto a = d.Push(1.5);
    EXPECT_TRUE(a.ShouldReportFreeze);
    EXPECT_EQ(HitchDetector::BucketLabel(a.FreezeBucketIndex), "1-2s");
    // Same bucket as before: the frame is still classed as a freeze, but it is not to be reported
    // again. The 6 s frame falls into another bucket and is reported.
    auto b = d.Push(1.5);
    EXPECT_EQ(b.Class, FrameClass::Freeze);
    EXPECT_FALSE(b.ShouldReportFreeze);
    auto c = d.Push(6);
    EXPECT_TRUE(c.ShouldReportFreeze);
    EXPECT_EQ(HitchDetector::BucketLabel(c.FreezeBucketIndex), "5s+");
    d.ResetSession();
    // Ordinary frames come first so that the freeze is judged against a baseline; its bucket may
    // be reported again in the new session.
    for (int i = 0; i < 40; ++i) d.Push(0.016);
    EXPECT_TRUE(d.Push(1.5).ShouldReportFreeze);
}

using FPSTrackerTest = TrackerTest;

TEST_F(FPSTrackerTest, SpikesFreezesAndStabilityReachTheirListeners) {
    FPSTracker::Init();
    std::vector<bool> changes;
    FPSTracker::AddStabilityChangedListener(Listener<bool>([&](bool stable) { changes.push_back(stable); }));
    for (int i = 0; i < 40; ++i) FPSTracker::CountFPS(0.016f);
    FPSTracker::CountFPS(1.5f);
    // 70 frames last 1.12 s, enough for stability to return after 1 s. That calm second is not
    // added to the unstable time, which stays at the 1.5 s of the freeze.
    for (int i = 0; i < 70; ++i) FPSTracker::CountFPS(0.016f);
    EXPECT_EQ(FPSTracker::SpikeCount(), 1);
    EXPECT_NEAR(FPSTracker::TotalUnstableDuration(), 1.5, 1e-6);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    ASSERT_EQ(service->exceptions.size(), 1u);
    EXPECT_NE(service->exceptions[0].find("Frame freeze: 1-2s"), std::string::npos);
    ASSERT_EQ(service->logs.size(), 1u);
    // rfind with position 0 tests for a prefix; the average that follows is left open.
    EXPECT_EQ(service->logs[0].rfind("Frame freeze 1500ms (baseline 16ms, avgFps ", 0), 0u);
}

TEST_F(FPSTrackerTest, FramesAfterAnIdleWaitAreNoHitches) {
    FPSTracker::Init();
    auto& loop = Engine::FrameLoop::Instance();
    loop.SetRedrawPolicy(Engine::RedrawPolicy::WhenChanged);
    // A wait of 1.5 s would be a freeze if it were counted as frame time.
    loop.SetIdleInterval(1.5);
    int frames = 0;
    loop.AddHook(Engine::FramePhase::Update, 0, [&] {
        FPSTracker::CountFPS(Engine::Time::UnscaledDeltaTime());
        if (++frames < 60) loop.RequestFrame();   // busy, then idle: waits of 1.5 s between frames
    });
    loop.Run(100);
    // Proves that the loop really idled; otherwise a count of zero spikes would say nothing about
    // waits.
    EXPECT_GT(Engine::Time::RealtimeSinceStartup(), 30.0);
    EXPECT_EQ(FPSTracker::SpikeCount(), 0);
    EXPECT_TRUE(service->exceptions.empty());
}

TEST_F(FPSTrackerTest, ARestartInTheSameSessionContinuesTheAverage) {
    Engine::PlayerPrefs::SetFloat(FPSTracker::AVERAGE_FPS_KEY, 50);
    Engine::PlayerPrefs::SetInt(FPSTracker::SPIKE_COUNT_KEY, 2);
    // Ten minutes away is under the 30-minute limit, so Init takes up the stored average and spike
    // count.
    RestartSessionsAfter(10 * 60);   // the same session
    FPSTracker::Init();
    EXPECT_DOUBLE_EQ(FPSTracker::AverageFPS(), 50);
    EXPECT_EQ(FPSTracker::SpikeCount(), 2);
    FPSTracker::Reset();
    RestartSessionsAfter(31 * 60);   // a new one
    FPSTracker::Init();
    EXPECT_DOUBLE_EQ(FPSTracker::AverageFPS(), 0);
    // A new session removes the stored average as well, so a later restart cannot pick it up.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(FPSTracker::AVERAGE_FPS_KEY));
}

}  // namespace Quenor::Ostrel::Testing
