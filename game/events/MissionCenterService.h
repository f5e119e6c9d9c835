// The mission center: in each half of the local week (Monday to Thursday, Friday to Sunday) five
// missions count found words, won and very hard levels, progressive letters and hints through five
// stages; a claimed stage pays points, points claim milestones by themselves, and each milestone
// unlocks the museum of a visitor drawn from the catalogues. One record, "MissionCenterData" in domain
// "MissionCenter".
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "architecture/Lifecycle.h"
#include "engine/core/DateTime.h"
#include "engine/core/TypeDeclare.h"
#include "framework/core/OstrelJsonMarkers.h"
#include "game/core/signals/MissionType.h"
#include "game/events/MissionMapCatalog.h"

// Only references and shared pointers to these classes appear below, for which a declaration is
// enough; code that uses their members needs their own headers.
class MissionCenterConfig;
class MissionMuseumSetCatalog;
class NicknameCatalog;
class MonoActionService;
class LevelCompletedSignal;
class LogEntrySignal;
class HintUsedSignal;
class RewardedHintRevealRequestedSignal;
class ProgressiveMissionCurrencyCollectedSignal;
class WinMissionCenterFromAdminSignal;
class ResetMissionCenterFromAdminSignal;
class SetMissionCenterMapFromAdminSignal;
class FinishAllMissionsFromAdminSignal;
namespace Engine {
struct Sprite;
}

// An incomplete type may be the declared return type of GetProgressAnimationData, but a caller of
// that method must include the full definition.
template <class T> struct AnimationUpdatableData;

// One mission's rules. stageTargets and stagePoints are parallel, indexed by stage.
class MissionDefinition {
public:
    // Holds a MissionType cast to int, and links a MissionState to its definition.
    int type = 0;
    // Totals counted from the start of the window, not amounts per stage.
    std::vector<int> stageTargets;
    std::vector<int> stagePoints;
};

class MilestoneDefinition {
public:
    // The cost on top of the earlier milestones; CumulativeThreshold adds them up.
    int pointsRequired = 0;
    std::string rewardType;
    int rewardAmount = 0;
};

// The event as built from the configuration. It is not stored itself; its id, missions and
// milestones are copied into MissionCenterData when a window starts.
class MissionCenterEventDefinition {
public:
    std::string eventId;
    std::string titleKey;
    std::string themeId;
    std::vector<int> activeDays;
    std::vector<MissionDefinition> missions;
    std::vector<MilestoneDefinition> milestones;
};

// The player's standing in one mission for the current window, matched to its definition by type.
class MissionState {
public:
    int type = 0;
    // Keeps growing through all stages of the window, and can run ahead of the stage that is open.
    int cumulativeProgress = 0;
    // A count, so it is also the index of the next stage to complete. It never passes currentStage
    // + 1.
    int completedStages = 0;
    // Separate from completedStages, because a completed stage pays only when it is claimed. It
    // can be null after loading until RepairRecord fills it.
    std::optional<std::vector<int>> claimedStageIndices = std::vector<int>{};
    // Stages already reported to analytics as earned, kept so that each is reported once.
    std::optional<std::vector<int>> loggedEligibleStages = std::vector<int>{};
    int _lastShownProgress = 0;
    // -1 matches no stage, so the first claimable stage of a window is animated.
    int _claimableAnimationShownStage = -1;

    // From the last shown progress to the current one, both clamped to 0..target.
    AnimationUpdatableData<int> GetProgressAnimationData(int target) const;
    // Call it after the animation data was taken; the next range then starts from the present
    // progress.
    void MarkAnimationShown() { _lastShownProgress = cumulativeProgress; }
    bool ShouldAnimateClaimable(int stage) const { return stage != _claimableAnimationShownStage; }
    void MarkClaimableAnimationShown(int stage) { _claimableAnimationShownStage = stage; }
};

