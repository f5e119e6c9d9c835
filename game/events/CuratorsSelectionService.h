// The weekly curators' selection: from local midnight of the configured weekday, the first distinct
// paintings that won normal levels complete (up to the week's target) hang in the week's selection;
// one, three and five of them reach milestones that the screen pays when it opens. One record,
// "CuratorsSelectionData" in domain "CuratorsSelection".
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "architecture/Lifecycle.h"
#include "engine/core/DateTime.h"
#include "engine/core/TypeDeclare.h"
#include "framework/core/OstrelJsonMarkers.h"

// Declarations are enough here, because the header uses these types by reference or through
// shared_ptr, and both accept an incomplete type.
class CuratorsSelectionConfig;
class LevelEndStream;
class LevelStartStream;
class MenuStartStream;
class PatternInfo;
namespace Engine {
struct Sprite;
}

class CuratorsSelectionPaintingEntry {
public:
    int movementIndex = 0;
    int roomIndex = 0;
    int paintingIndex = 0;
    std::string paintingId;
};

class CuratorsSelectionData {
public:
    std::string currentSelectionStartDate;
    // An unfilled record has 0 for the target and for each reward. A test such as count >= target
    // holds for it with nothing won, since 0 >= 0, so a zero target needs its own check.
    int target = 0;
    int milestone1CoinReward = 0;
    int milestone2CoinReward = 0;
    int completionRubyReward = 0;
    int completionHintReward = 0;
    // The three lists start engaged but empty, while their type also allows no value at all. Code
    // that reads them has to test for nullopt before dereferencing.
    std::optional<std::vector<CuratorsSelectionPaintingEntry>> completedPaintings = std::vector<CuratorsSelectionPaintingEntry>{};
    std::optional<std::vector<int>> unlockedMilestones = std::vector<int>{};
    std::optional<std::vector<int>> claimedMilestones = std::vector<int>{};
    bool hasTutorialShown = false;
    int totalSelectionsCompleted = 0;
    bool hasSeenThisWeek = false;
    std::string completionDate;
    int lastSeenPaintingCount = 0;
};

class CuratorsSelectionAnimationInfo {
public:
    // The defaults describe a step without painting or reward. milestoneIndex is 0 there as well,
    // which is also a valid array index, so isMilestone has to be checked before the index is
    // used.
    struct StepInfo {
        int stepNumber = 0;
        bool hasPainting = false;
        bool isNewPainting = false;
        bool isMilestone = false;
        int milestoneIndex = 0;
        bool alreadyClaimed = false;
        bool shouldClaimNow = false;
        std::string rewardType;
        int rewardAmount = 0;
    };
    std::vector<StepInfo> steps;
    bool HasAnimations() const;
};

class CuratorsSelectionService : public Quenor::Kelvar::IInitializable, public Quenor::Kelvar::IDismissible {
public:
    static constexpr const char* DataKey = "CuratorsSelectionData";
    static constexpr const char* Domain = "CuratorsSelection";
    static constexpr const char* TutorialPopupId = "CuratorsSelectionTutorial";
    static constexpr int TutorialPriority = 7;
    // Painting counts by milestone index: index 0 needs 1 painting, index 1 needs 3, index 2 needs
    // 5, and 3 is out of range. The screen template marks its steps 0, 2 and 4 as milestones with
    // literals of its own, one below these counts, so a change here has to be repeated there.
    static constexpr int MilestoneThresholds[3] = {1, 3, 5};

    CuratorsSelectionService();
    virtual ~CuratorsSelectionService();
    void Initialize() override;
    void Dismiss() override;

    bool IsFeatureAvailable() const;
    int GetCompletedCount() const;
    int GetTarget() const;
    bool IsComplete() const;
    std::vector<CuratorsSelectionPaintingEntry> GetCompletedPaintings() const;
    int GetTotalSelectionsCompleted() const { return _data.totalSelectionsCompleted; }
    bool IsMilestoneUnlocked(int index) const;
    bool IsMilestoneClaimed(int index) const;
    // True between the two states: the milestone has been reached but its reward has not been
    // taken. The same index goes to both tests.
    bool HasUnclaimedMilestone(int index) const { return IsMilestoneUnlocked(index) && !IsMilestoneClaimed(index); }
    bool HasClaimableMilestone() const;
    bool IsRubyRewardAvailable() const;
    void ClaimMilestone(int milestoneIndex);
    CuratorsSelectionAnimationInfo GetAnimationInfo() const;
    void MarkPaintingsSeen();
    void MarkScreenOpened();
    void MarkTutorialShown();
    std::optional<Engine::DateTime> GetCompletionDate() const;
    std::shared_ptr<Engine::Sprite> GetPaintingSprite(const CuratorsSelectionPaintingEntry& entry) const;
    std::shared_ptr<PatternInfo> GetPaintingPattern(const CuratorsSelectionPaintingEntry& entry) const;
    Engine::TimeSpan GetTimeUntilReset() const;
    // Local midnight of the next reset weekday strictly after today.
    Engine::DateTime GetDateOfReset() const;
    void LogScreenOpenedEvent(const std::string& source) const;
    void LogShareTappedEvent() const;

    // Weekdays with Sunday 0; an unknown or missing name is Monday.
    static int ParseResetDay(const std::string& name);
    // A week's start as the record stores it: "yyyy-MM-dd".
    static std::string DayText(const Engine::DateTime& date);
    // Both functions take the moment as an argument and are static, so a week boundary can be
    // worked out for any date without a service.
    static Engine::DateTime GetCurrentWeekResetDay(const Engine::DateTime& now, int resetDay);
    static Engine::DateTime GetNextResetDay(const Engine::DateTime& now, int resetDay);

    void CheckWeeklyReset();
    void RegisterPainting(int movementIndex, int roomIndex, int paintingIndex, const std::string& paintingId);
    void OnLevelStart(LevelStartStream& stream);
    void OnLevelEnd(LevelEndStream& stream);
    void OnMenuStart(MenuStartStream& stream);
    // The reference points into the service: it shows later changes to the week and must not
    // outlive the service. Copy the record where a fixed snapshot is needed.
    const CuratorsSelectionData& Data() const { return _data; }

private:
    void LoadData();
    void SaveData();
    void CheckMilestoneUnlocks(int count);
    void SendHolderStateUpdate();
    void LogPendingMilestonesOnSessionStart();
    int ResetDay() const;
    int PlayerLevel() const;

    CuratorsSelectionData _data;
    std::shared_ptr<CuratorsSelectionConfig> _config;
    // Zero is the starting value of the ids and also a possible index, so the ids alone cannot
    // tell whether a snapshot was taken; the flag beside them does.
    int _preLevelMovementId = 0, _preLevelRoomId = 0, _preLevelPaintingId = 0;
    bool _preLevelSnapshotValid = false;
    // Held outside _data, so it is not part of the record and starts as false with each new
    // service.
    bool _hasSentPendingMilestonesThisSession = false;
    bool _following = false;
};

LEXORA_DECLARE_TYPE(CuratorsSelectionPaintingEntry);
LEXORA_DECLARE_TYPE(CuratorsSelectionData);
LEXORA_DECLARE_TYPE(CuratorsSelectionService);
