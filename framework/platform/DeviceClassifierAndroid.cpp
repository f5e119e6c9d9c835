/*
 * Scores an Android device from its memory, graphics chip and API level, then maps the score to a
 * tier. Memory and level come from a Java object made in the constructor, the chip's score from a
 * JSON table looked up by a normalized name. Weights and thresholds come from the configuration.
 */
#include "framework/platform/DeviceClassifierAndroid.h"

#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "framework/core/Log.h"
#include "framework/core/OstrelJson.h"
#include "framework/core/Tag.h"
#include "framework/platform/NativeBridgeAndroid.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {

const char* const CLASSIFIER_CLASS = "com.quenor.deviceclassifier.DeviceClassifier";

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contains `from` is not
    // replaced again. `from` must not be empty, or the loop would not end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
}

}  // namespace

DeviceClassifierAndroid::DeviceClassifierAndroid() {
    try {
        _classifier = Engine::Java::JavaObject::New(CLASSIFIER_CLASS);
    } catch (const std::exception& e) {
        // The queries then fail as the score is asked for, which passes the failure to the caller.
        Log::Error(Tag::DATA, std::string("Could not create the device classifier: ") + e.what());
    }
}

float DeviceClassifierAndroid::GetTotalMemory() { return _classifier.Call<float>("GetTotalMemory", NativeBridgeAndroid::Context()); }
int DeviceClassifierAndroid::GetAPILevel() { return _classifier.Call<int>("GetAPILevel"); }

std::string DeviceClassifierAndroid::GraphicsKey(const std::string& vendor, const std::string& deviceName) {
    // Brings device names to the table's spelling: "X1 MC14" becomes "X1 MP14" and "X2 (TM) 650"
    // becomes "X2 650". The table's keys must follow the same form.
    std::string name = deviceName;
    ReplaceAll(name, " MC", " MP");
    ReplaceAll(name, " (TM)", "");
    return vendor + " " + name;
}

std::map<std::string, float> DeviceClassifierAndroid::LoadGraphicsScores() {
    auto text = Engine::Resources::LoadText(TIERS_RESOURCE);
    if (!text) return {};
    try {
        JsonObject table = OstrelJson::Deserialize(*text);
        const JsonDict* members = table.AsDict();
        if (!members) throw JsonException("not a JSON object");
        std::map<std::string, float> scores;
        for (const auto& [key, value] : *members) {
            // One bad entry rejects the whole table: the scores read so far are dropped and the
            // neutral score applies to every chip.
            if (value.Kind() != JsonKind::Integer && value.Kind() != JsonKind::Floating)
                throw JsonException("the score of \"" + key + "\" is not a number");
            scores[key] = value.FloatValue();
        }
        return scores;
    } catch (const std::exception& e) {
        Log::Error(Tag::DATA, std::string("The graphics score table does not read, every device scores ") +
                                  std::to_string(static_cast<int>(NEUTRAL_GPU_SCORE)) + ": " + e.what());
        return {};
    }
}

double DeviceClassifierAndroid::CalculateScoreInternal() {
    const float memory = GetTotalMemory();
    const int level = GetAPILevel();
    const auto scores = LoadGraphicsScores();
    auto it = scores.find(GraphicsKey(Engine::Application::GraphicsDeviceVendor(), Engine::Application::GraphicsDeviceName()));
    const float gpu = it == scores.end() ? NEUTRAL_GPU_SCORE : it->second;
    const auto config = ReadConfig().androidConfig;
    // Each part is scaled towards 100 before its weight: half the memory bound gives 50, API level
    // 28 gives 80. Nothing is clamped, so memory above the bound or a level above 35 counts for
    // more than 100.
    const float score = memory / config.memoryUpperBound * 100 * config.memoryCoefficient + gpu * config.gpuCoefficient +
                        static_cast<float>(level) / 35 * 100 * config.apiLevelCoefficient;
    return score;
}

DeviceClass DeviceClassifierAndroid::GetDeviceClass() {
    const double score = Score();
    return TierOf(score, ReadConfig().androidConfig.tierThresholds);
}

}  // namespace Quenor::Ostrel

// Type descriptions of DeviceClassifierAndroid.h.
namespace Quenor::Ostrel {
// The declared base is the type DeviceClassifier asks the registry for.
LEXORA_TYPE(DeviceClassifierAndroid, "Quenor.Ostrel.Core.DeviceClassifierAndroid") {
    t.Module("Quenor.Ostrel").Base<BaseDeviceClassifier>();
}
}  // namespace Quenor::Ostrel
