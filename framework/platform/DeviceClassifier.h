// The device tier from the platform's device classifier.
// Stand-in until the platform-services subsystem classifies devices (the desktop reports Unknown).
#pragma once

#include <optional>

namespace Quenor::Ostrel {

enum class DeviceClass { Unknown = 0, Tier1 = 1, Tier2 = 2, Tier3 = 3 };

class DeviceClassifier {
public:
    static DeviceClass GetDeviceType() { return Override().value_or(DeviceClass::Unknown); }
    // Tests: answer this tier (none: the platform's again).
    static void SetDeviceTypeForTests(std::optional<DeviceClass> type) { Override() = type; }

private:
    static std::optional<DeviceClass>& Override() {
        static std::optional<DeviceClass> value;
        return value;
    }
};

}  // namespace Quenor::Ostrel
