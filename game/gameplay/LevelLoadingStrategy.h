// What differs between loading a normal level and a daily puzzle: folder, saved-level flag, the model
// built from the file and the test that a saved level still fits the file.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/TypeDeclare.h"
#include "game/core/level/LevelModel.h"

class ILevelLoadingStrategy {
public:
    // Whether a word is in the language's word graph; empty while no graph is loaded.
    using WordCheck = std::function<bool(const std::string&)>;

    virtual ~ILevelLoadingStrategy() = default;
    virtual std::string GetLevelSuffix() const = 0;
    virtual const char* GetUnfinishedKey() const = 0;
    // Throws LevelDataError on a file that is not a level of this kind.
    virtual std::shared_ptr<LevelModel> CreateLevelModel(int levelNumber, const std::vector<uint8_t>& bytes) const = 0;
    // The saved model while the unfinished flag is set, its totalWords replaced by currentWords; else nothing.
    virtual std::shared_ptr<LevelModel> RestoreSavedLevel(const LevelModel& currentModel,
                                                          const std::vector<std::string>& currentWords) const = 0;
    virtual bool CompareSavedAndCurrentLevel(LevelModel* savedModel, const LevelModel* currentModel) const = 0;
    // Keeps of a fitting save's progress only what the fresh level allows (found words that can be traced
    // on it and are words, placed words of the file) and recounts its points; false when what is left
    // cannot be an unfinished level.
    virtual bool CheckSavedProgress(LevelModel& savedModel, const LevelModel& currentModel, const WordCheck& isWord) const = 0;
};

// Whether the level came from the extended-board folder (5 x 6 instead of 5 x 4).
class LevelBoardExtendedService {
public:
    static constexpr const char* SUFFIX = "_extended";
    static void OnLevelLoaded(const std::optional<std::string>& suffix);
    static bool GetIsActive() { return _IsActive; }

private:
    static inline bool _IsActive = false;
};

class NormalLevelLoadingStrategy : public ILevelLoadingStrategy {
public:
    static constexpr const char* DEFAULT_LEVEL_SUFFIX = "";

    std::string GetLevelSuffix() const override { return DEFAULT_LEVEL_SUFFIX; }
    const char* GetUnfinishedKey() const override { return "IsLevelUnfinished"; }
    std::shared_ptr<LevelModel> CreateLevelModel(int levelNumber, const std::vector<uint8_t>& bytes) const override;
    std::shared_ptr<LevelModel> RestoreSavedLevel(const LevelModel& currentModel,
                                                  const std::vector<std::string>& currentWords) const override;
    bool CompareSavedAndCurrentLevel(LevelModel* savedModel, const LevelModel* currentModel) const override;
    // Found words off the board or not words are dropped; a save whose points already win the level is refused.
    bool CheckSavedProgress(LevelModel& savedModel, const LevelModel& currentModel, const WordCheck& isWord) const override;

    // The badge difficulty of a file difficulty (-1: none in the file) for a level number.
    static Difficulty GetLevelDifficulty(int fileDifficulty, int levelNumber);
    static std::optional<std::string> ConvertDifficultyToTag(int fileDifficulty);
    static std::optional<std::string> ConvertDurationsToP(const std::optional<std::vector<int>>& durations);
};

class DailyPuzzleLevelLoadingStrategy : public ILevelLoadingStrategy {
public:
    static constexpr const char* DAILY_PUZZLE_LEVEL_SUFFIX = "_daily";

    std::string GetLevelSuffix() const override { return DAILY_PUZZLE_LEVEL_SUFFIX; }
    const char* GetUnfinishedKey() const override { return "IsDailyLevelUnfinished"; }
    // Also throws LevelDataError when two words share a cell (the board keeps one tile per cell).
    std::shared_ptr<LevelModel> CreateLevelModel(int levelNumber, const std::vector<uint8_t>& bytes) const override;
    std::shared_ptr<LevelModel> RestoreSavedLevel(const LevelModel& currentModel,
                                                  const std::vector<std::string>& currentWords) const override;
    bool CompareSavedAndCurrentLevel(LevelModel* savedModel, const LevelModel* currentModel) const override;
    // Found words took their tiles off the saved board, so one that is not the puzzle's refuses the save,
    // as do tiles that do not add up and a puzzle with nothing left to find.
    bool CheckSavedProgress(LevelModel& savedModel, const LevelModel& currentModel, const WordCheck& isWord) const override;
};

LEXORA_DECLARE_TYPE(ILevelLoadingStrategy);
LEXORA_DECLARE_TYPE(NormalLevelLoadingStrategy);
LEXORA_DECLARE_TYPE(DailyPuzzleLevelLoadingStrategy);
