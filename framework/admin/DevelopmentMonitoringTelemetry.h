// The performance monitor's data side. While at least one monitor panel shows, the coordinator keeps
// one telemetry source, which samples frame timing and draw calls from the engine's counters, the
// process's CPU utilisation, the battery level, status and discharge rate, the power draw and the
// temperature. The last panel to close releases everything. Nothing is stored or sent.
//
// The engine's readings sit behind DevelopmentMonitoringEngine, real on the desktop (the frame loop's
// work time, the renderer's draw calls, SDL's display mode and power info) and replaced by tests.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "framework/core/PlatformServices.h"

namespace Quenor::Ostrel {

// The running platform, shown by its name.
enum class RuntimePlatform { Linux = 0, Android = 1, IPhonePlayer = 2 };
const char* RuntimePlatformName(RuntimePlatform platform);   // "Linux", "Android", "iOS"

enum class BatteryStatus { Unknown = 0, Charging = 1, Discharging = 2, NotCharging = 3, Full = 4 };
const char* BatteryStatusName(BatteryStatus status);

struct DevelopmentMonitoringBatterySnapshot {
    bool IsAvailable = false;
    float LevelPercent = 0;
    const char* StatusText = "Unknown";   // a static name: the record stays fixed-size
    bool HasDischargeRate = false;
    float DischargeRatePerHour = 0;
};

struct DevelopmentMonitoringEnvironmentSnapshot {
    DevelopmentMonitoringBatterySnapshot Battery;
    DevelopmentMonitoringPowerSnapshot Power;
    DevelopmentMonitoringThermalSnapshot Thermal;
};

struct DevelopmentMonitoringFrameTelemetrySnapshot {
    float TargetFrameRate = 0;
    float FrameBudgetMs = 0;
    float CpuFrameMs = 0;
    float GpuFrameMs = 0;
    bool HasDrawCalls = false;
    std::int64_t DrawCalls = 0;
};

struct DevelopmentMonitoringTelemetrySnapshot {
    RuntimePlatform Platform = RuntimePlatform::Linux;
    bool IsEditor = false;
    float TargetFrameRate = 0;
    float FrameBudgetMs = 0;
    float CpuFrameMs = 0;   // ≤ 0: no reading
    float GpuFrameMs = 0;   // ≤ 0: no reading
    bool HasDrawCalls = false;
    std::int64_t DrawCalls = 0;
    bool HasCpuUtilization = false;
    float CpuUtilizationPercent = 0;
    DevelopmentMonitoringEnvironmentSnapshot Environment;
};

// One entry of the engine's recent frame timings, in ms.
struct EngineFrameTiming {
    double cpuFrameTime = 0;
    double gpuFrameTime = 0;
};

enum class EngineCounter { MainThreadFrameTime, GpuFrameTime, DrawCalls };

// The engine's counters and facts the monitor reads.
class DevelopmentMonitoringEngine {
public:
    virtual ~DevelopmentMonitoringEngine() = default;
    // Whether the counter can be recorded here; a recorder of a missing one stays invalid.
    virtual bool HasCounter(EngineCounter counter) = 0;
    // The counter's sum over the frame that just ended (times in ns); false when that frame gave none.
    virtual bool ReadLastFrame(EngineCounter counter, double& value) = 0;
    virtual long long FrameCount() = 0;
    virtual float UnscaledDeltaTime() = 0;
    // Takes this frame's timings for a later GetLatestFrameTimings.
    virtual void CaptureFrameTimings() = 0;
    // Fills up to `count` entries, oldest first; answers how many.
    virtual int GetLatestFrameTimings(EngineFrameTiming* out, int count) = 0;
    virtual int TargetFrameRate() = 0;
    // The display's refresh rate as a ratio; false when unknown.
    virtual bool RefreshRate(unsigned& numerator, unsigned& denominator) = 0;
    // 0 to 1; negative when the device has no battery reading.
    virtual float BatteryLevel() = 0;
    virtual BatteryStatus GetBatteryStatus() = 0;
    virtual RuntimePlatform Platform() = 0;
    virtual bool IsEditor() = 0;

