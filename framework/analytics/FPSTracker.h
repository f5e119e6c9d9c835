// Frame-rate figures of a session (average FPS, spikes, unstable time) and the hitch detector that
// judges every frame against the running median of recent frame times. Push allocates nothing.
#pragma once

#include <array>
#include <memory>
#include <stdexcept>
#include <string>

#include "framework/core/ListenerControlExtensions.h"

namespace Quenor::Ostrel {

// Holds timing state only and calls nothing outside itself; the caller acts on the FrameResult
// that Push returns.
class HitchDetector {
public:
    // In frames, not seconds: at a steady 60 fps the window covers the last two seconds.
    static constexpr int BASELINE_WINDOW = 120;
    static constexpr int MIN_BASELINE_SAMPLES = 30;
    // Frames ignored after each BeginWarmup, before samples are collected again.
    static constexpr int WARMUP_FRAMES = 10;
    static constexpr double HITCH_RATIO = 2.5;
    // In seconds. Keeps a very low baseline from turning small variations into hitches.
    static constexpr double HITCH_FLOOR = 0.05f;
    static constexpr double FREEZE_SECONDS = 1.0;
    static constexpr double STABLE_RECOVERY = 1.0;
    static constexpr double MAX_VALID_FRAME = 30.0;
    static constexpr int MAX_FREEZE_REPORTS = 3;

    // Ignored frames must be left out of any totals; Normal also covers frames that are still
    // filling the baseline.
    enum class FrameClass { Normal = 0, Hitch = 1, Freeze = 2, Ignored = 3 };
    struct FrameResult {
        FrameClass Class = FrameClass::Normal;
        // True only on the frame where the state flips, so a listener can be called once per
        // change.
        bool StabilityChanged = false;
        bool IsStable = true;
        bool ShouldReportFreeze = false;
        // Meaningful only when Class is Freeze; otherwise it stays 0, which is also a valid
        // bucket.
        int FreezeBucketIndex = 0;
        double FrameSeconds = 0;
    };

    HitchDetector();
    FrameResult Push(double frameSeconds);
    void BeginWarmup();
    void ResetSession();
    static std::string BucketLabel(int bucket);

    double Baseline() const { return _baseline; }
    bool IsStable() const { return _isStable; }

private:
    void MarkHitch(FrameResult& r);
    void DecideFreezeReport(double frameSeconds, FrameResult& r);
    void AddToWindow(double t);
    void RecomputeBaseline();

    std::unique_ptr<std::array<double, BASELINE_WINDOW>> _window;
    // Sorting space allocated once in the constructor, which lets the median be computed for each
    // sample without a new allocation.
    std::unique_ptr<std::array<double, BASELINE_WINDOW>> _scratch;
    std::array<bool, 3> _bucketReported{};
    int _count = 0;
    // Next slot to write; once the window is full it is also the oldest sample.
    int _head = 0;
    int _warmupRemaining = 0;
    int _freezeReportCount = 0;
    double _baseline = 0;
    // Sum of the valid frame times since the session reset, not wall-clock time.
    double _elapsed = 0;
    double _lastHitchElapsed = 0;
    bool _isStable = true;
};

// Static front over one shared detector and one set of session totals; the figures can be read
// before Init and are then zero.
class FPSTracker {
public:
    static constexpr const char* AVERAGE_FPS_KEY = "DEZ.Performance.AverageFPS";
    static constexpr const char* SPIKE_COUNT_KEY = "DEZ.Performance.SpikeCount";
    static constexpr const char* UNSTABLE_DURATION_KEY = "DEZ.Performance.TotalUnstableDuration";

    class FrameFreezeException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    static void Init();
    static double AverageFPS();
    static double TotalUnstableDuration();
    static int SpikeCount();
    static void AddStabilityChangedListener(Listener<bool> listener);
    static void RemoveStabilityChangedListener(const Listener<bool>& listener);
    static std::string GetServiceLog();

    static void CountFPS(float deltaTime);
    static void ReportFreeze(double seconds, double baseline, int bucket);
    static void OnNewSession();
    static void SaveData();
    // Restores what SaveData stored, with 0 for missing keys.
    static void LoadData();
    static void ResetData();

    static void Reset();   // tests

private:
    static void OnPause(bool paused);
};

}  // namespace Quenor::Ostrel
