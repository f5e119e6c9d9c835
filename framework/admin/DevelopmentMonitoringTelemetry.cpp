/*
 * Gathers performance, battery, power and thermal readings and shares them between all consumers.
 * Recorders hook into the start of each frame and store the previous frame's reading in a ring; at
 * a fixed interval the coordinator asks its one source for a snapshot, which averages those rings
 * and adds the environment and CPU utilization. Engine values come through a replaceable engine
 * object, with a desktop one created on demand. Consumers must pair AcquireConsumer with
 * ReleaseConsumer, because the source and its frame hooks exist only between the first acquire and
 * the last release. None of the shared state is locked.
 */
#include "framework/admin/DevelopmentMonitoringTelemetry.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "framework/core/ReflectionHelper.h"

namespace Quenor::Ostrel {

// Linux and any value outside the enum both reach the final return.
const char* RuntimePlatformName(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::Android: return "Android";
        case RuntimePlatform::IPhonePlayer: return "iOS";
        case RuntimePlatform::Linux: break;
    }
    return "Linux";
}

// Returns string literals, so the battery snapshot can carry the bare pointer and be copied
// freely.
const char* BatteryStatusName(BatteryStatus status) {
    switch (status) {
        case BatteryStatus::Charging: return "Charging";
        case BatteryStatus::Discharging: return "Discharging";
        case BatteryStatus::NotCharging: return "NotCharging";
        case BatteryStatus::Full: return "Full";
        case BatteryStatus::Unknown: break;
    }
    return "Unknown";
}

namespace {

// The desktop's readings: the frame loop's work time, the renderer's draw calls of each drawn frame,
// SDL's display mode and power info. The GL ES renderer does not time the GPU: no GPU counter.
class DesktopMonitoringEngine final : public DevelopmentMonitoringEngine {
public:
    // For a counter refused here, the recorder adds no frame hook and collects no samples.
    bool HasCounter(EngineCounter counter) override { return counter != EngineCounter::GpuFrameTime; }

    bool ReadLastFrame(EngineCounter counter, double& value) override {
        if (counter == EngineCounter::MainThreadFrameTime) {
            // Given in nanoseconds, which GetRecorderAverageMilliseconds converts back: 0.008 s
            // becomes 8,000,000 and later 8 ms. A time of 0 is reported as no reading.
            value = Engine::FrameLoop::Instance().LastFrameWorkSeconds() * 1e9;
            return value > 0;
        }
        if (counter != EngineCounter::DrawCalls) return false;
        auto* backend = dynamic_cast<Engine::RenderBackend*>(&Engine::FrameLoop::Instance().Backend());
        Engine::Renderer* renderer = backend ? backend->GetRenderer() : nullptr;
        if (!renderer) return false;
        // A frame the backend skipped as unchanged drew nothing new: it gives no value.
        const long long drawn = backend->DrawnFrames(), total = renderer->TotalDrawCalls();
        // The renderer only keeps a running total, so the value is a difference: 1000 before and
        // 1120 now give 120. The first read has no earlier total and only sets the base, and a
        // total that went down yields no value. Every read moves the base, so a second read in the
        // same frame finds nothing fresh.
        const bool fresh = drawn != _lastDrawnFrames && total >= _lastTotalDrawCalls && _lastDrawnFrames >= 0;
        value = static_cast<double>(total - _lastTotalDrawCalls);
        _lastDrawnFrames = drawn;
        _lastTotalDrawCalls = total;
        return fresh;
    }

    long long FrameCount() override { return Engine::Time::FrameCount(); }
    float UnscaledDeltaTime() override { return Engine::Time::UnscaledDeltaTime(); }

    void CaptureFrameTimings() override { _captured = Engine::FrameLoop::Instance().LastFrameWorkSeconds() * 1000.0; }
    int GetLatestFrameTimings(EngineFrameTiming* out, int count) override {
        // Returning 0 before the first capture sends the sampler on to its next fallback.
        if (count < 1 || _captured <= 0) return 0;
        out[0] = {_captured, 0};
        return 1;
    }

    int TargetFrameRate() override { return Engine::Application::TargetFrameRate(); }

