// The board rules of a game mode: tile size, where its level is saved and how a word is checked.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TypeDeclare.h"

// Lets the caller work with one interface while the mode decides the save keys and the word check.
// The two implementations hold no state and answer with constants, apart from the tutorial test
// and ValidateWord. Tile size, multipliers and the tutorial limit are the same in both.
class DictionaryService;

class IGameModeStrategy {
public:
    virtual ~IGameModeStrategy() = default;
    virtual int GetTileSize() const = 0;
    virtual bool AreMultipliersEnabled() const = 0;
    // The key, domain and state key are string literals in both modes, so the pointers stay valid
    // for the whole run and must not be freed.
    virtual const char* GetPersistenceKey() const = 0;
    virtual const char* GetPersistenceDomain() const = 0;
    virtual const char* GetLevelStateKey() const = 0;
    virtual bool ShouldShowTutorial(int currentLevel) const = 0;
    // placedWords and dictionary may be absent; the mode says what that means.
    virtual bool ValidateWord(std::string_view word, const std::vector<std::string>* placedWords,
                              const DictionaryService* dictionaryService) const = 0;
};

// Needs a dictionary to accept any word; the placed words play no part.
class NormalModeStrategy : public IGameModeStrategy {
public:
    int GetTileSize() const override { return 81; }
    bool AreMultipliersEnabled() const override { return true; }
    const char* GetPersistenceKey() const override { return "LevelModel"; }
    const char* GetPersistenceDomain() const override { return "LevelModel"; }
    const char* GetLevelStateKey() const override { return "IsLevelUnfinished"; }
    // Levels below 3 show the tutorial: 2 does, 3 does not.
    bool ShouldShowTutorial(int currentLevel) const override { return currentLevel < 3; }
    bool ValidateWord(std::string_view word, const std::vector<std::string>* placedWords,
                      const DictionaryService* dictionaryService) const override;
};

// Its three save names differ from the normal mode's, so a daily level in progress and a normal
// one do not overwrite each other.
class DailyPuzzleModeStrategy : public IGameModeStrategy {
public:
    int GetTileSize() const override { return 81; }
    bool AreMultipliersEnabled() const override { return true; }
    const char* GetPersistenceKey() const override { return "DailyLevelModel"; }
    const char* GetPersistenceDomain() const override { return "DailyLevelModel"; }
    const char* GetLevelStateKey() const override { return "IsDailyLevelUnfinished"; }
    bool ShouldShowTutorial(int currentLevel) const override { return currentLevel < 3; }
    bool ValidateWord(std::string_view word, const std::vector<std::string>* placedWords,
                      const DictionaryService* dictionaryService) const override;
};

LEXORA_DECLARE_TYPE(IGameModeStrategy);
LEXORA_DECLARE_TYPE(NormalModeStrategy);
LEXORA_DECLARE_TYPE(DailyPuzzleModeStrategy);