    // The process's engine (the desktop's unless one was installed).
    static DevelopmentMonitoringEngine& Current();
    // Installs one (null: back to the desktop's).
    static void Use(std::shared_ptr<DevelopmentMonitoringEngine> engine);
};

// Keeps the last RecorderCapacity per-frame values of one engine counter, fed at the start of each frame.
class ProfilerCounterRecorder {
public:
    static constexpr int Capacity = 15;
    ProfilerCounterRecorder() = default;
    ProfilerCounterRecorder(const ProfilerCounterRecorder&) = delete;
    ProfilerCounterRecorder& operator=(const ProfilerCounterRecorder&) = delete;
    ~ProfilerCounterRecorder() { Dispose(); }

    // Starts recording; stays invalid when the engine lacks the counter.
    void Start(EngineCounter counter);
    void Dispose();
    bool Valid() const { return _hook != 0; }
    int Count() const { return _count; }
    double Mean() const;

private:
    void Sample();
    EngineCounter _counter = EngineCounter::MainThreadFrameTime;
    std::array<double, Capacity> _values{};
    int _next = 0, _count = 0;
    int _hook = 0;
};

class DevelopmentMonitoringFrameTelemetrySampler {
public:
    static constexpr int FrameTimingCount = 4;
    static constexpr int RecorderCapacity = ProfilerCounterRecorder::Capacity;

    DevelopmentMonitoringFrameTelemetrySnapshot Capture();
    void EnsureRecorders();
    void DisposeRecorders();
    void Reset();
    void Dispose() { DisposeRecorders(); }

    static bool TryGetRecorderAverage(const ProfilerCounterRecorder& recorder, float& average);
    static float GetRecorderAverageMilliseconds(const ProfilerCounterRecorder& recorder);
    static float GetTargetFrameRate();

private:
    static void StartRecorder(ProfilerCounterRecorder& recorder, EngineCounter counter);
    std::array<EngineFrameTiming, FrameTimingCount> _frameTimings{};
    ProfilerCounterRecorder _cpuRecorder, _gpuRecorder, _drawCallsRecorder;
};

class DevelopmentMonitoringBatteryTelemetry {
public:
    DevelopmentMonitoringBatteryTelemetry();
    DevelopmentMonitoringBatterySnapshot CaptureBatterySnapshot() const;
    void UpdateDischargeRate();
    void Reset();
    void RefreshEnvironmentSnapshots();
    DevelopmentMonitoringPowerSnapshot CapturePowerSnapshot();
    DevelopmentMonitoringThermalSnapshot CaptureThermalSnapshot();
    void Dispose();

private:
    float _lastBatteryLevel = -1;
    double _lastBatterySampleTime = -1;
    float _batteryDischargeRatePerHour = 0;
    bool _hasBatteryDischargeRate = false;
    std::shared_ptr<BaseBatteryTelemetryProvider> _platformProvider;
};

class DevelopmentMonitoringCpuTelemetry {
public:
    DevelopmentMonitoringCpuTelemetry();
    bool TryGetCpuUtilization(float& cpuPercent);
    void Reset();
    void Dispose();

private:
    std::shared_ptr<BaseCpuUtilizationProvider> _provider;
};

class DevelopmentMonitoringTelemetrySource {
public:
    DevelopmentMonitoringTelemetrySource();
    ~DevelopmentMonitoringTelemetrySource() { Dispose(); }
    DevelopmentMonitoringTelemetrySnapshot CaptureSnapshot(bool refreshEnvironment);
    DevelopmentMonitoringEnvironmentSnapshot CaptureEnvironmentSnapshot();
    void Reset();
    void Dispose();

private:
    DevelopmentMonitoringFrameTelemetrySampler _frameSampler;
    DevelopmentMonitoringBatteryTelemetry _batteryTelemetry;
    DevelopmentMonitoringCpuTelemetry _cpuTelemetry;
    DevelopmentMonitoringEnvironmentSnapshot _cachedEnvironmentSnapshot;
    bool _disposed = false;
};

// Process-wide: shared by the monitor tab's panel and the pinned overlay.
class DevelopmentMonitoringTelemetryCoordinator {
public:
    static constexpr float RefreshInterval = 0.5f;
    static constexpr float EnvironmentRefreshInterval = 2.0f;

    static void AcquireConsumer();
    static void ReleaseConsumer();
    static void CaptureFrameTimingsForCurrentFrame();
    static DevelopmentMonitoringTelemetrySnapshot GetLatestSnapshot(int& version);
    static DevelopmentMonitoringTelemetrySnapshot CaptureImmediateSnapshot();

    static int ConsumerCount();
    static bool HasSource();
    // Drops the source and the counters without asking (tests).
    static void Reset();
};

}  // namespace Quenor::Ostrel
