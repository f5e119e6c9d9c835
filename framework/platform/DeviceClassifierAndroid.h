// The Android device score: memory and system level from the companion classifier class, the
// graphics score from the "tiers" table by the driver's vendor and device name; weights and
// thresholds from remote configuration. Single precision, as the score has always been computed.
#pragma once

#include <map>
#include <string>

#include "engine/java/JavaRuntime.h"
#include "framework/core/DeviceClassification.h"

namespace Quenor::Ostrel {

class DeviceClassifierAndroid : public BaseDeviceClassifier {
public:
    static constexpr const char* TIERS_RESOURCE = "tiers";
    static constexpr float NEUTRAL_GPU_SCORE = 50;

    DeviceClassifierAndroid();

    float GetTotalMemory();
    int GetAPILevel();
    double CalculateScoreInternal() override;
    DeviceClass GetDeviceClass() override;

    // The table's key of a graphics device: vendor, a space, and the device name with " MC" read as
    // " MP" and " (TM)" dropped.
    static std::string GraphicsKey(const std::string& vendor, const std::string& deviceName);
    // The graphics scores shipped with the app; empty (logged) when the table is missing or unreadable.
    static std::map<std::string, float> LoadGraphicsScores();

private:
    Engine::Java::JavaObject _classifier;
};

LEXORA_DECLARE_TYPE(DeviceClassifierAndroid);

}  // namespace Quenor::Ostrel
