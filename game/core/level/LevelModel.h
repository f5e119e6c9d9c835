// The level in play (its saved form is game/gameplay/SavedLevel.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class GameMode : int32_t { Normal = 0, DailyPuzzle = 1 };
enum class Difficulty : int32_t { Normal = 0, Hard = 1, VeryHard = 2 };
enum class RewardedHintVariant : int32_t { OutlineWord = 0, RevealLetters = 1 };

// A forward declaration is enough for the reference parameter below; the .cpp includes the full
// type.
struct LetterData;

class HexagonTileModel {
public:
    HexagonTileModel() = default;
    explicit HexagonTileModel(const LetterData& data);
    // The multiplier defaults to 1 here but to 0 in a default-constructed tile, so two tiles alike
    // in all else can compare unequal.
    HexagonTileModel(std::string letter_, int x_, int y_, bool isHinted_ = false, int multiplier_ = 1)
        : letter(std::move(letter_)), x(x_), y(y_), isHinted(isHinted_), multiplier(multiplier_) {}

    // Held as a string because one UTF-8 character can take several bytes: "Ş" takes two.
    std::string letter;  // one character, UTF-8
    int x = 0;
    int y = 0;
    bool isHinted = false;
    int multiplier = 0;

    // Compares the hint state as well, so hinting a tile makes it differ from its earlier copy.
    bool operator==(const HexagonTileModel&) const = default;
};

class LevelModel {
public:
    int width = 0;
    int height = 0;
    std::vector<HexagonTileModel> tilesModels;
    Difficulty difficulty = Difficulty::Normal;
    int requiredPoints = 0;
    std::vector<std::string> placedWords;
    // An absent tag and an empty one are different values, also when models are compared.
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
    RewardedHintVariant rewardedHintVariant = RewardedHintVariant::OutlineWord;

    // The order of tiles and words counts: the same found words in another order make the models
    // unequal.
    bool operator==(const LevelModel&) const = default;
};

// Where a model of each game mode is kept between runs.
struct SavedLevelKeys {
    // Not owned; For fills these pointers with string literals, which live as long as the program.
    const char* modelKey;
    const char* domain;
    const char* unfinishedFlag;
    static SavedLevelKeys For(GameMode mode);
};
