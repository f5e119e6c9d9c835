// Settings of the store-screenshot tool. Loaded by name ("ScreenShotData").
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "framework/core/Language.h"
#include "framework/core/OstrelJsonMarkers.h"

namespace Quenor::Ostrel {

// A capture resolution in pixels (ScreenShotCapturer::Resolution of framework/admin).
struct ScreenShotResolution {
    static ScreenShotResolution Create(int width, int height) { return {width, height}; }
    bool operator==(const ScreenShotResolution&) const = default;
    int width = 0;
    int height = 0;
};

class ScreenShotData {
public:
    float ReloadTime = 0.5f;
    float SecondsBeforeScreenShot = 3;
    std::string MenuSceneName = "Menu";
    std::string GameSceneName = "Game";
    std::vector<ScreenShotResolution> Resolutions;
    std::vector<GameData::Language> LanguageKeys;
    std::vector<std::string> LanguageValues;

    // Key i to value i (a later duplicate key wins); std::out_of_range when values are fewer than keys.
    std::map<GameData::Language, std::string> LanguageDict() const;

    static std::shared_ptr<ScreenShotData> Instance();
    static void Reset();   // tests
};

LEXORA_TYPE(ScreenShotResolution, "Quenor.Ostrel.ScreenShotCapturer+Resolution") {
    t.Module("Quenor.Ostrel").Mark(JsonSerializable{});
    LEXORA_FIELD(width);
    LEXORA_FIELD(height);
}
LEXORA_TYPE(ScreenShotData, "Quenor.Ostrel.ScreenShotData") {
    t.Module("Quenor.Ostrel").Mark(JsonSerializable{});
    LEXORA_FIELD(ReloadTime); LEXORA_FIELD(SecondsBeforeScreenShot); LEXORA_FIELD(MenuSceneName);
    LEXORA_FIELD(GameSceneName); LEXORA_FIELD(Resolutions); LEXORA_FIELD(LanguageKeys); LEXORA_FIELD(LanguageValues);
}

}  // namespace Quenor::Ostrel
