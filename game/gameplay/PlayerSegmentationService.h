// The player's difficulty segment for normal levels: each won level's time moves the player between
// segments, whose multiplier scales the next normal level's required points.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "architecture/Lifecycle.h"
#include "engine/core/Application.h"
#include "engine/core/TypeDeclare.h"
#include "framework/core/OstrelJsonMarkers.h"
#include "game/core/data/DDAConfig.h"
#include "game/gameplay/ICurrentLevelSource.h"

class PlayerInventory;
class IGameModeManager;
class LevelModel;
class LevelStartStream;
class LevelEndStream;

enum class PlayerSegment : int32_t { Undecided = 0, Expert = 1, AvgWealthy = 2, Avg = 3, AvgPoor = 4, Struggler = 5 };
enum class PerformanceTier : int32_t { Expert = 0, Average = 1, Struggler = 2 };
enum class SegmentationVariant : int32_t { None = 0, Simple = 1, Complex = 2 };

// "Unknown" for a value outside the enumeration.
std::string SegmentDisplayName(PlayerSegment segment);
std::string VariantName(SegmentationVariant variant);

class PlayerSegmentData {
public:
    SegmentationVariant assignedVariant = SegmentationVariant::None;
    PlayerSegment currentSegment = PlayerSegment::Undecided;
    int lastEvaluationLevel = 0;
    std::string lastEvaluationDate;
    std::string lastEvaluatedLanguage;
    std::map<std::string, float> partialDurations;
};

// The rules the two variants share; they differ only in where a level's two thresholds come from.
class SegmentationStrategyBase {
public:
    SegmentationStrategyBase(std::shared_ptr<DDAConfig> config, std::shared_ptr<PlayerInventory> inventory)
        : _config(std::move(config)), _playerInventory(std::move(inventory)) {}
    virtual ~SegmentationStrategyBase() = default;

    static PerformanceTier DeterminePerformanceTier(float duration, int low, int high);
    PlayerSegment ApplyMovementRules(PlayerSegment current, PerformanceTier tier) const;
    PlayerSegment CalculateWealthTier() const;
    static bool IsAverageTier(PlayerSegment segment);
    // Coins plus hints at the first hint's coin price, from the player's inventory (0 without one).
    int CalculateTotalWealth() const;
    float GetMultiplier(PlayerSegment segment, int level) const;

protected:
    PlayerSegment Evaluate(std::optional<std::pair<int, int>> thresholds, float duration, PlayerSegment current) const;

    std::shared_ptr<DDAConfig> _config;
    std::shared_ptr<PlayerInventory> _playerInventory;
};

class SimpleSegmentationStrategy : public SegmentationStrategyBase {
public:
    using SegmentationStrategyBase::SegmentationStrategyBase;
    static const std::vector<std::string>& SupportedLanguages();
    static bool IsLanguageSupported(const std::string& language);
    // "normal", "hard" or "veryHard" from the level's tag.
    static std::string DifficultyKey(const LevelModel& level);
    std::shared_ptr<DifficultyThreshold> GetThreshold(const LevelModel& level, const std::string& language) const;
    PlayerSegment EvaluateSegment(const LevelModel& level, float duration, const std::string& language, PlayerSegment current) const;
};

class ComplexSegmentationStrategy : public SegmentationStrategyBase {
public:
    using SegmentationStrategyBase::SegmentationStrategyBase;
    // p25 and p75 from the level's "p25-p75"; none (logged) otherwise.
    static std::optional<std::pair<int, int>> ParseThresholds(const LevelModel& level);
    PlayerSegment EvaluateSegment(const LevelModel& level, float duration, PlayerSegment current) const;
};

class PlayerSegmentationService : public Quenor::Kelvar::IInitializable, public Quenor::Kelvar::IDismissible {
public:
    static constexpr const char* SEGMENT_DATA_KEY = "PlayerSegmentData";
    static constexpr const char* DOMAIN = "Segmentation";

    virtual ~PlayerSegmentationService();
    void Initialize() override;
    void Dismiss() override;
    // Reads the configuration and the stored record; Initialize runs it after following the streams.
    void Start();

    // The multiplier for the next normal level; 1 while segmentation does not apply.
    virtual float GetDifficultyMultiplier() const;
    PlayerSegment GetCurrentSegment() const;
    PlayerSegment CurrentSegment() const { return GetCurrentSegment(); }
    SegmentationVariant GetAssignedVariant() const;
    std::string GetSegmentDisplayName() const;
    std::shared_ptr<DifficultyThreshold> GetThresholds() const;
    const std::optional<PlayerSegmentData>& SegmentData() const { return _segmentData; }

    void OnLevelStart(LevelStartStream& stream);
    void OnLevelEnd(LevelEndStream& stream);
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

    void RecordLevelCompletion(int level, float duration);
    void CleanupStalePartialDurations(int currentLevel);

    float DifficultyMultiplier = 1.0f;

    // Collaborators; looked up in the context when first needed, dropped on Dismiss. Tests may set them.
    std::shared_ptr<PlayerInventory> _playerInventory;
    std::shared_ptr<IGameModeManager> _gameModeManager;
    // Held weakly: the level service holds this service and hands itself over when it takes it.
    std::weak_ptr<ICurrentLevelSource> _levelService;

private:
    void LoadData();
    void SaveData();
    void SaveUserSegmentPreference();
    void AssignVariant();
    void InitializeActiveVariant();
    void CheckAndHandleLanguageChange();
    void UpdateDifficultyMultiplier();
    void EvaluateSegment(int level, float duration);
    bool ConfigActive() const { return _config && _config->isActive; }
    bool IsNormalMode();
    std::shared_ptr<ICurrentLevelSource> GetLevelService();
    std::shared_ptr<PlayerInventory> GetInventory();
    // Seconds of the timed level the game was not paused for.
    double ElapsedLevelSeconds() const;
    void AddPartialDuration(const std::string& key, double seconds);

    std::shared_ptr<DDAConfig> _config;
    std::optional<PlayerSegmentData> _segmentData;
    int _currentLevelNumber = 0;
    int _currentMonotonicLevel = 0;
    bool _timing = false;
    double _levelStartRealtime = 0;
    double _pausedSeconds = 0;
    std::optional<double> _pausedAt;
    std::unique_ptr<SimpleSegmentationStrategy> _simpleStrategy;
    std::unique_ptr<ComplexSegmentationStrategy> _complexStrategy;
    bool _inContext = false;
    bool _following = false;
    // The engine's own pause and quit notifications: looking the action service up here would make it
    // ahead of its own row.
    std::optional<Engine::Application::ListenerId> _quitListener;
    std::optional<Engine::Application::ListenerId> _pauseListener;
};

LEXORA_DECLARE_TYPE(PlayerSegment);
LEXORA_DECLARE_TYPE(PerformanceTier);
LEXORA_DECLARE_TYPE(SegmentationVariant);
LEXORA_DECLARE_TYPE(PlayerSegmentData);
LEXORA_DECLARE_TYPE(PlayerSegmentationService);
