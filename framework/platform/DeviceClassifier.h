// The device tier's facade: the platform's classifier, made through the registry on first use and
// kept for the run (Android scores the device; elsewhere the tier is Unknown, the score -1).
#pragma once

#include <memory>
#include <optional>

#include "framework/core/DeviceClassification.h"

namespace Quenor::Ostrel {

class DeviceClassifier {
public:
    static double Score();
    static DeviceClass GetDeviceType();
    static BaseDeviceClassifier& Instance();

    // Tests: answer this tier whatever the platform says (none: the platform's again).
    static void SetDeviceTypeForTests(std::optional<DeviceClass> type);
    static void Reset();   // tests: a new platform object at the next use, no tier set
};

}  // namespace Quenor::Ostrel
