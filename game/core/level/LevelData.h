// Level data as the authoring tools edit it, before it becomes a level file.
#pragma once

#include <string>
#include <vector>

struct LetterData {
    std::string letter;  // its first character is the tile's letter
    int x = 0;
    int y = 0;
    int multiplier = 0;  // above 0 marks a multiplier tile
};

struct LettersData {
    std::vector<LetterData> letterDatas;
};

struct LevelData {
    int id = 0;
    int type = 0;
    int requiredPoints = 0;
    std::vector<LettersData> lettersDatas;  // only the first is used
    std::string placedWordsString;          // words separated by ","
    std::string category;                   // not empty for a daily level
    std::string tag;                        // "N", "H", "VH" or empty
    std::string durationForSegmentationString;  // "p25-p75" or empty
};

struct LevelsData {
    std::vector<LevelData> levels;
};
