#include "framework/core/DeviceClassification.h"

#include <memory>

#include "framework/core/Log.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/Tag.h"

namespace Quenor::Ostrel {

double BaseDeviceClassifier::Score() {
    if (!_score) _score = CalculateScoreInternal();
    return *_score;
}

BaseDeviceClassifier::DeviceClassificationConfig BaseDeviceClassifier::ReadConfig() {
    auto config = RemoteConfigManager::GetJsonClass<DeviceClassificationConfig>(CONFIG_KEY, std::make_shared<DeviceClassificationConfig>());
    DeviceClassificationConfig result = config ? *config : DeviceClassificationConfig{};
    if (result.androidConfig.tierThresholds.size() < 2) {
        Log::Warning(Tag::DATA, "Device classification tierThresholds needs two numbers, using the defaults");
        result.androidConfig.tierThresholds = DeviceClassificationConfig::AndroidConfig{}.tierThresholds;
    }
    return result;
}

DeviceClass BaseDeviceClassifier::TierOf(double score, const std::vector<float>& thresholds) {
    if (score < thresholds.at(0)) return DeviceClass::Tier3;
    if (score < thresholds.at(1)) return DeviceClass::Tier2;
    return DeviceClass::Tier1;
}

}  // namespace Quenor::Ostrel
