// The daily quests: every local day three quests (win levels, find words, find long words) of three
// cumulative steps each. Play completes steps, the panel claims them for hints or coins, and the ninth
// claim pays a final reward; with round 2 switched on, a second set follows with its own targets.
// One record, "DailyQuestData" in domain "DailyQuest"; the badge counter is DailyQuestTaskItem.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "architecture/Delegate.h"
#include "architecture/Injection.h"
#include "architecture/Lifecycle.h"
#include "engine/core/DateTime.h"
#include "engine/core/TypeDeclare.h"
#include "framework/core/OstrelJsonMarkers.h"
#include "game/core/services/MonoActionService.h"
#include "game/core/signals/QuestType.h"
#include "game/economy/PlayerInventory.h"
#include "game/museumkit/HeritageService.h"

class DailyQuestConfig;
class DailyQuestRound2Config;
class DailyReward;
class LevelCompletedSignal;
class LogEntrySignal;
class WinQuestFromAdminSignal;

enum class QuestStep : std::int32_t { Easy = 0, Medium = 1, Hard = 2 };

class PendingRound2Entry {
public:
    QuestType questType = QuestType::LevelAdvance;
    int amount = 0;
};

class Quest {
public:
    Quest();
    Quest(QuestType type, std::vector<int> targets, int wordLength);

    QuestType type = QuestType::LevelAdvance;
    QuestStep currentStep = QuestStep::Easy;
    std::vector<int> targetValues{0, 0, 0};
    int currentProgress = 0;
    std::vector<int> claimedSteps{0, 0, 0};
    std::vector<int> completedSteps{0, 0, 0};
    int wordLength = 0;
    bool isAllClaimed = false;
    bool isCompleted = false;
    Engine::DateTime lastResetDate;
    std::string lastResetDateString;
    std::vector<int> rewardGiven{0, 0, 0};
    int previousProgress = 0;
    QuestStep previousStep = QuestStep::Easy;
    bool hasUnshownProgress = false;
    std::vector<QuestStep> unshownCompletedSteps;
    std::optional<std::string> unshownCompletedStepsString;
    int _lastShownProgress = 0;
    QuestStep _lastShownStep = QuestStep::Easy;

    int GetCurrentTarget() const { return Target(currentStep); }
    bool CanClaimReward(QuestStep step) const;
    // Progress within the step: what counts beyond the thresholds of the steps before it.
    int GetProgressForStep(QuestStep step) const;
    int GetPreviousProgressForStep(QuestStep step) const;
    // The current step's (old, new) values since the panel last showed the quest.
    std::pair<int, int> GetAnimationData() const;
    void MarkAnimationAsShown();
    void AddProgress(int amount);
    void ClaimReward(QuestStep step);
    void UpdateCurrentStep();
    // The threshold of a step: its target plus those of the steps before it.
    int Threshold(QuestStep step) const;
    int Target(QuestStep step) const;
    int TargetsBefore(QuestStep step) const;
    int ClaimedCount() const;
    // Arrays of a stored record that are not three long are mended, so no index runs out.
    void Normalize();
};

class DailyQuestData {
public:
    std::vector<Quest> quests;
    bool isFinalRewardClaimed = false;
    bool isBackUpFinalRewardActive = false;
    Engine::DateTime lastGeneratedDate;
    int seed = 0;
    int currentRound = 1;
    std::optional<std::vector<std::shared_ptr<PendingRound2Entry>>> pendingRound2Progress;
};

class DailyQuestService : public Quenor::Kelvar::IInitializable, public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(DailyQuestService)

public:
    static constexpr const char* QUEST_DATA_KEY = "DailyQuestData";
    static constexpr const char* QUEST_DOMAIN = "DailyQuest";
    static constexpr const char* Reason = "daily_quest_reward";

    DailyQuestService();
    virtual ~DailyQuestService();
    void Initialize() override;
    void Dismiss() override;

    // The round-1 configuration when it is switched on and complete (three targets each, three
    // rewards, both final rewards); none otherwise, which leaves the feature off.
    static std::shared_ptr<DailyQuestConfig> ActiveConfig();
    static bool IsRound2Enabled();
    // Switched on and reached: "CurrentLevel" at least the unlock level.
    static bool IsUnlocked();

    std::vector<Quest>& GetAllQuests();
    Quest* GetQuest(QuestType type);
    std::vector<DailyReward> GetRewardSteps() const;
    int GetQuestsCompletedAmount() const;
    bool AreAllQuestsCompleted() const { return GetQuestsCompletedAmount() == 9; }
    bool HasPendingRound2Progress() const;
    bool ShouldTransitionToRound2() const;
    void TransitionToRound2();
    bool ClaimReward(QuestType type, QuestStep step);
    bool ClaimFinalReward();
    void SaveQuestData();
    Engine::DateTime GetQuestResetTimeUtc() const;
    bool CanSendNotification() const;
    void UpdateQuestProgress(QuestType type, int amount);

    // The record of the current day; none before the first start.
    const std::optional<DailyQuestData>& Data() const { return _currentQuestData; }
    std::optional<DailyQuestData>& MutableData() { return _currentQuestData; }
    // The final reward of the current round as the record chose it.
    std::shared_ptr<DailyReward> FinalReward() const;

    void OnLevelCompleted(LevelCompletedSignal& signal);
    void OnWordSubmitted(LogEntrySignal& signal);
    void OnWinQuestFromAdmin(WinQuestFromAdminSignal& signal);
    void OnApplicationPause(bool paused);
    // Replaces the record when its day is over (or there is none).
    void CheckForNewDay();
    void GenerateDailyQuests();
    static std::map<QuestType, std::vector<int>> GetTargetsForRound(int round);
    static int CodePoints(const std::string& utf8);

private:
    void LoadData();
    bool AreAllRound1StepsCompleted() const;
    void BufferPendingRound2Progress(QuestType type, int amount);
    void EmptyBadge();
    void Pay(const DailyReward& reward, bool finalReward, const std::string& reasonText);
    static bool LevelCounts();

    std::optional<DailyQuestData> _currentQuestData;
    std::map<QuestType, std::vector<int>> _questTargets;
    std::map<QuestStep, std::shared_ptr<DailyReward>> _stepRewards;
    std::shared_ptr<PlayerInventory> _playerInventory;
    std::shared_ptr<MonoActionService> _monoActionService;
    std::shared_ptr<HeritageService> _heritageService;
    bool _following = false;
};

LEXORA_DECLARE_TYPE(PendingRound2Entry);
LEXORA_DECLARE_TYPE(Quest);
LEXORA_DECLARE_TYPE(DailyQuestData);
LEXORA_DECLARE_TYPE(DailyQuestService);
