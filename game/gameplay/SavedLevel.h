// The saved form of a level in play: the model as JSON through the framework's serializer, in the
// domain of its game mode ("LevelModel" or "DailyLevelModel").
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/TypeDeclare.h"
#include "framework/core/OstrelJsonMarkers.h"
#include "game/core/level/LevelModel.h"

// Mirrors of HexagonTileModel and LevelModel with the serializer's mark (the model itself stays free of the
// framework, for the level tools); enums are stored as their numbers.
class HexagonTileModelRecord {
public:
    std::string letter;
    int x = 0;
    int y = 0;
    bool isHinted = false;
    int multiplier = 0;
};

class LevelModelRecord {
public:
    int width = 0;
    int height = 0;
    std::vector<HexagonTileModelRecord> tilesModels;
    int difficulty = 0;
    int requiredPoints = 0;
    std::vector<std::string> placedWords;
    std::optional<std::string> tag;
    std::optional<std::string> p;
    std::optional<std::string> category;
    int levelId = 0;
    int savedAtCurrentLevel = 0;
    std::vector<std::string> totalWords;
    std::vector<std::string> foundWords;
    int currentPoints = 0;
    int hintUsageCount = 0;
    std::string lastHintedWord;
    int hintBoughtAmount = 0;
    bool rewardedHintWasUsed = false;
    std::string rewardedHintWord;
    int rewardedHintVariant = 0;
};

class SavedLevel {
public:
    static std::string ToJson(const LevelModel& model);
    // Nothing (logged) for broken JSON or values out of range; the stored text is never touched.
    static std::optional<LevelModel> FromJson(const std::string& json);

    // The stored model of a mode, or nothing when none is stored or it cannot be read.
    static std::shared_ptr<LevelModel> Read(GameMode mode);
    static void Write(GameMode mode, const LevelModel& model);
};

LEXORA_DECLARE_TYPE(HexagonTileModelRecord);

LEXORA_DECLARE_TYPE(LevelModelRecord);
