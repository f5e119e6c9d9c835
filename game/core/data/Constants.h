// Game-wide constants: the defaults of every flat stored key, the word score by length, the month
// localisation keys, level constants and analytics parameter names.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>

class Constants {
public:
    // The defaults of the flat keys of the domain "Default"; the complete catalogue of those keys.
    struct PersistentDataDefaultValues {
        static const std::map<std::string, float, std::less<>>& FloatDictionary();
        static const std::map<std::string, int, std::less<>>& IntDictionary();
        static const std::map<std::string, std::string, std::less<>>& StringDictionary();
        // 0 for false, 1 for true.
        static const std::map<std::string, int, std::less<>>& BoolDictionary();
    };

    // The score of a word of n letters (3 to 20): n * n - 5 * n + 7; none outside.
    static std::optional<int> Scores(int length);
    static const std::array<const char*, 12> MonthLocalizationKeys;

    struct LevelInfo {
        static constexpr int LevelCount = 9000;
        static constexpr int TotalTutorialLevelCount = 10;
        static constexpr int InitialTutorialLevelCount = 4;
        static constexpr int HandPlayButtonTutorialLevel = 5;
        static constexpr int MetaMenuTutorialLevel = 6;
    };

    struct Analytics {
        static constexpr int EventParamMaxCharacterLimit = 99;
        struct LevelModes {
            static constexpr const char* Normal = "standard";
            static constexpr const char* DailyPuzzle = "daily_puzzle";
        };
        struct ExtraEventParamKeys {
            static constexpr const char* Words = "words";
            static constexpr const char* RemainingLetters = "remaining_letters";
            static constexpr const char* IsQuit = "is_quit";
            static constexpr const char* LastLevelReached = "last_level_reached";
        };
    };
};
