/*
 * Describes four platform services to the type registry: for each, a base class and the
 * placeholder derived from it. Every entry carries the same module name, and each placeholder also
 * names its base, so the relation stands in the registry as well as in C++.
 */
#include "framework/core/PlatformServices.h"
#include "engine/core/TypeRegistry.h"

// Type descriptions of PlatformServices.h.
namespace Quenor::Ostrel {
// The registered name has a Core segment that the C++ namespace lacks, so it is written out and
// kept in step by hand.
LEXORA_TYPE(BaseCountryTierTracker, "Quenor.Ostrel.Core.BaseCountryTierTracker") { t.Module("Quenor.Ostrel"); }
LEXORA_TYPE(CountryTierTrackerPlaceholder, "Quenor.Ostrel.Core.CountryTierTrackerPlaceholder") {
    t.Module("Quenor.Ostrel").Base<BaseCountryTierTracker>();
}
LEXORA_TYPE(BaseAutoRotationDetector, "Quenor.Ostrel.Core.BaseAutoRotationDetector") { t.Module("Quenor.Ostrel"); }
LEXORA_TYPE(AutoRotationDetectorPlaceholder, "Quenor.Ostrel.Core.AutoRotationDetectorPlaceholder") {
    t.Module("Quenor.Ostrel").Base<BaseAutoRotationDetector>();
}
LEXORA_TYPE(BaseBatteryTelemetryProvider, "Quenor.Ostrel.Core.BaseBatteryTelemetryProvider") { t.Module("Quenor.Ostrel"); }
LEXORA_TYPE(BatteryTelemetryProviderPlaceholder, "Quenor.Ostrel.Core.BatteryTelemetryProviderPlaceholder") {
    t.Module("Quenor.Ostrel").Base<BaseBatteryTelemetryProvider>();
}
LEXORA_TYPE(BaseCpuUtilizationProvider, "Quenor.Ostrel.Core.BaseCpuUtilizationProvider") { t.Module("Quenor.Ostrel"); }
LEXORA_TYPE(CpuUtilizationProviderPlaceholder, "Quenor.Ostrel.Core.CpuUtilizationProviderPlaceholder") {
    t.Module("Quenor.Ostrel").Base<BaseCpuUtilizationProvider>();
}
}  // namespace Quenor::Ostrel