    bool RefreshRate(unsigned& numerator, unsigned& denominator) override {
        // SDL can answer display queries only once its video subsystem is up. A refresh rate of 0
        // is SDL's way of saying unspecified, so it counts as a failure too.
        if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
        SDL_DisplayMode mode{};
        if (SDL_GetCurrentDisplayMode(0, &mode) != 0 || mode.refresh_rate <= 0) return false;
        numerator = static_cast<unsigned>(mode.refresh_rate);
        denominator = 1;
        return true;
    }

    // A fraction from 0 to 1, so 57 percent gives 0.57. The callers take any negative value as no
    // battery.
    float BatteryLevel() override {
        int percent = -1;
        const SDL_PowerState state = SDL_GetPowerInfo(nullptr, &percent);
        if (state == SDL_POWERSTATE_UNKNOWN || state == SDL_POWERSTATE_NO_BATTERY || percent < 0) return -1;
        return static_cast<float>(percent) / 100.0f;
    }

    BatteryStatus GetBatteryStatus() override {
        switch (SDL_GetPowerInfo(nullptr, nullptr)) {
            case SDL_POWERSTATE_ON_BATTERY: return BatteryStatus::Discharging;
            case SDL_POWERSTATE_CHARGING: return BatteryStatus::Charging;
            case SDL_POWERSTATE_CHARGED: return BatteryStatus::Full;
            // Covers both an unknown state and a machine without a battery.
            default: return BatteryStatus::Unknown;
        }
    }

    RuntimePlatform Platform() override {
        const std::string name = Engine::Application::Platform();
        if (name == "Android") return RuntimePlatform::Android;
        if (name == "iOS") return RuntimePlatform::IPhonePlayer;
        return RuntimePlatform::Linux;
    }

    bool IsEditor() override { return Engine::Application::IsEditor(); }

private:
    // -1 means that no draw call total has been taken as a base yet.
    long long _lastDrawnFrames = -1;
    long long _lastTotalDrawCalls = 0;
    double _captured = 0;
};

// A function-local static is created on first use, so it does not depend on the initialisation
// order of other globals. Returning a reference lets Use replace the pointer.
std::shared_ptr<DevelopmentMonitoringEngine>& InstalledEngine() {
    static std::shared_ptr<DevelopmentMonitoringEngine> engine;
    return engine;
}

DevelopmentMonitoringEngine& Counters() { return DevelopmentMonitoringEngine::Current(); }

}  // namespace

// Creates the desktop engine when none is installed, so passing null to Use brings it back on the
// next call. The reference may dangle after a later Use; fetch it anew instead of storing it.
DevelopmentMonitoringEngine& DevelopmentMonitoringEngine::Current() {
    auto& engine = InstalledEngine();
    if (!engine) engine = std::make_shared<DesktopMonitoringEngine>();
    return *engine;
}

void DevelopmentMonitoringEngine::Use(std::shared_ptr<DevelopmentMonitoringEngine> engine) { InstalledEngine() = std::move(engine); }

// --- Recorder ---

void ProfilerCounterRecorder::Start(EngineCounter counter) {
    Dispose();
    _counter = counter;
    _next = _count = 0;
    if (!Counters().HasCounter(counter)) return;
    // First in the frame: the frame before has ended, its sums are complete.
    _hook = Engine::FrameLoop::Instance().AddHook(Engine::FramePhase::Input, std::numeric_limits<int>::min(), [this] { Sample(); });
}

// Can be called repeatedly: a hook of 0 means none is registered. The samples go as well, so a
// later Start does not average old frames.
void ProfilerCounterRecorder::Dispose() {
    if (_hook) Engine::FrameLoop::Instance().RemoveHook(_hook);
    _hook = 0;
    _next = _count = 0;
}

void ProfilerCounterRecorder::Sample() {
    double value = 0;
    // A frame without a reading adds nothing, so the mean covers frames that gave a value instead
    // of being pulled down by zeros.
    if (!Counters().ReadLastFrame(_counter, value)) return;
    _values[static_cast<std::size_t>(_next)] = value;
    // Once the ring is full, _next points at the oldest sample, which the next reading overwrites,
    // while _count stays at Capacity.
    _next = (_next + 1) % Capacity;
    _count = std::min(_count + 1, Capacity);
}

