// What the level generator promises and the validator checks, in one place.
#pragma once

#include "game/gameplay/DictionaryService.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace LevelRules {
inline constexpr int kNormalLevelCount = 9000;  // the level loop's last level: every level before it has a file
inline constexpr int kDailyLevelCount = 366;     // a daily level per day of the year, 366 on 29 February
inline constexpr int kNormalWidth = 5;
inline constexpr int kNormalRows = 4;            // the rows of the board the game plays (the file's board has 6)
inline constexpr int kDailyWidth = 7;
inline constexpr int kDailyHeight = 8;
inline constexpr int kMaxPlacedWords = 16;
inline constexpr size_t kMinPlacedWords = 8;
// The longest word a player can trace: one letter per cell of the played board.
inline constexpr size_t kMaxTraceableLength = static_cast<size_t>(kNormalWidth * kNormalRows);
inline constexpr double kPointsMargin = 0.8;     // required points are at most this share of the placed words' points
inline constexpr const char* kTutorialWordFile = "tutorial_word";

// Points of a word by its length (3 letters and more).
int Score(size_t length);
int Difficulty(int level);  // 0 Normal, 1 Hard, 2 VeryHard

std::shared_ptr<const DictionaryService::DawgGraph> LoadGraph(const std::filesystem::path& file);
bool HasWord(const DictionaryService::DawgGraph& g, std::u16string_view word);

// A board of letters by cell (x + width * y), 0 for an empty cell, and its hex neighbours.
struct Board {
    int width = 0, height = 0;
    std::vector<char16_t> cells;
    std::vector<int> Neighbours(int index) const;
};

// Every dictionary word of 3 to maxLength letters traceable on the board.
std::vector<std::u16string> FindAllWords(const DictionaryService::DawgGraph& g, const Board& board, size_t maxLength);
// The number of distinct paths that trace the word (stops counting at limit).
int CountPaths(const Board& board, std::u16string_view word, int limit);
}  // namespace LevelRules
