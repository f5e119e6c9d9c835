// The platform services' base classes and their no-op placeholders, chosen by ReflectionHelper.
//
// Most services only hold their place here; each one's own subsystem fills in its operations.
// The kernel's probes (auto-rotation, battery and CPU telemetry) are given in full; native data,
// the device classifier, the locale, the review prompt and the mail composer have headers of
// their own, included here, as have the native popup service, the bottom-area blocker, the share
// sheet, the gallery, the cross-promotion manager, the games-service sign-in and the launcher shortcuts.
#pragma once

#include <string>

#include "engine/core/TypeDeclare.h"
#include "framework/core/BaseBottomAreaBlocker.h"
#include "framework/core/BaseNativePopup.h"
#include "framework/core/BaseSharing.h"
#include "framework/core/CrossPromotion.h"
#include "framework/core/DeviceClassification.h"
#include "framework/core/GameCenter.h"
#include "framework/core/LocaleRatingMail.h"
#include "framework/core/NativeData.h"
#include "framework/core/QuickAction.h"

namespace Quenor::Ostrel {

#define OSTREL_PLATFORM_SERVICE(Name)                                                                      \
    class Base##Name {                                                                                     \
    public:                                                                                                \
        virtual ~Base##Name() = default;                                                                   \
    };                                                                                                     \
    class Name##Placeholder : public Base##Name {};                                                        \
    LEXORA_DECLARE_TYPE(Base##Name);                                                                       \
    LEXORA_DECLARE_TYPE(Name##Placeholder)

OSTREL_PLATFORM_SERVICE(CountryTierTracker);

#undef OSTREL_PLATFORM_SERVICE

class BaseAutoRotationDetector {
public:
    virtual ~BaseAutoRotationDetector() = default;
    // Whether the system setting lets the screen rotate with the device.
    virtual bool AutoRotationEnabled() const = 0;
};
class AutoRotationDetectorPlaceholder : public BaseAutoRotationDetector {
public:
    bool AutoRotationEnabled() const override { return true; }
};

enum class DevelopmentMonitoringPowerMode {
    Unavailable = 0, EditorUnavailable = 1, Charging = 2, Discharging = 3,
    LiveReading = 4, LiveReadingCharging = 5, LiveReadingDischarging = 6,
};
enum class DevelopmentMonitoringThermalMode { Unavailable = 0, EditorUnavailable = 1, DeviceTemperature = 2, IosState = 3 };

struct DevelopmentMonitoringPowerSnapshot {
    DevelopmentMonitoringPowerMode Mode = DevelopmentMonitoringPowerMode::Unavailable;
    float Watts = 0;
    bool HasCurrentMilliAmps = false;
    float CurrentMilliAmps = 0;
};
struct DevelopmentMonitoringThermalSnapshot {
    DevelopmentMonitoringThermalMode Mode = DevelopmentMonitoringThermalMode::Unavailable;
    float CpuTemperatureCelsius = 0;
    float GpuTemperatureCelsius = 0;
    int IosThermalState = 0;
    bool IsLowPowerModeEnabled = false;
};

class BaseBatteryTelemetryProvider {
public:
    virtual ~BaseBatteryTelemetryProvider() = default;
    virtual void Refresh() = 0;
    virtual DevelopmentMonitoringPowerSnapshot GetPowerSnapshot() = 0;
    virtual DevelopmentMonitoringThermalSnapshot GetThermalSnapshot() = 0;
    virtual void Dispose() {}
};
class BatteryTelemetryProviderPlaceholder : public BaseBatteryTelemetryProvider {
public:
    void Refresh() override {}
    DevelopmentMonitoringPowerSnapshot GetPowerSnapshot() override;
    DevelopmentMonitoringThermalSnapshot GetThermalSnapshot() override;
};

class BaseCpuUtilizationProvider {
public:
    virtual ~BaseCpuUtilizationProvider() = default;
    // Starts a new measuring interval.
    virtual void Reset() = 0;
    // Whether a value is available; `percent` is set either way.
    virtual bool TryGetCpuUtilization(float& percent) = 0;
    virtual void Dispose() {}
};
class CpuUtilizationProviderPlaceholder : public BaseCpuUtilizationProvider {
public:
    void Reset() override {}
    bool TryGetCpuUtilization(float& percent) override {
        percent = 0;
        return false;
    }
};

LEXORA_DECLARE_TYPE(BaseAutoRotationDetector);
LEXORA_DECLARE_TYPE(AutoRotationDetectorPlaceholder);
LEXORA_DECLARE_TYPE(BaseBatteryTelemetryProvider);
LEXORA_DECLARE_TYPE(BatteryTelemetryProviderPlaceholder);
LEXORA_DECLARE_TYPE(BaseCpuUtilizationProvider);
LEXORA_DECLARE_TYPE(CpuUtilizationProviderPlaceholder);

}  // namespace Quenor::Ostrel