// Filling begins at index 0, so the first _count slots are the valid ones both before and after
// the ring wraps. Their order does not matter for a mean, and an empty ring gives 0.
double ProfilerCounterRecorder::Mean() const {
    double sum = 0;
    for (int i = 0; i < _count; ++i) sum += _values[static_cast<std::size_t>(i)];
    return _count > 0 ? sum / _count : 0;
}

// --- Frame sampler ---

void DevelopmentMonitoringFrameTelemetrySampler::StartRecorder(ProfilerCounterRecorder& recorder, EngineCounter counter) {
    try {
        recorder.Start(counter);
    } catch (...) {
        recorder.Dispose();   // a counter that cannot start stays invalid, without a message
    }
}

// Runs on every capture, so a recorder that could not start earlier gets another try, while a
// running one keeps its samples.
void DevelopmentMonitoringFrameTelemetrySampler::EnsureRecorders() {
    if (!_cpuRecorder.Valid()) StartRecorder(_cpuRecorder, EngineCounter::MainThreadFrameTime);
    if (!_gpuRecorder.Valid()) StartRecorder(_gpuRecorder, EngineCounter::GpuFrameTime);
    if (!_drawCallsRecorder.Valid()) StartRecorder(_drawCallsRecorder, EngineCounter::DrawCalls);
}

void DevelopmentMonitoringFrameTelemetrySampler::DisposeRecorders() {
    _cpuRecorder.Dispose();
    _gpuRecorder.Dispose();
    _drawCallsRecorder.Dispose();
}

// Discards the collected samples. Until the next frames are sampled, Capture works from its
// fallbacks.
void DevelopmentMonitoringFrameTelemetrySampler::Reset() {
    DisposeRecorders();
    EnsureRecorders();
}

bool DevelopmentMonitoringFrameTelemetrySampler::TryGetRecorderAverage(const ProfilerCounterRecorder& recorder, float& average) {
    average = 0;
    // Separates "no samples" from a true average of 0, which matters for draw calls, where 0 is a
    // legitimate count.
    if (!recorder.Valid() || recorder.Count() < 1) return false;
    average = static_cast<float>(recorder.Mean());
    return true;
}

float DevelopmentMonitoringFrameTelemetrySampler::GetRecorderAverageMilliseconds(const ProfilerCounterRecorder& recorder) {
    float average = 0;
    // Converts nanoseconds to milliseconds; 0 means unavailable and makes Capture try its
    // fallbacks.
    return TryGetRecorderAverage(recorder, average) ? average * 0.000001f : 0;
}

// An explicit target wins, then the display's refresh rate, then 60. The result is above 0 on each
// path, which Capture relies on when it divides by it.
float DevelopmentMonitoringFrameTelemetrySampler::GetTargetFrameRate() {
    auto& engine = Counters();
    if (const int target = engine.TargetFrameRate(); target > 0) return static_cast<float>(target);
    unsigned numerator = 0, denominator = 0;
    if (engine.RefreshRate(numerator, denominator) && denominator > 0) {
        const double rate = static_cast<double>(numerator) / denominator;
        if (rate > 0) return static_cast<float>(rate);
    }
    return 60;
}

// CPU time falls back from the recorder's mean to the latest frame timing and then to the unscaled
// frame delta. GPU time has no third step and may stay 0, which the panel shows as unavailable.
// The average draw count is truncated, so 120.9 becomes 120. A target of 60 gives a budget of
// about 16.67 ms.
DevelopmentMonitoringFrameTelemetrySnapshot DevelopmentMonitoringFrameTelemetrySampler::Capture() {
    EnsureRecorders();
    DevelopmentMonitoringFrameTelemetrySnapshot frame;
    frame.CpuFrameMs = GetRecorderAverageMilliseconds(_cpuRecorder);
    frame.GpuFrameMs = GetRecorderAverageMilliseconds(_gpuRecorder);
    float drawCalls = 0;
    frame.HasDrawCalls = TryGetRecorderAverage(_drawCallsRecorder, drawCalls);
    frame.DrawCalls = static_cast<std::int64_t>(drawCalls);
    auto& engine = Counters();
    if (frame.CpuFrameMs <= 0 || frame.GpuFrameMs <= 0) {
        const int n = engine.GetLatestFrameTimings(_frameTimings.data(), FrameTimingCount);
        if (n > 0) {
            // The last filled entry is taken as the latest. The returned count is limited to the
            // array's size before it is used as an index.
            const EngineFrameTiming& latest = _frameTimings[static_cast<std::size_t>(std::min(n, FrameTimingCount) - 1)];
            if (frame.CpuFrameMs <= 0) frame.CpuFrameMs = static_cast<float>(latest.cpuFrameTime);
            if (frame.GpuFrameMs <= 0) frame.GpuFrameMs = static_cast<float>(latest.gpuFrameTime);
        }
    }
    if (frame.CpuFrameMs <= 0) frame.CpuFrameMs = engine.UnscaledDeltaTime() * 1000.0f;
    frame.TargetFrameRate = GetTargetFrameRate();
    frame.FrameBudgetMs = 1000.0f / frame.TargetFrameRate;
    return frame;
}

