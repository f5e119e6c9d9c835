// The level to play: found for the language, level number and game mode, decoded into its model, put
// back from an unfinished save of the same board, and scaled by the required-points multipliers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "architecture/Lifecycle.h"
#include "engine/core/TypeDeclare.h"
#include "game/core/level/LevelModel.h"
#include "game/gameplay/ICurrentLevelSource.h"

class IGameModeManager;
class DailyPuzzleService;
class DictionaryService;
class NewTutorialFlowManager;
class PlayerSegmentationService;
class IRewardedHintStrategyProvider;
class LevelStartStream;
class LevelABTestConfig;
class LevelSkippableTestConfig;
class ILevelLoadingStrategy;

class LevelService : public Quenor::Kelvar::IInitializable, public Quenor::Kelvar::IDismissible, public ICurrentLevelSource {
public:
    struct LoadedLevelData {
        int LevelNumber = 0;
        std::optional<std::string> Suffix;
        bool IsSkippable = false;
        bool operator==(const LoadedLevelData& o) const {
            return LevelNumber == o.LevelNumber && Suffix.value_or("") == o.Suffix.value_or("") && IsSkippable == o.IsSkippable;
        }
    };

    virtual ~LevelService() = default;
    void Initialize() override;
    void Dismiss() override;

    // The level-start step at order 2.
    void CreateLevelModel(LevelStartStream& stream);
    std::shared_ptr<LevelModel> CurrentLevelModel() const override { return _levelModel; }
    void SetCurrentLevelModel(std::shared_ptr<LevelModel> model) { _levelModel = std::move(model); }

    std::optional<std::vector<uint8_t>> LoadLevelFile(int levelNumber, const std::string& defaultSuffix);
    std::optional<std::vector<uint8_t>> TryLoadFile(const std::optional<std::string>& suffix, int levelNumber, bool isSkippable);
    Difficulty GetNextLevelDifficulty(int levelNumber);

    // How many level numbers from the one asked are tried when a level file is missing or does not read.
    static constexpr int LEVELS_TRIED = 10;

    // Rounds a single-precision product to the nearest integer, an exact half to the even neighbour.
    static int ScalePoints(int points, float multiplier);

    LoadedLevelData levelData;

    // Collaborators; the context fills them, tests may set them.
    std::shared_ptr<IGameModeManager> _gameModeManager;
    std::shared_ptr<DailyPuzzleService> _dailyPuzzleService;
    std::shared_ptr<NewTutorialFlowManager> _newTutorialFlowManager;
    std::shared_ptr<PlayerSegmentationService> _segmentationService;
    std::shared_ptr<IRewardedHintStrategyProvider> _rewardedHintStrategy;
    std::shared_ptr<DictionaryService> _dictionaryService;

private:
    void ResolveCollaborators();
    bool IsDaily() const;
    // The model of the first readable level from n on (its number in `played`), or nothing.
    std::shared_ptr<LevelModel> ReadPlayableLevel(ILevelLoadingStrategy& strategy, int n, int& played);

    std::string _selectedLanguageId;
    std::shared_ptr<LevelABTestConfig> _levelAbTestConfig;
    std::shared_ptr<LevelABTestConfig> _dailyLevelAbTestConfig;
    std::shared_ptr<LevelSkippableTestConfig> _levelSkippableTestConfig;
    std::shared_ptr<LevelModel> _levelModel;
    bool _following = false;
    bool _inContext = false;
};

LEXORA_DECLARE_TYPE(LevelService);
