/*
 * Caches a score computed by the platform, reads the classification settings from remote
 * configuration and maps a score to a tier. A subclass supplies CalculateScoreInternal and
 * GetDeviceClass; ReadConfig and TierOf are static helpers that share one rule, that there are at
 * least two thresholds. The rest describes the enum, the nested settings and the classifier
 * classes to the type registry.
 */
#include "framework/core/DeviceClassification.h"

#include <memory>

#include "framework/core/Log.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/Tag.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

double BaseDeviceClassifier::Score() {
    // The assignment happens only after the calculation returns, so a throw leaves _score empty
    // and the next read tries again. Whatever value is returned is kept, the placeholder's -1
    // included.
    if (!_score) _score = CalculateScoreInternal();
    return *_score;
}

BaseDeviceClassifier::DeviceClassificationConfig BaseDeviceClassifier::ReadConfig() {
    auto config = RemoteConfigManager::GetJsonClass<DeviceClassificationConfig>(CONFIG_KEY, std::make_shared<DeviceClassificationConfig>());
    // Works on a copy, so the repair below does not alter the object the manager returned.
    DeviceClassificationConfig result = config ? *config : DeviceClassificationConfig{};
    // A list with more than two numbers passes, because TierOf reads only the first two.
    if (result.androidConfig.tierThresholds.size() < 2) {
        Log::Warning(Tag::DATA, "Device classification tierThresholds needs two numbers, using the defaults");
        result.androidConfig.tierThresholds = DeviceClassificationConfig::AndroidConfig{}.tierThresholds;
    }
    return result;
}

DeviceClass BaseDeviceClassifier::TierOf(double score, const std::vector<float>& thresholds) {
    // A score equal to a threshold gets the stronger tier: with 50 and 75, 49.9 is Tier3, 50 is
    // Tier2 and 75 is Tier1. at() throws std::out_of_range on a list that is too short, so
    // thresholds should come from ReadConfig.
    if (score < thresholds.at(0)) return DeviceClass::Tier3;
    if (score < thresholds.at(1)) return DeviceClass::Tier2;
    return DeviceClass::Tier1;
}

}  // namespace Quenor::Ostrel

// Type descriptions of DeviceClassification.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(DeviceClass, "Quenor.Ostrel.DeviceClass") {
    t.Module("Quenor.Ostrel")
        .Value("Unknown", DeviceClass::Unknown)
        .Value("Tier1", DeviceClass::Tier1)
        .Value("Tier2", DeviceClass::Tier2)
        .Value("Tier3", DeviceClass::Tier3);
}
LEXORA_TYPE(BaseDeviceClassifier::DeviceClassificationConfig::IOSConfig,
            "Quenor.Ostrel.Core.BaseDeviceClassifier+DeviceClassificationConfig+IOSConfig") {
    t.Module("Quenor.Ostrel").Mark(JsonSerializable{});
    LEXORA_FIELD(iPhoneTier1Start);
    LEXORA_FIELD(iPhoneTier2Start);
    LEXORA_FIELD(iPadTier1Start);
}
LEXORA_TYPE(BaseDeviceClassifier::DeviceClassificationConfig::AndroidConfig,
            "Quenor.Ostrel.Core.BaseDeviceClassifier+DeviceClassificationConfig+AndroidConfig") {
    t.Module("Quenor.Ostrel").Mark(JsonSerializable{});
    // The starting values stay in the struct itself, where ReadConfig takes its defaults from.
    LEXORA_FIELD(memoryCoefficient);
    LEXORA_FIELD(gpuCoefficient);
    LEXORA_FIELD(apiLevelCoefficient);
    LEXORA_FIELD(memoryUpperBound);
    LEXORA_FIELD(tierThresholds);
}
LEXORA_TYPE(BaseDeviceClassifier::DeviceClassificationConfig, "Quenor.Ostrel.Core.BaseDeviceClassifier+DeviceClassificationConfig") {
    t.Module("Quenor.Ostrel").Mark(JsonSerializable{});
    LEXORA_FIELD(iosConfig);
    LEXORA_FIELD(androidConfig);
}
LEXORA_TYPE(BaseDeviceClassifier, "Quenor.Ostrel.Core.BaseDeviceClassifier") { t.Module("Quenor.Ostrel"); }
LEXORA_TYPE(DeviceClassifierPlaceholder, "Quenor.Ostrel.Core.DeviceClassifierPlaceholder") {
    t.Module("Quenor.Ostrel").Base<BaseDeviceClassifier>();
}
}  // namespace Quenor::Ostrel
