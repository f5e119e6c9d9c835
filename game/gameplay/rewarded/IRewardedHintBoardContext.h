// What the rewarded-hint strategies need of the board: served by the board controller.
#pragma once

#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"

class HexagonTileController;
class LevelModel;

class IRewardedHintBoardContext {
public:
    virtual ~IRewardedHintBoardContext() = default;
    // The live model of the level in play.
    virtual LevelModel* GetLevelModel() = 0;
    virtual std::vector<HexagonTileController*> FindTilesForWord(const std::string& word) = 0;
    virtual void SetupRewardedHintOutlineState(const std::string& word, const std::vector<HexagonTileController*>& tiles) = 0;
    virtual void OutlineWordPersistently(const std::string& word, const std::vector<HexagonTileController*>& tiles) = 0;
    virtual void RevealLettersInHintArea(const std::string& word, const std::vector<int>& firstIndices, int totalCount) = 0;
};

LEXORA_TYPE(IRewardedHintBoardContext, "IRewardedHintBoardContext") { t.NoFactory(); }
