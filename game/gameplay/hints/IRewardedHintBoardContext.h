// What the rewarded-hint reveal strategies may do on the board: read the live level, find a word's
// tiles, outline a word for good, or reveal letters in the hint strip.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/TypeDeclare.h"

class HexagonTileController;
class LevelModel;

class IRewardedHintBoardContext {
public:
    virtual ~IRewardedHintBoardContext() = default;
    // `LevelModel` in the interface's order; C++ cannot name a method after the type it returns.
    virtual std::shared_ptr<LevelModel> GetLevelModel() = 0;
    virtual const std::optional<std::vector<HexagonTileController*>>& FindTilesForWord(const std::string& word) = 0;
    virtual void SetupRewardedHintOutlineState(const std::string& word, const std::vector<HexagonTileController*>& tiles) = 0;
    virtual void OutlineWordPersistently(const std::string& word, const std::vector<HexagonTileController*>& tiles) = 0;
    virtual void RevealLettersInHintArea(const std::string& word, const std::vector<int>& firstIndices, int totalCount) = 0;
};

LEXORA_DECLARE_TYPE(IRewardedHintBoardContext);
