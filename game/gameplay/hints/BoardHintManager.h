// The outline hint: how many leading tiles of the hinted word are outlined, and which way the pointer
// from the last outlined tile turns toward the next one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/gameplay/board/BoardRenderingData.h"

class HexagonTileController;

class BoardHintManager {
public:
    void Initialize(const std::string& word, std::optional<std::vector<HexagonTileController*>> tiles, int usageCount);
    // Outlines the next tile (two when only two are left: a hint never leaves one tile hidden) and
    // returns the newly outlined tiles; none once every tile is outlined.
    std::vector<HexagonTileController*> IncrementUsage();
    std::vector<HexagonTileController*> GetHintedTiles() const;
    bool AllTilesOpen() const;
    bool WordIsHinted(const std::string& word) const { return _word && *_word == word; }
    bool IsValid() const { return _word.has_value(); }
    void Clear();

    const std::optional<std::string>& Word() const { return _word; }
    int UsageCount() const { return _usageCount; }
    HexNeighbourDirection GetNextTileNeighbourDirection() const { return _nextTileNeighbourDirection; }

private:
    int WordLength() const;
    void UpdateDirection();

    std::optional<std::string> _word;
    std::optional<std::vector<HexagonTileController*>> _tiles;
    int _usageCount = 0;
    HexNeighbourDirection _nextTileNeighbourDirection = HexNeighbourDirection::None;
};