// --- Battery ---

DevelopmentMonitoringBatteryTelemetry::DevelopmentMonitoringBatteryTelemetry()
    : _platformProvider(ReflectionHelper::GetServiceInstance<BaseBatteryTelemetryProvider>()) {}

DevelopmentMonitoringBatterySnapshot DevelopmentMonitoringBatteryTelemetry::CaptureBatterySnapshot() const {
    auto& engine = Counters();
    DevelopmentMonitoringBatterySnapshot battery;
    battery.StatusText = BatteryStatusName(engine.GetBatteryStatus());
    const float level = engine.BatteryLevel();
    // StatusText is already set at this point because the battery line prints it even when no
    // level is known.
    if (level < 0) return battery;
    battery.IsAvailable = true;
    battery.LevelPercent = level * 100.0f;
    battery.HasDischargeRate = _hasBatteryDischargeRate;
    battery.DischargeRatePerHour = _batteryDischargeRatePerHour;
    return battery;
}

namespace {
// Tolerates a relative difference of one millionth, with a tiny absolute floor for values near 0.
// Battery levels a whole percent apart are far outside it.
bool Approximately(float a, float b) {
    return std::fabs(b - a) <
           std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::min() * 8.0f);
}
}  // namespace

// Derives the drain from the time between two level changes: a fall from 0.80 to 0.79 in 360 s is
// 1 percent times 3600 / 360, which gives 10 percent per hour. The rate then stands until the next
// change, a charge or a missing level.
void DevelopmentMonitoringBatteryTelemetry::UpdateDischargeRate() {
    auto& engine = Counters();
    const float level = engine.BatteryLevel();
    const double t = Engine::Time::RealtimeSinceStartup();
    if (engine.IsEditor() || level < 0) {
        _hasBatteryDischargeRate = false;
        return;
    }
    const BatteryStatus status = engine.GetBatteryStatus();
    if (status == BatteryStatus::Charging || status == BatteryStatus::Full) {
        _hasBatteryDischargeRate = false;
        // The base follows the level while charging, so the first drop after unplugging is
        // measured from the end of the charge and not from before it.
        _lastBatteryLevel = level;
        _lastBatterySampleTime = t;
        return;
    }
    // A negative time marks a missing base; the first sample only sets one.
    if (_lastBatterySampleTime < 0) {
        _lastBatteryLevel = level;
        _lastBatterySampleTime = t;
        return;
    }
    // Returns without moving the base time. Levels change in steps, so the interval must grow
    // until the next step; resetting it here would make the drain look far too fast.
    if (Approximately(level, _lastBatteryLevel)) return;
    // The level can rise without a charging status being reported. The old rate no longer applies,
    // so measuring restarts from here.
    if (level > _lastBatteryLevel) {
        _hasBatteryDischargeRate = false;
        _lastBatteryLevel = level;
        _lastBatterySampleTime = t;
        return;
    }
    const double dt = t - _lastBatterySampleTime;
    // Prevents a division by zero, and a negative rate, when no time has passed.
    if (dt <= 0) return;
    _batteryDischargeRatePerHour = static_cast<float>((_lastBatteryLevel - level) * 100.0 * (3600.0 / dt));
    _hasBatteryDischargeRate = true;
    _lastBatteryLevel = level;
    _lastBatterySampleTime = t;
}

void DevelopmentMonitoringBatteryTelemetry::Reset() {
    _hasBatteryDischargeRate = false;
    _batteryDischargeRatePerHour = 0;
    _lastBatteryLevel = -1;
    _lastBatterySampleTime = -1;
}

