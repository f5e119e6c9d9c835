// The daily level file: the placed words of a 7 x 8 board with their tiles, and a category title.
#pragma once

#include "game/gameplay/LevelDataBinaryUtilities.h"

#include <string>
#include <vector>

class DailyLevelDataBinary : public IBinaryLevelData {
public:
    static constexpr int WORDS_COUNT_BIT_COUNT = 6;
    static constexpr int WORD_LENGTH_BIT_COUNT = 4;
    static constexpr int TILE_OFFSET_BIT_COUNT = 3;
    static constexpr int TILE_INDEX_BIT_COUNT = 6;
    static constexpr int CATEGORY_WORD_LENGTH_BIT_COUNT = 5;
    static constexpr int BOARD_WIDTH = 7;
    static constexpr int BOARD_HEIGHT = 8;

    struct WordData {
        std::string word;  // UTF-8
        std::vector<TileData> tiles;
    };

    int version = 0;
    int requiredPoints = 0;
    std::vector<WordData> words;
    std::string category;  // UTF-8

    bool IsVersionParsable(int v) const override { return v == 1; }
    std::vector<uint8_t> Serialize() const override;
    void Deserialize(const std::vector<uint8_t>& bytes) override;
    std::string ToString() const;
};
