// The progressive missions: a Monday-to-Thursday and a Friday-to-Sunday event of the local week, each
// a ladder of steps filled by the letters of correct normal-mode words. Completed steps are claimed
// by the menu, which grants their rewards held back for its claim animation. One record,
// "ProgressiveMissionData" in domain "ProgressiveMission".
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "architecture/Lifecycle.h"
#include "engine/core/DateTime.h"
#include "engine/core/TypeDeclare.h"
#include "framework/core/OstrelJsonMarkers.h"
#include "game/core/signals/MissionType.h"

class AddProgressiveLettersFromAdminSignal;
class MissionConfig;
class WordSubmitStream;

class MissionRewardData {
public:
    std::string type;
    int amount = 0;
    int durationMinutes = 0;
};

class MissionStepData {
public:
    // GetTarget looks a language up by its lower-cased id, so the keys have to be lower case to be
    // found.
    std::map<std::string, int> targetByLanguage;
    // Copying a step copies only the pointer, so both copies share one reward object and a change
    // made through one shows in the other.
    std::shared_ptr<MissionRewardData> reward;
    std::shared_ptr<MissionRewardData> rubyOverrideReward;

    // The lower-cased language's target, else the "en" one (warned); nullopt when neither exists.
    std::optional<int> GetTarget(const std::string& languageId) const;
};

class MissionEventData {
public:
    int currentStep = 0;
    int currentProgress = 0;
    // Kept apart from currentStep and currentProgress, so that what was last shown can lag behind
    // what has been reached.
    int lastDisplayedStepIndex = 0;
    int lastDisplayedProgress = 0;
    int gatheredProgressInLastLevel = 0;
    // Holds the earliest possible date until the event is given a real start.
    Engine::DateTime eventStartDate = Engine::DateTime::MinValue();
    // Both flag lists are read by step index, in the order of steps.
    std::vector<bool> claimedSteps;
    std::vector<bool> completedSteps;
    std::vector<MissionStepData> steps;

    // Reads only the last step's flag, so it speaks for the whole ladder as long as the steps are
    // claimed in order; {false, false, true} also answers true. The empty test comes first because
    // back() on an empty vector is undefined.
    bool AllStepsClaimed() const { return !claimedSteps.empty() && claimedSteps.back(); }
    // A default-constructed event has no steps and no flags, so it is not valid until it has been
    // filled.
    bool IsValid() const { return !steps.empty() && !claimedSteps.empty(); }
};

class TimedReward {
public:
    std::string type;
    Engine::DateTime expirationTime;
    bool isActive = false;

    static TimedReward Make(std::string type, int minutes);
    bool IsExpired() const;
};

class ProgressiveMissionData {
public:
    MissionEventData mondayToThursdayEvent;
    MissionEventData fridayToSundayEvent;
    std::vector<TimedReward> activeTimedRewards;
};

class ProgressiveMissionService : public Quenor::Kelvar::IInitializable, public Quenor::Kelvar::IDismissible {
public:
    static constexpr const char* DATA_KEY = "ProgressiveMissionData";
    static constexpr const char* DOMAIN = "ProgressiveMission";

    ProgressiveMissionService();
    virtual ~ProgressiveMissionService();
    void Initialize() override;
    void Dismiss() override;

    ActiveEvent GetActiveEvent() const;
    MissionEventData& GetEventData(ActiveEvent event);
    // The active event is worked out again at each call. A reference kept across the change of
    // event still names the former one, so fetch it anew rather than store it.
    MissionEventData& GetCurrentEventData() { return GetEventData(GetActiveEvent()); }
    void AddProgress(int amount);
    void ClaimReward(int stepIndex);
    std::shared_ptr<MissionRewardData> GetReward(int stepIndex, ActiveEvent event);
    int GetTotalSteps(ActiveEvent event);
    // 0 out of range; a step without a target for the language or "en" is unreachable (INT_MAX).
    int GetTargetForStep(ActiveEvent event, int stepIndex);
    int GetCurrentStep();
    int GetCurrentProgress();
    bool IsStepClaimed(int stepIndex);
    bool IsStepCompleted(int stepIndex);
    // A step can be claimed only between its completion and its claim: completed and unclaimed
    // gives true, while an unfinished or an already claimed step gives false.
    bool CanClaimStep(int stepIndex) { return IsStepCompleted(stepIndex) && !IsStepClaimed(stepIndex); }
    // A read-only reference to the live record, not a copy: later changes show through it, and it
    // must not outlive the service.
    const ProgressiveMissionData& GetMissionData() const { return _data; }
    std::vector<TimedReward> GetActiveTimedRewards();
    Engine::DateTime GetDateOfResetUtc() const;
    static int CountTargetLetters(const std::string& word);
    void SaveData();

    void CheckForReset();
    // Static, with the time passed in: the result cannot depend on a service's own data, so any
    // date can be tried without building one.
    static Engine::DateTime LastMonday(const Engine::DateTime& now);
    static Engine::DateTime LastFriday(const Engine::DateTime& now);
    static ActiveEvent EventOfDay(const Engine::DateTime& now);
    std::string CurrentLanguageId() const;

private:
    void LoadData();
    void ResetEvent(ActiveEvent event);
    void OnWordSubmit(WordSubmitStream& stream);
    void OnApplicationPause(bool paused);
    void OnAdminLetters(AddProgressiveLettersFromAdminSignal& signal);
    void GrantReward(const MissionRewardData& reward);
    void PruneTimedRewards();

    ProgressiveMissionData _data;
    bool _following = false;
};

MissionEventData BuildMissionEventData(const MissionConfig& config, const Engine::DateTime& startDate);

LEXORA_DECLARE_TYPE(MissionRewardData);
LEXORA_DECLARE_TYPE(MissionStepData);
LEXORA_DECLARE_TYPE(MissionEventData);
LEXORA_DECLARE_TYPE(TimedReward);
LEXORA_DECLARE_TYPE(ProgressiveMissionData);
LEXORA_DECLARE_TYPE(ProgressiveMissionService);