void DevelopmentMonitoringBatteryTelemetry::RefreshEnvironmentSnapshots() {
    if (_platformProvider) _platformProvider->Refresh();
}

DevelopmentMonitoringPowerSnapshot DevelopmentMonitoringBatteryTelemetry::CapturePowerSnapshot() {
    // Without a platform provider, or after Dispose, a default snapshot stands in, so callers need
    // no null test.
    return _platformProvider ? _platformProvider->GetPowerSnapshot() : DevelopmentMonitoringPowerSnapshot{};
}

DevelopmentMonitoringThermalSnapshot DevelopmentMonitoringBatteryTelemetry::CaptureThermalSnapshot() {
    return _platformProvider ? _platformProvider->GetThermalSnapshot() : DevelopmentMonitoringThermalSnapshot{};
}

void DevelopmentMonitoringBatteryTelemetry::Dispose() {
    if (_platformProvider) _platformProvider->Dispose();
    _platformProvider.reset();
}

// --- CPU ---

DevelopmentMonitoringCpuTelemetry::DevelopmentMonitoringCpuTelemetry()
    : _provider(ReflectionHelper::GetServiceInstance<BaseCpuUtilizationProvider>()) {}

// The output is zeroed first, so it is defined even when there is no provider to ask.
bool DevelopmentMonitoringCpuTelemetry::TryGetCpuUtilization(float& cpuPercent) {
    cpuPercent = 0;
    return _provider && _provider->TryGetCpuUtilization(cpuPercent);
}

void DevelopmentMonitoringCpuTelemetry::Reset() {
    if (_provider) _provider->Reset();
}

void DevelopmentMonitoringCpuTelemetry::Dispose() {
    if (_provider) _provider->Dispose();
    _provider.reset();
}

// --- Source ---

DevelopmentMonitoringTelemetrySource::DevelopmentMonitoringTelemetrySource() = default;

// Power and thermal values come from the provider's current state, so RefreshEnvironmentSnapshots
// has to run before this to get new ones.
DevelopmentMonitoringEnvironmentSnapshot DevelopmentMonitoringTelemetrySource::CaptureEnvironmentSnapshot() {
    return {_batteryTelemetry.CaptureBatterySnapshot(), _batteryTelemetry.CapturePowerSnapshot(),
            _batteryTelemetry.CaptureThermalSnapshot()};
}

DevelopmentMonitoringTelemetrySnapshot DevelopmentMonitoringTelemetrySource::CaptureSnapshot(bool refreshEnvironment) {
    const DevelopmentMonitoringFrameTelemetrySnapshot frame = _frameSampler.Capture();
    // Frame data is gathered on each call, environment data only on request; otherwise the cached
    // copy is reused. The order matters: the battery snapshot copies the discharge rate and the
    // provider hands out what it refreshed, so both updates must precede the capture.
    if (refreshEnvironment) {
        _batteryTelemetry.UpdateDischargeRate();
        _batteryTelemetry.RefreshEnvironmentSnapshots();
        _cachedEnvironmentSnapshot = CaptureEnvironmentSnapshot();
    }
    auto& engine = Counters();
    DevelopmentMonitoringTelemetrySnapshot snapshot;
    snapshot.Platform = engine.Platform();
    snapshot.IsEditor = engine.IsEditor();
    snapshot.TargetFrameRate = frame.TargetFrameRate;
    snapshot.FrameBudgetMs = frame.FrameBudgetMs;
    snapshot.CpuFrameMs = frame.CpuFrameMs;
    snapshot.GpuFrameMs = frame.GpuFrameMs;
    snapshot.HasDrawCalls = frame.HasDrawCalls;
    snapshot.DrawCalls = frame.DrawCalls;
    snapshot.Environment = _cachedEnvironmentSnapshot;
    snapshot.HasCpuUtilization = _cpuTelemetry.TryGetCpuUtilization(snapshot.CpuUtilizationPercent);
    return snapshot;
}

void DevelopmentMonitoringTelemetrySource::Reset() {
    // Until a capture with refreshEnvironment set, snapshots now carry a default environment.
    _cachedEnvironmentSnapshot = {};
    _frameSampler.Reset();
    _batteryTelemetry.Reset();
    _cpuTelemetry.Reset();
}

