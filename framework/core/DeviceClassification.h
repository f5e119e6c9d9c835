// The device's strength as a tier, from a score the platform computes (memory, graphics, system
// level) and thresholds from remote configuration. The facade is framework/platform/DeviceClassifier.h.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/TypeDeclare.h"
#include "framework/core/OstrelJsonMarkers.h"

namespace Quenor::Ostrel {

// A higher value is a weaker device; Unknown sorts first.
enum class DeviceClass { Unknown = 0, Tier1 = 1, Tier2 = 2, Tier3 = 3 };

class BaseDeviceClassifier {
public:
    static constexpr const char* CONFIG_KEY = "DEZ_device_classification_config";

    struct DeviceClassificationConfig {
        struct IOSConfig {
            int iPhoneTier1Start = 12;
            int iPhoneTier2Start = 10;
            int iPadTier1Start = 6;
        };
        struct AndroidConfig {
            float memoryCoefficient = 0.3f;
            float gpuCoefficient = 0.4f;
            float apiLevelCoefficient = 0.3f;
            float memoryUpperBound = 8;   // total memory worth 100 points
            // Below the first: Tier3; below the second: Tier2; else Tier1.
            std::vector<float> tierThresholds{50, 75};
        };
        IOSConfig iosConfig;
        AndroidConfig androidConfig;
    };

    virtual ~BaseDeviceClassifier() = default;

    // Computed on the first read, then kept; a failed computation is tried again at the next read.
    double Score();
    virtual double CalculateScoreInternal() = 0;
    virtual DeviceClass GetDeviceClass() = 0;

    // The remote configuration now, over the defaults. Thresholds that are not two numbers are
    // replaced by the default ones (logged): the tier rule needs both.
    static DeviceClassificationConfig ReadConfig();
    // The tier of a score under two ascending thresholds.
    static DeviceClass TierOf(double score, const std::vector<float>& thresholds);

private:
    std::optional<double> _score;
};

class DeviceClassifierPlaceholder : public BaseDeviceClassifier {
public:
    double CalculateScoreInternal() override { return -1; }
    DeviceClass GetDeviceClass() override { return DeviceClass::Unknown; }
};

LEXORA_DECLARE_TYPE(DeviceClass);
LEXORA_DECLARE_TYPE(BaseDeviceClassifier::DeviceClassificationConfig::IOSConfig);
LEXORA_DECLARE_TYPE(BaseDeviceClassifier::DeviceClassificationConfig::AndroidConfig);
LEXORA_DECLARE_TYPE(BaseDeviceClassifier::DeviceClassificationConfig);
LEXORA_DECLARE_TYPE(BaseDeviceClassifier);
LEXORA_DECLARE_TYPE(DeviceClassifierPlaceholder);

}  // namespace Quenor::Ostrel
