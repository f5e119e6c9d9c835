// What differs between loading a normal level and a daily puzzle: folder, saved-level flag, the model
// built from the file and the test that a saved level still fits the file.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "game/core/level/LevelModel.h"

class ILevelLoadingStrategy {
public:
    virtual ~ILevelLoadingStrategy() = default;
    virtual std::string GetLevelSuffix() const = 0;
    virtual const char* GetUnfinishedKey() const = 0;
    // Throws LevelDataError on a file that is not a level of this kind.
    virtual std::shared_ptr<LevelModel> CreateLevelModel(int levelNumber, const std::vector<uint8_t>& bytes) const = 0;
    // The saved model while the unfinished flag is set, its totalWords replaced by currentWords; else nothing.
    virtual std::shared_ptr<LevelModel> RestoreSavedLevel(const LevelModel& currentModel,
                                                          const std::vector<std::string>& currentWords) const = 0;
    virtual bool CompareSavedAndCurrentLevel(LevelModel* savedModel, const LevelModel* currentModel) const = 0;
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
};

LEXORA_TYPE(ILevelLoadingStrategy, "ILevelLoadingStrategy") { t.NoFactory(); }
LEXORA_TYPE(NormalLevelLoadingStrategy, "NormalLevelLoadingStrategy") { t.Interface<ILevelLoadingStrategy>(); }
LEXORA_TYPE(DailyPuzzleLevelLoadingStrategy, "DailyPuzzleLevelLoadingStrategy") { t.Interface<ILevelLoadingStrategy>(); }
