/*
 * Measures frame times and turns them into session figures, stability notices and freeze reports.
 * CountFPS passes a frame time to the detector, whose Push classifies it against the median of
 * recent frames; the tracker then updates its totals and acts on the returned flags. The detector
 * keeps only timing state, while the totals live in the static State beside it. Init must create
 * the detector before frames can count. Pausing saves the figures to PlayerPrefs, and a later Init
 * in the same session loads them back.
 */
#include "framework/analytics/FPSTracker.h"

#include <algorithm>
#include <optional>

#include "engine/core/FrameLoop.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "framework/analytics/Analytics.h"
#include "framework/core/AppPauseTracker.h"
#include "framework/core/Log.h"
#include "framework/core/PeriodicUpdater.h"
#include "framework/user/SessionTracker.h"

namespace Quenor::Ostrel {

// --- detector ---

HitchDetector::HitchDetector()
    : _window(std::make_unique<std::array<double, BASELINE_WINDOW>>()), _scratch(std::make_unique<std::array<double, BASELINE_WINDOW>>()) {}

// The tests run in a fixed order: invalid, warming up, baseline still filling, freeze, hitch,
// normal. The early returns mean that an unstable detector can regain stability only on a normal
// frame judged against a full enough baseline.
HitchDetector::FrameResult HitchDetector::Push(double frameSeconds) {
    FrameResult r;
    r.IsStable = _isStable;
    r.FrameSeconds = frameSeconds;
    // Written as a negated comparison so that NaN is caught along with zero and negative times.
    // Such a frame also discards the baseline, because the frames around it may not be comparable.
    if (!(frameSeconds > 0) || frameSeconds > MAX_VALID_FRAME) {
        BeginWarmup();
        r.Class = FrameClass::Ignored;
        return r;
    }
    // Warm-up frames advance this clock too, so they count towards the recovery time although they
    // are not classified.
    _elapsed += frameSeconds;
    if (_warmupRemaining > 0) {
        --_warmupRemaining;
        r.Class = FrameClass::Ignored;
        return r;
    }
    // Until 30 samples exist there is no median worth comparing with, so any frame under one
    // second is taken as normal. Longer ones are kept out, or they would distort the first
    // baseline.
    if (_count < MIN_BASELINE_SAMPLES) {
        if (frameSeconds < FREEZE_SECONDS) AddToWindow(frameSeconds);
        else r.Class = FrameClass::Ignored;
        return r;
    }
    // Tested before the hitch rule, which a frame this long could also satisfy. Neither freezes
    // nor hitches enter the window, so a run of slow frames cannot raise the median that exposes
    // them.
    if (frameSeconds >= FREEZE_SECONDS) {
        MarkHitch(r);
        r.Class = FrameClass::Freeze;
        DecideFreezeReport(frameSeconds, r);
        return r;
    }
    // Both limits must be reached. With a 16 ms baseline the ratio gives 40 ms, so the 50 ms floor
    // decides; with a 40 ms baseline the ratio decides, at 100 ms.
    if (frameSeconds >= HITCH_FLOOR && frameSeconds >= HITCH_RATIO * _baseline) {
        MarkHitch(r);
        r.Class = FrameClass::Hitch;
        return r;
    }
    AddToWindow(frameSeconds);
    // A hitch that ends at 10.0 s on the clock is followed by recovery on the first normal frame
    // at 11.0 s or later.
    if (!_isStable && _elapsed - _lastHitchElapsed >= STABLE_RECOVERY) {
        _isStable = true;
        r.StabilityChanged = true;
    }
    r.IsStable = _isStable;
    return r;
}

void HitchDetector::MarkHitch(FrameResult& r) {
    // The clock already includes the slow frame, so recovery is timed from its end.
    _lastHitchElapsed = _elapsed;
    // The change is flagged only on the first hitch of an unstable spell; further ones just push
    // the recovery back.
    if (_isStable) {
        _isStable = false;
        r.StabilityChanged = true;
    }
    r.IsStable = false;
}

// Each duration range is reported at most once per session. After a 3 s freeze (bucket 1) another
// of 4 s is not reported, but one of 6 s (bucket 2) still is.
void HitchDetector::DecideFreezeReport(double frameSeconds, FrameResult& r) {
    int bucket = frameSeconds < 2.0 ? 0 : (frameSeconds < 5.0 ? 1 : 2);
    r.FreezeBucketIndex = bucket;
    if (_freezeReportCount < MAX_FREEZE_REPORTS && !_bucketReported[static_cast<std::size_t>(bucket)]) {
        _bucketReported[static_cast<std::size_t>(bucket)] = true;
        ++_freezeReportCount;
        r.ShouldReportFreeze = true;
    }
}

std::string HitchDetector::BucketLabel(int bucket) {
    if (bucket == 0) return "1-2s";
    if (bucket == 1) return "2-5s";
    return "5s+";
}

void HitchDetector::AddToWindow(double t) {
    (*_window)[static_cast<std::size_t>(_head)] = t;
    if (_count < BASELINE_WINDOW) ++_count;
    _head = (_head + 1) % BASELINE_WINDOW;
    RecomputeBaseline();
}

// The median of the samples held. Four samples of 10, 12, 16 and 20 ms give (12 + 16) / 2 = 14 ms.
void HitchDetector::RecomputeBaseline() {
    if (_count == 0) {
        _baseline = 0;
        return;
    }
    auto begin = _scratch->begin();
    // Sorting a copy keeps the ring in arrival order, so the next write still replaces the oldest
    // sample. The first _count slots are the valid ones, since filling starts at slot 0.
    std::copy(_window->begin(), _window->begin() + _count, begin);
    std::sort(begin, begin + _count);
    if (_count % 2 == 1) _baseline = begin[_count / 2];
    else _baseline = (begin[_count / 2 - 1] + begin[_count / 2]) / 2.0;
}

// Count and head are cleared together because RecomputeBaseline reads from slot 0. Stability, the
// clock and the freeze reports survive: a pause or scene load does not start a new session.
void HitchDetector::BeginWarmup() {
    _baseline = 0;
    _count = 0;
    _head = 0;
    _warmupRemaining = WARMUP_FRAMES;
}

void HitchDetector::ResetSession() {
    BeginWarmup();
    _freezeReportCount = 0;
    _elapsed = 0;
    // Must go back to 0 along with the clock; an old, larger value would make the difference
    // negative and delay recovery.
    _lastHitchElapsed = 0;
    _isStable = true;
    _bucketReported = {};
}

// --- tracker ---

namespace {

struct State {
    ListenerDelegate<bool> onStabilityChanged;
    std::unique_ptr<HitchDetector> detector;
    int spikeCount = 0;
    double averageFPS = 0;
    double totalUnstableDuration = 0;
    double totalFrames = 0;
    double totalTime = 0;
    int sceneListener = -1;
};

State& S() {
    static State s;
    return s;
}

// Truncates towards zero: 0.0167 s becomes 16.
long long Millis(double seconds) { return static_cast<long long>(seconds * 1000.0); }

}  // namespace

void FPSTracker::Init() {
    auto& s = S();
    s.detector = std::make_unique<HitchDetector>();
    if (SessionTracker::IsNewSession()) ResetData();
    else LoadData();
    s.detector->BeginWarmup();
    PeriodicUpdater::AddPeriodicUpdateListener(Listener<float>(&CountFPS, "CountFPS"), 0, false);
    AppPauseTracker::AddPersistentPauseStateChangedListener(Listener<bool>(&OnPause, "OnPause"));
    SessionTracker::AddSessionStartListener(Listener<>(&OnNewSession, "OnNewSession"));
    // A handle of zero or more means the listener is registered, so a repeated Init does not add
    // it twice.
    if (s.sceneListener < 0)
        s.sceneListener = Engine::SceneManager::AddSceneLoadedListener([](const std::string&, int) {
            // Looks the detector up at call time, since Init can replace it and Reset can drop it.
            if (S().detector) S().detector->BeginWarmup();
        });
}

void FPSTracker::OnPause(bool paused) {
    if (paused) SaveData();
    else if (S().detector) S().detector->BeginWarmup();
}

void FPSTracker::CountFPS(float deltaTime) {
    auto& s = S();
    if (!s.detector) return;
    if (Engine::SceneManager::ActiveScene().BuildIndex() == 0) return;   // the first scene is never measured
    if (Engine::FrameLoop::Instance().FrameFollowsWait()) return;        // its time is the idle wait, not work
    HitchDetector::FrameResult r = s.detector->Push(deltaTime);
    // Ignored frames touch neither the average nor the spike figures.
    if (r.Class == HitchDetector::FrameClass::Ignored) return;
    s.totalFrames += 1;
    s.totalTime += r.FrameSeconds;
    s.averageFPS = s.totalTime > 0 ? s.totalFrames / s.totalTime : 0;
    if (r.Class == HitchDetector::FrameClass::Hitch || r.Class == HitchDetector::FrameClass::Freeze) {
        ++s.spikeCount;
        // Sums the slow frames' own durations, not the time spent in the unstable state.
        s.totalUnstableDuration += r.FrameSeconds;
        Log::Info("LCYCLE", "FPS hitch: " + std::to_string(Millis(r.FrameSeconds)) + "ms (baseline " +
                                std::to_string(Millis(s.detector->Baseline())) + "ms)");
    }
    if (r.StabilityChanged) ListenerControlExtensions::SafeInvoke(s.onStabilityChanged, r.IsStable);
    if (r.ShouldReportFreeze) ReportFreeze(r.FrameSeconds, s.detector->Baseline(), r.FreezeBucketIndex);
}

void FPSTracker::ReportFreeze(double seconds, double baseline, int bucket) {
    Analytics::CrashlyticsLog("Frame freeze " + std::to_string(Millis(seconds)) + "ms (baseline " + std::to_string(Millis(baseline)) +
                              "ms, avgFps " + std::to_string(static_cast<long long>(S().averageFPS)) + ", scene " +
                              Engine::SceneManager::ActiveScene().Name() + ")");
    // Thrown and caught on the spot because std::current_exception returns something only while an
    // exception is being handled. The message holds just the range label; the exact figures are in
    // the log line written before it.
    try {
        throw FrameFreezeException("Frame freeze: " + HitchDetector::BucketLabel(bucket));
    } catch (const FrameFreezeException&) {
        Analytics::LogException(std::current_exception());
    }
}

void FPSTracker::OnNewSession() {
    Engine::PlayerPrefs::DeleteKey(AVERAGE_FPS_KEY);
    Engine::PlayerPrefs::DeleteKey(SPIKE_COUNT_KEY);
    Engine::PlayerPrefs::DeleteKey(UNSTABLE_DURATION_KEY);
    if (S().detector) S().detector->ResetSession();
    auto& s = S();
    s.spikeCount = 0;
    s.averageFPS = s.totalUnstableDuration = s.totalFrames = s.totalTime = 0;
}

void FPSTracker::SaveData() {
    Engine::PlayerPrefs::SetFloat(AVERAGE_FPS_KEY, static_cast<float>(S().averageFPS));
    Engine::PlayerPrefs::SetInt(SPIKE_COUNT_KEY, S().spikeCount);
    Engine::PlayerPrefs::SetFloat(UNSTABLE_DURATION_KEY, static_cast<float>(S().totalUnstableDuration));
}

void FPSTracker::LoadData() {
    auto& s = S();
    s.averageFPS = Engine::PlayerPrefs::GetFloat(AVERAGE_FPS_KEY, 0);
    s.totalUnstableDuration = Engine::PlayerPrefs::GetFloat(UNSTABLE_DURATION_KEY, 0);
    s.spikeCount = Engine::PlayerPrefs::GetInt(SPIKE_COUNT_KEY, 0);
    // Only the average was saved, so the totals are rebuilt as one second at that rate: 60 fps
    // becomes 60 frames in 1 s. Dividing gives the same average again, but the earlier play now
    // weighs only one second against new frames.
    s.totalFrames = s.averageFPS;
    s.totalTime = s.averageFPS > 0 ? 1 : 0;
}

// Clears the stored and live figures but not the detector, which Init has just created when it
// calls this.
void FPSTracker::ResetData() {
    Engine::PlayerPrefs::DeleteKey(AVERAGE_FPS_KEY);
    Engine::PlayerPrefs::DeleteKey(SPIKE_COUNT_KEY);
    Engine::PlayerPrefs::DeleteKey(UNSTABLE_DURATION_KEY);
    auto& s = S();
    s.spikeCount = 0;
    s.averageFPS = s.totalUnstableDuration = s.totalFrames = s.totalTime = 0;
}

double FPSTracker::AverageFPS() { return S().averageFPS; }
double FPSTracker::TotalUnstableDuration() { return S().totalUnstableDuration; }
int FPSTracker::SpikeCount() { return S().spikeCount; }
void FPSTracker::AddStabilityChangedListener(Listener<bool> listener) { S().onStabilityChanged.Add(std::move(listener)); }
void FPSTracker::RemoveStabilityChangedListener(const Listener<bool>& listener) { S().onStabilityChanged.Remove(listener); }

std::string FPSTracker::GetServiceLog() {
    auto& s = S();
    // Without a detector, before Init or after Reset, the log shows a baseline of 0 and a stable
    // state.
    double baseline = s.detector ? s.detector->Baseline() : 0;
    bool stable = s.detector ? s.detector->IsStable() : true;
    return "average fps: " + InvariantText(s.averageFPS) + "\nspike count: " + std::to_string(s.spikeCount) +
           "\ntotal unstable duration: " + InvariantText(s.totalUnstableDuration) + "\nbaseline ms: " +
           std::to_string(Millis(baseline)) + "\nis stable: " + (stable ? "True" : "False");
}

void FPSTracker::Reset() {
    // The handle is lost when the state is replaced, so the listener has to be removed first.
    if (S().sceneListener >= 0) Engine::SceneManager::RemoveListener(S().sceneListener);
    S() = State{};
}

}  // namespace Quenor::Ostrel