// Everything that is saved for one window, including copies of the rules it is played by. A
// default instance carries no event id, so the next refresh with an event replaces it with a fresh
// window.
class MissionCenterData {
public:
    std::string eventId;
    // Local midnight of the Monday or Friday that opened the window; an earlier value than the
    // current window's start makes the record stale.
    Engine::DateTime periodStart;
    std::vector<MissionState> missions;
    std::vector<MissionDefinition> missionSnapshot;
    std::vector<MilestoneDefinition> milestoneSnapshot;
    // Zero-based and shared by all missions; it rises when every mission has claimed the stage.
    int currentStage = 0;
    // Sum of the points of claimed stages. Milestones are measured against it but take nothing
    // from it.
    int totalPoints = 0;
    // Indices into milestoneSnapshot, added from the lowest upwards as the points suffice.
    std::vector<int> claimedMilestones;
    // The shuffled order and its position outlive the window: BuildFreshData copies them into the
    // next record.
    std::optional<std::vector<int>> shuffledSetOrder = std::vector<int>{};
    int bagPosition = 0;
    // -1 means that nothing was drawn yet, which RefreshEventState uses to decide whether to
    // advance the bag.
    int activeSetIndex = -1;
    std::optional<std::vector<int>> shuffledMapOrder = std::vector<int>{};
    int mapBagPosition = 0;
    int layoutIndex = -1;
    int activeMapIndex = -1;
    // This and the following milestone lists hold one entry per milestone, at the milestone's
    // index.
    std::vector<int> milestoneMuseumLevels;
    std::vector<std::string> milestoneBustIds;
    std::vector<std::string> milestoneArtifactIds;
    // Parallel to milestoneNicknames. When either is too short, both are cut to a common length
    // and refilled together.
    std::optional<std::vector<int>> milestoneCountries = std::vector<int>{};
    std::optional<std::vector<std::string>> milestoneNicknames = std::vector<std::string>{};
    // Set when a stage is completed or a milestone claimed, and cleared by MarkBadgeSeen.
    bool hasUnseenClaimable = false;
    // Keeps a finished window from raising the completion counter again at a later refresh.
    bool completionCounted = false;
};

// Owns the event's record and its rules. Queries read the record as it stands, while
// RefreshEventState, AddProgress and ClaimMission may replace it, so views should fetch it again
// after those calls.
class MissionCenterService : public Quenor::Kelvar::IInitializable, public Quenor::Kelvar::IDismissible {
public:
    static constexpr const char* DATA_KEY = "MissionCenterData";
    static constexpr const char* DATA_DOMAIN = "MissionCenter";
    // Where a stored record that does not read is kept, so that nothing of it is lost.
    static constexpr const char* UNREADABLE_KEY = "MissionCenterData.unreadable";
    // Stored with each record; a record with a different id is replaced at the next refresh, even
    // within its window.
    static constexpr const char* SYNTHETIC_EVENT_ID = "mission_center";
    static constexpr int STAGE_COUNT = 5;
    // Used both as the pay of each stage and as the base of the milestone costs when the
    // configuration gives no rewards.
    static constexpr int DefaultStagePoints[5] = {10, 20, 30, 40, 50};
    static constexpr int MinVisitorLevel = 100;
    static constexpr int MaxVisitorLevel = 9000;
    static constexpr double StepGrowthPerMilestone = 0.6;
    static constexpr double RecencyDecay = 0.75;
    static constexpr double RepeatPenalty = 0.5;

    struct LadderEntry {
        int RoomId = 0;
        int PaintingId = 0;
        int CumulativeCost = 0;
    };
    struct PaintingLadder {
        std::vector<LadderEntry> Entries;
        std::vector<std::string> MovementIds;
    };

    MissionCenterService();
    virtual ~MissionCenterService();
    void Initialize() override;
    void Dismiss() override;

    // Null until a refresh has found an event. The service keeps ownership, and the pointer
    // dangles once a new window or a reset replaces the record.
    MissionCenterData* Data() { return _data.get(); }
    const MissionCenterData* Data() const { return _data.get(); }
    std::shared_ptr<MissionCenterEventDefinition> GetTodaysEvent();
    // The const form casts constness away because the first successful call fills the cached
    // event.
    std::shared_ptr<MissionCenterEventDefinition> GetTodaysEvent() const { return const_cast<MissionCenterService*>(this)->GetTodaysEvent(); }
    bool IsEventActive() const;
    Engine::DateTime GetCurrentWindowStart() const;
    Engine::DateTime GetEventResetTimeUtc() const;
    void RefreshEventState();
    void AddProgress(MissionType type, int amount);
    bool CanClaimMission(int missionIndex, int stage) const;
    bool HasClaimableMission() const;
    bool ClaimMission(int missionIndex, int stage);
    int CurrentMilestoneIndex() const;
    int CumulativeThreshold(int milestoneIndex) const;
    float CurrentMilestoneFill() const;
    bool HasUnseenClaimable() const;
    bool ShouldShowBadge() const;
    bool AreAllMilestonesCompleted() const;
    void MarkBadgeSeen();
    void SaveData();
    // The event a configuration describes: its missions in a fixed order, and a milestone per stage.
    static std::shared_ptr<MissionCenterEventDefinition> BuildEventFromConfig(const MissionCenterConfig& config);

    // The window rules on a given local time.
    static Engine::DateTime GetLastMonday(const Engine::DateTime& now);
    static Engine::DateTime GetLastFriday(const Engine::DateTime& now);
    static bool IsFridayToSunday(const Engine::DateTime& day);
    static Engine::DateTime WindowStartOf(const Engine::DateTime& now);
    static Engine::DateTime ResetTimeUtcOf(const Engine::DateTime& now);