void DevelopmentMonitoringTelemetrySource::Dispose() {
    if (_disposed) return;
    _disposed = true;
    _frameSampler.Dispose();
    _cpuTelemetry.Dispose();
    _batteryTelemetry.Dispose();
}

// --- Coordinator ---

namespace {

// The single shared state behind the static coordinator methods. The source is set while consumers
// exist; version counts the captures since the last Clear, so 0 means nothing has been captured
// yet.
struct CoordinatorState {
    std::unique_ptr<DevelopmentMonitoringTelemetrySource> source;
    DevelopmentMonitoringTelemetrySnapshot latest;
    int consumers = 0;
    int version = 0;
    long long lastCapturedFrameCount = -1;
    double nextRefreshTime = 0;
    double nextEnvironmentRefreshTime = 0;

    void Clear() {
        latest = {};
        version = 0;
        lastCapturedFrameCount = -1;
        // Times of 0 are already due, so the first GetLatestSnapshot captures at once and includes
        // the environment.
        nextRefreshTime = nextEnvironmentRefreshTime = 0;
    }
};

CoordinatorState& Coordinator() {
    static CoordinatorState state;
    return state;
}

}  // namespace

void DevelopmentMonitoringTelemetryCoordinator::AcquireConsumer() {
    auto& s = Coordinator();
    // The count rises for every caller, but only the one that finds it at 0 creates the source;
    // the others share it and its samples.
    if (s.consumers++ > 0) return;
    s.source = std::make_unique<DevelopmentMonitoringTelemetrySource>();
    s.source->Reset();
    s.Clear();
}

void DevelopmentMonitoringTelemetryCoordinator::ReleaseConsumer() {
    auto& s = Coordinator();
    // A release without a matching acquire is ignored, so the count cannot become negative and
    // block the next first acquire.
    if (s.consumers < 1) return;
    if (--s.consumers > 0) return;
    if (s.source) s.source->Dispose();
    s.source.reset();
    s.Clear();
}

void DevelopmentMonitoringTelemetryCoordinator::CaptureFrameTimingsForCurrentFrame() {
    auto& s = Coordinator();
    if (!s.source) return;
    const long long frame = Counters().FrameCount();
    // Several consumers may call this in one frame; the frame number lets only the first call
    // capture.
    if (frame == s.lastCapturedFrameCount) return;
    s.lastCapturedFrameCount = frame;
    Counters().CaptureFrameTimings();
}

DevelopmentMonitoringTelemetrySnapshot DevelopmentMonitoringTelemetryCoordinator::GetLatestSnapshot(int& version) {
    auto& s = Coordinator();
    if (s.source) {
        const double t = Engine::Time::UnscaledTime();
        if (t >= s.nextRefreshTime) {
            // The next time is counted from now, not from the missed one, so a long stall leads to
            // one capture and not to a burst. The environment has its own, separate deadline but
            // is only checked when a snapshot is due.
            s.nextRefreshTime = t + RefreshInterval;
            const bool refresh = t >= s.nextEnvironmentRefreshTime;
            if (refresh) s.nextEnvironmentRefreshTime = t + EnvironmentRefreshInterval;
            s.latest = s.source->CaptureSnapshot(refresh);
            ++s.version;
        }
    }
    version = s.version;
    return s.latest;
}

// Takes a fresh reading outside the interval with the cached environment. It neither stores the
// result nor raises the version, so other consumers do not see a new sample.
DevelopmentMonitoringTelemetrySnapshot DevelopmentMonitoringTelemetryCoordinator::CaptureImmediateSnapshot() {
    auto& s = Coordinator();
    return s.source ? s.source->CaptureSnapshot(false) : s.latest;
}

int DevelopmentMonitoringTelemetryCoordinator::ConsumerCount() { return Coordinator().consumers; }
bool DevelopmentMonitoringTelemetryCoordinator::HasSource() { return Coordinator().source != nullptr; }

// Drops the source whatever the number of consumers. Those still holding an acquire can release
// later without effect, as long as nobody has acquired again in between.
void DevelopmentMonitoringTelemetryCoordinator::Reset() {
    auto& s = Coordinator();
    s.source.reset();
    s.consumers = 0;
    s.Clear();
}

}  // namespace Quenor::Ostrel
