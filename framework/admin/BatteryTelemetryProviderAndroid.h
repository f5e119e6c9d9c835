// The Android readings behind the performance monitor: the battery's power and temperature from the
// battery manager, the sticky battery broadcast and the kernel's power-supply files, and the
// process's CPU utilisation from two clocks of the Android runtime. Everything goes through the Java
// runtime seam; the files through PowerSupplyFiles, which tests replace.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/java/JavaRuntime.h"
#include "framework/core/PlatformServices.h"

namespace Quenor::Ostrel {

// Reads a whole text file; false when it is missing or unreadable.
class PowerSupplyFiles {
public:
    virtual ~PowerSupplyFiles() = default;
    virtual bool Read(const std::string& path, std::string& text) = 0;
    static PowerSupplyFiles& Current();
    static void Use(std::shared_ptr<PowerSupplyFiles> files);   // null: the real files
};

class BatteryTelemetryProviderAndroid : public BaseBatteryTelemetryProvider {
public:
    static constexpr int NominalLiIonVoltageMilliVolts = 3800;
    static const std::vector<std::string> BatteryCurrentNowPaths;
    static const std::vector<std::string> BatteryVoltageNowPaths;
    static const std::vector<std::string> BatteryPowerNowPaths;

    struct BatteryIntentSnapshot {
        bool HasIntent = false;
        int VoltageMillivolts = 0, Status = 0, TemperatureTenthsCelsius = 0;
    };

    void Refresh() override;
    DevelopmentMonitoringPowerSnapshot GetPowerSnapshot() override { return _cachedPowerSnapshot; }
    DevelopmentMonitoringThermalSnapshot GetThermalSnapshot() override { return _cachedThermalSnapshot; }
    void Dispose() override;

    void EnsureAndroidState();
    BatteryIntentSnapshot RegisterBatteryIntent();
    DevelopmentMonitoringPowerSnapshot CaptureAndroidPowerSnapshot(const BatteryIntentSnapshot& intent);
    static DevelopmentMonitoringThermalSnapshot CaptureAndroidThermalSnapshot(const BatteryIntentSnapshot& intent);
    static bool TryReadDirectPowerWatts(float& watts);
    static bool TryResolveCurrentMilliAmps(int currentNowValue, int currentAvgValue, float& currentMilliAmps);
    static bool TryConvertCurrentMilliAmps(int currentPropertyValue, float& currentMilliAmps);
    static float NormalizePowerWatts(float rawPowerValue);
    static float NormalizeCurrentMilliAmps(float rawCurrentValue);
    static int NormalizeVoltageMilliVolts(float rawVoltageValue);
    static DevelopmentMonitoringPowerSnapshot BuildLivePowerSnapshot(float watts, bool hasCurrentMilliAmps, float currentMilliAmps,
                                                                     bool hasChargingStatus, bool isCharging);
    template <class T>
    static bool TryReadBatteryValue(const std::vector<std::string>& candidatePaths, T& normalizedValue,
                                    const std::function<T(float)>& normalizer);

private:
    Engine::Java::JavaObject _batteryManager;
    std::optional<Engine::Java::JavaClass> _batteryManagerClass;
    int _batteryPropertyCurrentNow = 0, _batteryPropertyCurrentAvg = 0, _batteryStatusCharging = 0, _batteryStatusFull = 0;
    bool _batteryStatusConstantsInitialized = false;
    DevelopmentMonitoringPowerSnapshot _cachedPowerSnapshot;
    DevelopmentMonitoringThermalSnapshot _cachedThermalSnapshot;
};

class CpuUtilizationProviderAndroid : public BaseCpuUtilizationProvider {
public:
    // The processor cores the utilisation is shared by (the device's unless a test sets it).
    static std::function<int()> CoreCount;

    bool TryGetCpuUtilization(float& cpuPercent) override;
    void Reset() override;
    void Dispose() override;
    void RefreshCpuUtilization();
    bool EnsureState();

private:
    std::optional<Engine::Java::JavaClass> _processClass, _systemClockClass;
    long long _lastProcessCpuTimeMs = 0, _lastElapsedRealtimeMs = 0;
    bool _hasSample = false, _hasUtilization = false;
    float _cpuUtilizationPercent = 0;
};

LEXORA_DECLARE_TYPE(BatteryTelemetryProviderAndroid);
LEXORA_DECLARE_TYPE(CpuUtilizationProviderAndroid);

}  // namespace Quenor::Ostrel
