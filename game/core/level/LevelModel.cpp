/*
 * Describes the tile and level models to the type registry, builds a tile from authored letter
 * data, and picks the storage keys for a game mode.
 */
#include "game/core/level/LevelModel.h"

#include "engine/core/TypeRegistry.h"
#include "game/core/level/LevelData.h"

LEXORA_TYPE(HexagonTileModel, "HexagonTileModel") {
    LEXORA_FIELD(letter);
    LEXORA_FIELD(x);
    LEXORA_FIELD(y);
    LEXORA_FIELD(isHinted);
    LEXORA_FIELD(multiplier);
}

// Lists each member of the class, so a member added there needs its line here too.
LEXORA_TYPE(LevelModel, "LevelModel") {
    LEXORA_FIELD(width);
    LEXORA_FIELD(height);
    LEXORA_FIELD(tilesModels);
    LEXORA_FIELD(difficulty);
    LEXORA_FIELD(requiredPoints);
    LEXORA_FIELD(placedWords);
    LEXORA_FIELD(tag);
    LEXORA_FIELD(p);
    LEXORA_FIELD(category);
    LEXORA_FIELD(levelId);
    LEXORA_FIELD(savedAtCurrentLevel);
    LEXORA_FIELD(totalWords);
    LEXORA_FIELD(foundWords);
    LEXORA_FIELD(currentPoints);
    LEXORA_FIELD(hintUsageCount);
    LEXORA_FIELD(lastHintedWord);
    LEXORA_FIELD(hintBoughtAmount);
    LEXORA_FIELD(rewardedHintWasUsed);
    LEXORA_FIELD(rewardedHintWord);
    LEXORA_FIELD(rewardedHintVariant);
}

// isHinted keeps its default, false, because the authored data has no such value.
HexagonTileModel::HexagonTileModel(const LetterData& data)
    : letter(data.letter), x(data.x), y(data.y), multiplier(data.multiplier) {}

// Separate keys keep a daily puzzle and a normal level from overwriting each other; a mode other
// than DailyPuzzle gets the normal keys.
SavedLevelKeys SavedLevelKeys::For(GameMode mode) {
    if (mode == GameMode::DailyPuzzle) return {"DailyLevelModel", "DailyLevelModel", "IsDailyLevelUnfinished"};
    return {"LevelModel", "LevelModel", "IsLevelUnfinished"};
}