    // ---- visitor museums ----
    int GetMilestoneVisitorLevel(int i) const;
    std::shared_ptr<Engine::Sprite> GetMilestoneMuseumSprite(int i) const;
    std::optional<std::string> GetMilestoneBustId(int i) const;
    std::optional<std::string> GetMilestoneArtifactId(int i) const;
    std::string GetMilestoneCountryName(int i) const;
    std::string GetMilestoneNickname(int i) const;
    std::optional<std::string> GetMilestoneBustName(int i) const;
    std::optional<std::string> GetMilestoneArtifactName(int i) const;
    std::optional<std::string> GetMilestonePaintingId(int i) const;
    std::optional<std::string> GetMilestonePaintingName(int i) const;
    int GetMilestonePaintingCount(int i) const;
    int GetMilestoneBustCount(int i) const;
    int GetMilestoneArtifactCount(int i) const;
    int GetMilestoneTotalPieceCount(int i) const;

    std::vector<int> RollVisitorLevels(int count) const;
    static int SkewedStep();
    static std::vector<std::string> RollVisitorCollectibles(int count, const std::vector<std::string>& poolByRecency);
    std::vector<std::string> GetReleasedBustIds() const;
    std::vector<std::string> GetReleasedArtifactIds() const;
    int AdvanceBag();
    int AdvanceMapBag();
    static std::vector<int> ShuffleIndices(int count);
    void PopulateVisitorIdentity(int fromIndex, int milestoneCount);
    bool VisitorIdentityMatchesCatalog(int milestoneCount) const;
    std::optional<PaintingLadder> BuildPaintingLadder() const;
    static int GetRecencyOwnedCount(const std::string& lastId, const std::vector<std::string>& poolByRecency);
    // The seed of milestone i's painting movement in the window starting at periodStart.
    static std::int32_t PaintingSeed(const Engine::DateTime& periodStart, int milestoneIndex);

    // The catalogues the visitors draw from (the project context's, or a test's).
    void UseCatalogs(std::shared_ptr<MissionMuseumSetCatalog> sets, std::shared_ptr<MissionMapCatalog> maps,
                     std::shared_ptr<NicknameCatalog> nicknames);

    // Followed signals.
    void OnLevelCompleted(LevelCompletedSignal& signal);
    void OnLogEntry(LogEntrySignal& signal);
    void OnHintUsed(HintUsedSignal& signal);
    void OnRewardedHintReveal(RewardedHintRevealRequestedSignal& signal);
    void OnProgressiveCurrency(ProgressiveMissionCurrencyCollectedSignal& signal);
    void OnAdminProgress(WinMissionCenterFromAdminSignal& signal);
    void OnAdminReset(ResetMissionCenterFromAdminSignal& signal);
    void OnAdminSetMap(SetMissionCenterMapFromAdminSignal& signal);
    void OnAdminFinishAllMissions(FinishAllMissionsFromAdminSignal& signal);
    void OnFocusChanged(bool paused);

private:
    void LoadRecord();
    void BuildFreshData(const MissionCenterEventDefinition& definition, const Engine::DateTime& windowStart);
    void RepairRecord();
    const MissionDefinition* DefinitionOf(int type) const;
    void EvaluateMission(MissionState& state);
    void EvaluateAll();
    void TryAdvanceStage();
    void LogNewlyEligibleMissions();
    void AutoClaimMilestones();
    void TryCountCompletion();
    void SendRefresh();
    int MilestoneCount() const;
    int MovementCount(const PaintingLadder& ladder) const;

    // Sole owner of the record. Private helpers such as EvaluateAll and TryAdvanceStage
    // dereference it unchecked, so their callers must make sure it exists.
    std::unique_ptr<MissionCenterData> _data;
    // Filled by the first GetTodaysEvent call that finds an active configuration, and not rebuilt
    // afterwards.
    std::shared_ptr<MissionCenterEventDefinition> _event;
    std::shared_ptr<MonoActionService> _monoActionService;
    std::shared_ptr<MissionMuseumSetCatalog> _setCatalog;
    std::shared_ptr<MissionMapCatalog> _mapCatalog;
    std::shared_ptr<NicknameCatalog> _nicknameCatalog;
    // True between a completed Initialize and the next Dismiss.
    bool _following = false;
};

LEXORA_DECLARE_TYPE(MissionDefinition);
LEXORA_DECLARE_TYPE(MilestoneDefinition);
LEXORA_DECLARE_TYPE(MissionState);
LEXORA_DECLARE_TYPE(MissionCenterData);
LEXORA_DECLARE_TYPE(MissionCenterService);
