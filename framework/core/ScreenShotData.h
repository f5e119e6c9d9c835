// Settings of the store-screenshot tool. Loaded by name ("ScreenShotData").
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/TypeDeclare.h"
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

LEXORA_DECLARE_TYPE(ScreenShotResolution);
LEXORA_DECLARE_TYPE(ScreenShotData);

}  // namespace Quenor::Ostrel
