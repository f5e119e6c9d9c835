// The monitor's telemetry on a fake engine and the manual clock: the coordinator's consumers,
// throttle, environment refresh and frame-timing capture; the frame sampler's counters and its
// fall-backs; the target frame rate; the battery's discharge rate.
#include <gtest/gtest.h>

#include <optional>

#include "framework/admin/DevelopmentMonitoringTelemetry.h"
#include "framework/admin/tests/MonitoringTestSupport.h"

namespace Quenor::Ostrel::Testing {
namespace {

using Coordinator = DevelopmentMonitoringTelemetryCoordinator;

// Sets the fake engine's battery, counters, frame timings and refresh rate, moves the manual
// clock, and checks the snapshots that come back. The first two tests go through the coordinator's
// static interface, where a consumer has to be acquired before a read yields a sample; the version
// it hands back shows whether that read took a new sample or repeated the stored one. The other
// tests build their own sampler or battery object, so they need no consumer. Frame drives both
// time and the frame count, and the throttle, the capture guard and the sampler's averages depend
// on these.
TEST_F(MonitoringTest, TheCoordinatorThrottlesSamplesAndRefreshesTheEnvironmentEveryTwoSeconds) {
    engine->battery = 0.8f;
    engine->status = BatteryStatus::Discharging;
    int version = -1;
    Coordinator::GetLatestSnapshot(version);
    EXPECT_EQ(version, 0) << "no source before a consumer";
    EXPECT_FALSE(Coordinator::HasSource());

    Coordinator::AcquireConsumer();
    auto first = Coordinator::GetLatestSnapshot(version);
    EXPECT_EQ(version, 1);
    EXPECT_TRUE(first.Environment.Battery.IsAvailable);
    EXPECT_FLOAT_EQ(first.Environment.Battery.LevelPercent, 80);
    EXPECT_STREQ(first.Environment.Battery.StatusText, "Discharging");

    engine->battery = 0.5f;
    Frame(0.3);
    EXPECT_FLOAT_EQ(Coordinator::GetLatestSnapshot(version).Environment.Battery.LevelPercent, 80);
    EXPECT_EQ(version, 1) << "within 0.5 s the same sample";
    // Now 0.6 s after the first sample: past the 0.5 s throttle, so the version rises, but short
    // of the environment's 2 s, so the battery still reads 80.
    Frame(0.3);
    EXPECT_FLOAT_EQ(Coordinator::GetLatestSnapshot(version).Environment.Battery.LevelPercent, 80) << "the environment waits";
    EXPECT_EQ(version, 2);
    // 0.6 + 1.5 = 2.1 s since the environment was read, so this sample also picks up the 50 %.
    Frame(1.5);
    EXPECT_FLOAT_EQ(Coordinator::GetLatestSnapshot(version).Environment.Battery.LevelPercent, 50);
    EXPECT_EQ(version, 3);

    // An immediate sample is neither stored nor counted.
    Coordinator::CaptureImmediateSnapshot();
    // No frame has passed since version 3, so the throttle cannot add a sample of its own here and
    // hide a miscount.
    Coordinator::GetLatestSnapshot(version);
    EXPECT_EQ(version, 3);

    // Several panels in one frame capture the frame timings once.
    Coordinator::CaptureFrameTimingsForCurrentFrame();
    Coordinator::CaptureFrameTimingsForCurrentFrame();
    EXPECT_EQ(engine->captures, 1);
    // A new frame opens the capture guard again.
    Frame();
    Coordinator::CaptureFrameTimingsForCurrentFrame();
    EXPECT_EQ(engine->captures, 2);
}

TEST_F(MonitoringTest, TheSourceLivesWhileAnyConsumerDoes) {
    // The count must stop at 0: at -1 the next acquire would only bring it back to 0, and no
    // source would be made.
    Coordinator::ReleaseConsumer();
    EXPECT_EQ(Coordinator::ConsumerCount(), 0) << "a release without consumers";
    Coordinator::AcquireConsumer();
    Coordinator::AcquireConsumer();
    // Two acquires less one release leave one consumer, which is enough to keep the source.
    Coordinator::ReleaseConsumer();
    EXPECT_TRUE(Coordinator::HasSource());
    int version = 0;
    Coordinator::GetLatestSnapshot(version);
    EXPECT_EQ(version, 1);
    Coordinator::ReleaseConsumer();
    EXPECT_FALSE(Coordinator::HasSource());
    Coordinator::GetLatestSnapshot(version);
    EXPECT_EQ(version, 0) << "released: the stored sample is cleared";
    Coordinator::AcquireConsumer();
    Coordinator::GetLatestSnapshot(version);
    EXPECT_EQ(version, 1) << "a new source counts from the start";
}

TEST_F(MonitoringTest, TheFrameSamplerTakesCountersThenFrameTimingsThenTheFrameDelta) {
    const struct Case {
        const char* name;
        bool counters;
        std::vector<EngineFrameTiming> timings;
        float cpuMs, gpuMs;
        // Empty where HasDrawCalls must be false: neither the frame timings nor the frame delta
        // supply draw calls.
        std::optional<long long> drawCalls;
    } cases[] = {
        // Frame n gives n ms and 2n draw calls: the last 15 of 20 frames are 5 … 19.
        {"counters", true, {{30, 30}}, 12, 6, 24},
        {"frame timings, the latest entry", false, {{30, 9}, {12.5, 3.5}}, 12.5f, 3.5f, std::nullopt},
        {"neither: the frame delta, no GPU", false, {}, 20, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The engine is shared by the rows; counters left from the first would win over the
        // fall-backs tested in the later ones.
        engine->counters.clear();
        // The frame count runs on from row to row, so the counters measure from the row's own
        // start.
        const long long base = Engine::Time::FrameCount();
        if (c.counters) {
            // Times are given in nanoseconds. Frames 5 to 19 average (5 + 19) / 2 = 12, so 12 ms
            // of CPU, half of it for the GPU, and 24 draw calls; the 30 ms timings of the same row
            // must not show.
            engine->counters[EngineCounter::MainThreadFrameTime] = [base](long long n) { return static_cast<double>(n - base) * 1e6; };
            engine->counters[EngineCounter::GpuFrameTime] = [base](long long n) { return static_cast<double>(n - base) * 0.5e6; };
            engine->counters[EngineCounter::DrawCalls] = [base](long long n) { return 2.0 * static_cast<double>(n - base); };
        }
        engine->timings = c.timings;
        DevelopmentMonitoringFrameTelemetrySampler sampler;
        sampler.Reset();
        // 20 frames of 1/50 s: more than the 15 averaged, and 20 ms each, the value the last row
        // expects.
        for (int i = 0; i < 20; ++i) Frame(1.0 / 50);
        const auto frame = sampler.Capture();
        EXPECT_NEAR(frame.CpuFrameMs, c.cpuMs, 0.01);
        EXPECT_NEAR(frame.GpuFrameMs, c.gpuMs, 0.01);
        EXPECT_EQ(frame.HasDrawCalls, c.drawCalls.has_value());
        if (c.drawCalls) {
            EXPECT_EQ(frame.DrawCalls, *c.drawCalls);
        }
    }
}

TEST_F(MonitoringTest, TheTargetFrameRateFallsBackToTheDisplayThenSixty) {
    const struct Case {
        int target;
        // The refresh rate is a fraction: 120000 / 1001 = 119.88 Hz, with a budget of 1000 /
        // 119.88 = 8.342 ms. It counts only when the target is 0.
        unsigned numerator, denominator;
        float fps, budget;
    } cases[] = {{30, 0, 0, 30, 33.333f}, {0, 60, 1, 60, 16.667f}, {0, 120000, 1001, 119.88f, 8.342f}, {0, 0, 0, 60, 16.667f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        engine->target = c.target;
        engine->refreshNumerator = c.numerator;
        engine->refreshDenominator = c.denominator;
        DevelopmentMonitoringFrameTelemetrySampler sampler;
        const auto frame = sampler.Capture();
        EXPECT_NEAR(frame.TargetFrameRate, c.fps, 0.01);
        EXPECT_NEAR(frame.FrameBudgetMs, c.budget, 0.01);
    }
}

TEST_F(MonitoringTest, TheDischargeRateHoldsFromOneDropToTheNext) {
    DevelopmentMonitoringBatteryTelemetry battery;
    engine->status = BatteryStatus::Discharging;
    const struct Step {
        double at;
        float level;
        BatteryStatus status;
        // Points per hour between two drops: 1 point in 360 s is 10, and 1 point in the 180 s from
        // 900 to 1080 is 20. Had the unchanged level at 720 been measured again, the rate would
        // have sunk to 5.
        std::optional<float> rate;
    } steps[] = {
        {0, 0.80f, BatteryStatus::Discharging, std::nullopt},     // the baseline
        {360, 0.79f, BatteryStatus::Discharging, 10.0f},          // 1 point in 6 minutes
        {720, 0.79f, BatteryStatus::Discharging, 10.0f},          // the same level keeps it
        {800, 0.79f, BatteryStatus::Charging, std::nullopt},      // plugged in
        {900, 0.85f, BatteryStatus::Discharging, std::nullopt},   // a rise: a new baseline
        {1080, 0.84f, BatteryStatus::Discharging, 20.0f},
        {1200, 0.84f, BatteryStatus::Full, std::nullopt},
    };
    const double start = clock->Now();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        clock->Set(start + s.at);
        engine->battery = s.level;
        engine->status = s.status;
        // The update works out the rate and the capture reports it, so each step updates first.
        battery.UpdateDischargeRate();
        const auto snapshot = battery.CaptureBatterySnapshot();
        EXPECT_EQ(snapshot.HasDischargeRate, s.rate.has_value());
        if (s.rate) {
            EXPECT_NEAR(snapshot.DischargeRatePerHour, *s.rate, 0.01);
        }
    }
    // A negative level means there is no battery reading; the engine's status is still Full from
    // the last step.
    engine->battery = -1;
    const auto none = battery.CaptureBatterySnapshot();
    EXPECT_FALSE(none.IsAvailable);
    EXPECT_STREQ(none.StatusText, "Full") << "the status is still filled";
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
