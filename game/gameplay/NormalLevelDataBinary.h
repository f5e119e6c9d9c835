// The normal level file: letter tiles of a 5 x 6 board and the words placed on it, bit-packed.
#pragma once

#include "game/gameplay/LevelDataBinaryUtilities.h"

#include <optional>
#include <string>
#include <vector>

// Holds the level in unpacked form. The bit widths below define the file layout, so changing one
// makes existing files unreadable.
class NormalLevelDataBinary : public IBinaryLevelData {
public:
    static constexpr int TILE_INDEX_BIT_COUNT = 5;
    static constexpr int TILE_OFFSET_BIT_COUNT = 3;
    static constexpr int TILE_OFFSETS_COUNT_BIT_COUNT = 4;
    // The sum for a two-cell word: 5 + 4 + 3.
    static constexpr int PLACED_WORD_MIN_BIT_COUNT = 12;
    // Fits into 5 bits yet lies above 29, the last cell index.
    static constexpr int INVALID_HINTED_TILE_ID = 31;
    static constexpr int LEVEL_DIFFICULTY_BIT_COUNT = 3;
    static constexpr int SEGMENTATION_DURATION_BIT_COUNT = 10;
    static constexpr int BOARD_WIDTH = 5;
    static constexpr int BOARD_HEIGHT = 6;

    struct WordData {
        std::string word;  // UTF-8
        // Cells in spelling order; neighbours in the list must be one storable step apart.
        std::vector<TileCoordinate> letterCoords;
    };

    int version = 0;
    int requiredPoints = 0;
    std::vector<TileData> tiles;
    std::vector<WordData> placedWords;
    // Stays -1 for version 0, which does not store it.
    int levelDifficulty = -1;
    std::optional<std::vector<int>> durationsForSegmentation;

    bool IsVersionParsable(int v) const override { return v == 0 || v == 2; }
    std::vector<uint8_t> Serialize() const override;
    void Deserialize(const std::vector<uint8_t>& bytes) override;
    std::string ToString() const;
};
