/*
 * Runs two recurring letter-collecting missions, one from Monday to Thursday and one from Friday
 * to Sunday, whose records live together in _data and are saved as one. Correct words reach
 * OnWordSubmit, which first replaces outdated records through CheckForReset and then passes the
 * letter count to AddProgress; that walks the steps, marks them completed and sends signals.
 * Completing a step pays nothing by itself: ClaimReward checks the flags and hands the reward to
 * GrantReward. Records are built from the config when nothing is saved and again at a reset; in
 * between the saved copy counts. LoadData must run before anything else touches _data.
 */
#include "game/events/ProgressiveMissionService.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <set>
#include <stdexcept>

#include "architecture/ContextExtensions.h"
#include "engine/core/Debug.h"
#include "framework/analytics/Analytics.h"
#include "framework/core/PersistentData.h"
#include "engine/core/DateTime.h"
#include "game/core/KelvarExtensions.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/ProgressiveMissionConfig.h"
#include "game/core/data/RCService.h"
#include "game/core/language/Cultures.h"
#include "game/core/language/LanguageManager.h"
#include "game/core/services/MonoActionService.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameStreams.h"
#include "game/economy/PlayerInventory.h"
#include "game/museumkit/HeritageService.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;
using Engine::DateTime;

namespace {

// Replaces the first {0} and then the first {1}; further occurrences stay as they are. "Step {0}"
// with "3" gives "Step 3". The second search runs over the text already filled in, so a value for
// {0} should not itself contain "{1}".
std::string ProgressiveFormat(std::string text, const std::string& a, const std::string& b = {}) {
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, a);
    if (auto at = text.find("{1}"); at != std::string::npos) text.replace(at, 3, b);
    return text;
}

// Turns a config reward into the saved kind as a separate object, so later changes to the record
// never reach the config. Null stays null and means that the step has no reward.
std::shared_ptr<MissionRewardData> ProgressiveCopy(const std::shared_ptr<MissionRewardConfig>& reward) {
    if (!reward) return nullptr;
    auto copy = std::make_shared<MissionRewardData>();
    copy->type = reward->type;
    copy->amount = reward->amount;
    copy->durationMinutes = reward->durationMinutes;
    return copy;
}

// Warned once per language and step, so a missing target does not flood the log at every word.
std::set<std::string>& ProgressiveMissingTargets() {
    // Lives until the program ends and is not saved, so each missing target is reported again
    // after a restart.
    static std::set<std::string> warned;
    return warned;
}

}  // namespace

// ---- records ----

std::optional<int> MissionStepData::GetTarget(const std::string& languageId) const {
    // The id is lowered before the lookup, but the map's keys are copied from the config
    // unchanged, so a language is found only if the config writes it in lower case.
    const std::string id = Cultures::ToLowerInvariant(languageId);
    if (auto it = targetByLanguage.find(id); it != targetByLanguage.end()) return it->second;
    Engine::Debug::LogWarning("[MissionStepData] Target not found for language '" + languageId + "'");
    // English stands in for a missing language. With neither present the result is empty:
    // AddProgress then stops at the step, and GetTargetForStep reports INT_MAX.
    if (auto it = targetByLanguage.find("en"); it != targetByLanguage.end()) return it->second;
    return std::nullopt;
}

// Stores the moment of expiry instead of the minutes left, so the reward keeps running out while
// the game is closed.
TimedReward TimedReward::Make(std::string type, int minutes) {
    TimedReward reward;
    reward.type = std::move(type);
    reward.expirationTime = Engine::WallClock::Now().AddMinutes(minutes);
    reward.isActive = true;
    return reward;
}

// The moment of expiry itself already counts as expired, so a reward made with 0 minutes is never
// active.
bool TimedReward::IsExpired() const { return Engine::WallClock::Now() >= expirationTime; }

// Builds a fresh record with every step unclaimed and uncompleted. The flag lists and the steps
// all get the config's step count, so one index addresses the same step in all three.
MissionEventData BuildMissionEventData(const MissionConfig& config, const DateTime& startDate) {
    MissionEventData record;
    record.eventStartDate = startDate;
    const std::size_t count = config.steps ? config.steps->size() : 0;
    record.claimedSteps.assign(count, false);
    record.completedSteps.assign(count, false);
    for (std::size_t i = 0; i < count; ++i) {
        const MissionStepConfig& step = (*config.steps)[i];
        MissionStepData data;
        data.reward = ProgressiveCopy(step.reward);
        data.rubyOverrideReward = ProgressiveCopy(step.rubyOverrideReward);
        // Without any targets the steps are still added with their rewards, so indices stay
        // aligned, but none of them can be completed.
        if (!config.targetAmountsByLanguage) {
            Engine::Debug::LogError("[ProgressiveMissionService] targetAmountsByLanguage is null!");
        } else {
            for (const auto& [language, targets] : *config.targetAmountsByLanguage) {
                // A target list may be shorter than the ladder: with 3 targets for 5 steps, steps
                // 0 to 2 get an entry and steps 3 and 4 get a warning. The language is then absent
                // from those steps, and GetTarget falls back to "en".
                if (i < targets.size()) data.targetByLanguage[language] = targets[i];
                else
                    Engine::Debug::LogWarning(ProgressiveFormat("[ProgressiveMissionService] Language '{0}' missing target at step index {1}",
                                                                language, std::to_string(i)));
            }
        }
        record.steps.push_back(std::move(data));
    }
    return record;
}

// ---- lifecycle ----

ProgressiveMissionService::ProgressiveMissionService() = default;
ProgressiveMissionService::~ProgressiveMissionService() = default;

void ProgressiveMissionService::Initialize() {
    // Must come first: the handlers followed below, the reset check and the pruning all work on
    // _data.
    LoadData();
    K::ContextExtensions::FollowStream<WordSubmitStream>(this, KELVAR_BIND(this, OnWordSubmit), 10);
    K::ContextExtensions::FollowEvent<AddProgressiveLettersFromAdminSignal>(this, KELVAR_BIND(this, OnAdminLetters));
    CheckForReset();
    PruneTimedRewards();
    if (auto mono = K::ContextExtensions::Resolve<MonoActionService>(this, false))
        mono->AddApplicationPauseListener(KELVAR_BIND(this, OnApplicationPause));
    // Dismiss does nothing until this is set, so it is set last, once everything that has to be
    // undone is in place.
    _following = true;
}

void ProgressiveMissionService::Dismiss() {
    if (!_following) return;
    // Cleared before unfollowing, so a second Dismiss returns at once even if the first one failed
    // halfway; such a failure is logged and not passed on.
    _following = false;
    try {
        K::ContextExtensions::UnfollowStream<WordSubmitStream>(this, KELVAR_BIND(this, OnWordSubmit));
        KelvarExtensions::TryUnfollowEvent<AddProgressiveLettersFromAdminSignal>(this, KELVAR_BIND(this, OnAdminLetters));
        if (auto mono = K::ContextExtensions::Resolve<MonoActionService>(this, false))
            mono->RemoveApplicationPauseListener(KELVAR_BIND(this, OnApplicationPause));
    } catch (const std::exception& e) {
        Engine::Debug::LogError(ProgressiveFormat("[ProgressiveMissionService] Error unsubscribing: {0}", e.what()));
    }
}

void ProgressiveMissionService::LoadData() {
    // A saved record wins over the config. Targets or rewards changed in the config therefore do
    // not touch a running event; they arrive when ResetEvent builds the next record.
    if (!Quenor::Ostrel::PersistentData::Get<std::string>(DATA_KEY, std::string(), DOMAIN).empty()) {
        _data = ProgressiveMissionData{};
        PersistentDataService::GetSerializableObject(DATA_KEY, _data, DOMAIN);
        return;
    }
    _data = ProgressiveMissionData{};
    const auto config = RCService::GetProgressiveMissionConfig();
    const DateTime now = Engine::WallClock::Now();
    if (!config) {
        Engine::Debug::LogError("[ProgressiveMissionService] Failed to load Progressive Mission config from RC");
    } else {
        // The start date is the beginning of the current window and not the present moment, so the
        // CheckForReset that follows in Initialize finds the new record up to date and leaves it
        // alone.
        if (config->mondayToThursdayMission && config->mondayToThursdayMission->steps)
            _data.mondayToThursdayEvent = BuildMissionEventData(*config->mondayToThursdayMission, LastMonday(now));
        else Engine::Debug::LogWarning("[ProgressiveMissionService] Monday-Thursday mission config is null or has no steps");
        if (config->fridayToSundayMission && config->fridayToSundayMission->steps)
            _data.fridayToSundayEvent = BuildMissionEventData(*config->fridayToSundayMission, LastFriday(now));
        else Engine::Debug::LogWarning("[ProgressiveMissionService] Friday-Sunday mission config is null or has no steps");
    }
    SaveData();
}

void ProgressiveMissionService::SaveData() {
    PersistentDataService::SetSerializableObject(DATA_KEY, _data, DOMAIN);
}

// ---- windows ----

DateTime ProgressiveMissionService::LastMonday(const DateTime& now) {
    const DateTime d = now.Date();
    return d.AddDays(-((static_cast<int>(d.DayOfWeek()) + 6) % 7));
}

// The same for Friday: Friday gives (5 + 2) % 7 = 0 days back, Sunday 2 and Thursday 6.
DateTime ProgressiveMissionService::LastFriday(const DateTime& now) {
    const DateTime d = now.Date();
    return d.AddDays(-((static_cast<int>(d.DayOfWeek()) + 2) % 7));
}

// Looks at the weekday alone and always names one of the two events; whether that event is
// switched on is decided in GetActiveEvent.
ActiveEvent ProgressiveMissionService::EventOfDay(const DateTime& now) {
    switch (now.DayOfWeek()) {
    case Engine::DayOfWeek::Friday:
    case Engine::DayOfWeek::Saturday:
    case Engine::DayOfWeek::Sunday: return ActiveEvent::FridayToSunday;
    default: return ActiveEvent::MondayToThursday;
    }
}

ActiveEvent ProgressiveMissionService::GetActiveEvent() const {
    const auto config = RCService::GetProgressiveMissionConfig();
    // The switch for the whole feature and the player's level come before the weekday. A player
    // exactly at minLevel takes part. The config is read anew on each call, so an event can end
    // early when it is switched off.
    if (!config || !config->isActive || PersistentDataService::GetInt("CurrentLevel") < config->minLevel) return ActiveEvent::None;
    if (EventOfDay(Engine::WallClock::Now()) == ActiveEvent::MondayToThursday)
        return config->mondayToThursdayMission && config->mondayToThursdayMission->isActive ? ActiveEvent::MondayToThursday : ActiveEvent::None;
    return config->fridayToSundayMission && config->fridayToSundayMission->isActive ? ActiveEvent::FridayToSunday : ActiveEvent::None;
}

// Each window ends where the other starts: Monday plus 4 days is Friday midnight, Friday plus 3
// days is Monday midnight. With no active event the result is the present moment, so no time is
// left.
DateTime ProgressiveMissionService::GetDateOfResetUtc() const {
    const DateTime now = Engine::WallClock::Now();
    DateTime local = now;
    switch (GetActiveEvent()) {
    case ActiveEvent::MondayToThursday: local = LastMonday(now).AddDays(4); break;
    case ActiveEvent::FridayToSunday: local = LastFriday(now).AddDays(3); break;
    default: break;
    }
    // The midnights are those of the player's local day, so the value is marked as local before
    // the conversion. At two hours ahead of UTC, Friday 00:00 becomes Thursday 22:00.
    return local.SpecifyKind(Engine::DateTimeKind::Local).ToUniversalTime();
}

// The comparison is strict, so a record from the current window is left alone and the check can
// run at every word or pause. A Monday record still matches on Sunday; a day later LastMonday
// moves on by seven days and the record is replaced. Both records are checked whichever event is
// active.
void ProgressiveMissionService::CheckForReset() {
    const DateTime now = Engine::WallClock::Now();
    if (_data.mondayToThursdayEvent.eventStartDate < LastMonday(now)) ResetEvent(ActiveEvent::MondayToThursday);
    if (_data.fridayToSundayEvent.eventStartDate < LastFriday(now)) ResetEvent(ActiveEvent::FridayToSunday);
}

void ProgressiveMissionService::ResetEvent(ActiveEvent event) {
    const auto config = RCService::GetProgressiveMissionConfig();
    const bool monday = event == ActiveEvent::MondayToThursday;
    const std::shared_ptr<MissionConfig> mission = config ? (monday ? config->mondayToThursdayMission : config->fridayToSundayMission) : nullptr;
    // With the feature or this mission switched off the old record and its old start date stay, so
    // the next check tries again and the reset happens once the mission is back on.
    if (!config || !config->isActive || !mission || !mission->isActive) {
        SaveData();
        return;
    }
    if (mission->steps) {
        const DateTime now = Engine::WallClock::Now();
        MissionEventData record = BuildMissionEventData(*mission, monday ? LastMonday(now) : LastFriday(now));
        auto heritage = K::ContextExtensions::Resolve<HeritageService>(this, false);
        // While an artifact is active, a step with a usable override pays that instead: it needs
        // an amount of at least 1 and a type. A copy goes into reward, the field ClaimReward
        // reads, so the choice is fixed for the whole window even if the artifact's state changes
        // later.
        if (heritage && heritage->IsArtifactActive())
            for (MissionStepData& step : record.steps)
                if (step.rubyOverrideReward && step.rubyOverrideReward->amount >= 1 && !step.rubyOverrideReward->type.empty())
                    step.reward = std::make_shared<MissionRewardData>(*step.rubyOverrideReward);
        // Overwrites the whole record in place, so progress and claim flags of the last window are
        // gone, including rewards that were completed but never claimed.
        GetEventData(event) = std::move(record);
    }
    SaveData();
    // Sent after saving, so views that refresh on it read the new record.
    K::ContextExtensions::SendEvent(this, std::make_shared<RefreshProgressiveMissionViewSignal>());
}

void ProgressiveMissionService::OnApplicationPause(bool) { CheckForReset(); }

// ---- words ----

int ProgressiveMissionService::CountTargetLetters(const std::string& word) {
    int count = 0;
    for (unsigned char c : word)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

void ProgressiveMissionService::OnWordSubmit(WordSubmitStream& stream) {
    try {
        if (GetActiveEvent() != ActiveEvent::None && stream.gameMode == GameMode::Normal && stream.WordSubmitType == WordSubmitType::Correct) {
            // The window may have changed since the last word; resetting first puts these letters
            // into the new record instead of one that is about to be replaced.
            CheckForReset();
            if (!stream.word.empty()) AddProgress(CountTargetLetters(stream.word));
        }
    } catch (const std::exception& e) {
        Engine::Debug::LogException(e);
    }
    // Outside the try block, so the stream is ended for words that do not count and after a logged
    // exception as well; otherwise the submission would be left open.
    stream.End();
}

// Skips the game mode and word checks, but AddProgress still turns away amounts of 0 or less and
// calls made while no event is active.
void ProgressiveMissionService::OnAdminLetters(AddProgressiveLettersFromAdminSignal& signal) { AddProgress(signal.amount); }

std::string ProgressiveMissionService::CurrentLanguageId() const {
    auto languages = K::ContextExtensions::Resolve<ILanguageManager>(this, false);
    // The same fallback that GetTarget uses, so without a language manager the English targets
    // apply.
    return languages ? languages->GetCurrentLanguageId() : "en";
}

// Adds letters and completes as many steps as they pay for, carrying the rest over. With targets
// 10 and 20, progress 7 plus 8 letters makes 15: step 0 is completed, the index moves to 1 and 5
// letters remain, which is short of 20.
void ProgressiveMissionService::AddProgress(int amount) {
    const ActiveEvent event = GetActiveEvent();
    if (amount <= 0 || event == ActiveEvent::None) return;
    // A reference into _data, so the changes below are made directly on the record that SaveData
    // writes.
    MissionEventData& record = GetEventData(event);
    if (record.steps.empty()) return;
    record.currentProgress += amount;
    // Grows with every gain and, unlike currentProgress, is not reduced when a step is completed.
    record.gatheredProgressInLastLevel += amount;
    auto collected = std::make_shared<ProgressiveMissionCurrencyCollectedSignal>();
    collected->amount = amount;
    K::ContextExtensions::SendEvent(this, collected);
    const std::string language = CurrentLanguageId();
    const int count = static_cast<int>(record.steps.size());
    while (record.currentStep < count) {
        const std::optional<int> target = record.steps[record.currentStep].GetTarget(language);
        if (!target) {
            // Neither the language nor "en": this step cannot be reached.
            const std::string key = language + "#" + std::to_string(record.currentStep);
            if (ProgressiveMissingTargets().insert(key).second)
                Engine::Debug::LogWarning(ProgressiveFormat("[ProgressiveMissionService] Step {0} has no target for '{1}'; it cannot be completed",
                                                            std::to_string(record.currentStep), language));
            break;
        }
        // Reaching the target exactly completes the step and leaves 0 for the next one.
        if (record.currentProgress < *target) break;
        const int completed = record.currentStep;
        if (completed < static_cast<int>(record.completedSteps.size())) record.completedSteps[completed] = true;
        // Goes out once per completed step, before the index advances and the target is deducted.
        // In the example above it carries step 0 and progress 15, not the 5 left over.
        auto progress = std::make_shared<ProgressiveMissionProgressSignal>();
        progress->currentStep = completed;
        progress->currentProgress = record.currentProgress;
        K::ContextExtensions::SendEvent(this, progress);
        record.currentStep += 1;
        record.currentProgress -= *target;
        // There is no step after the last, so the index stays on it and progress is set to its
        // target. The bar then shows full, letters beyond the target are dropped, and currentStep
        // remains a valid index.
        if (completed == count - 1) {
            record.currentStep = count - 1;
            record.currentProgress = *target;
            break;
        }
    }
    SaveData();
}

// ---- claims ----

void ProgressiveMissionService::ClaimReward(int stepIndex) {
    MissionEventData& record = GetCurrentEventData();
    if (GetActiveEvent() == ActiveEvent::None || record.steps.empty()) {
        Engine::Debug::LogWarning("[ProgressiveMissionService] No active event");
        return;
    }
    const std::string index = std::to_string(stepIndex);
    // Tested before the flag is read, so an index outside the list is turned away here too, with
    // the same message as a claimed step.
    if (stepIndex < 0 || stepIndex >= static_cast<int>(record.claimedSteps.size()) || record.claimedSteps[stepIndex]) {
        Engine::Debug::LogWarning(ProgressiveFormat("[ProgressiveMissionService] Step {0} already claimed", index));
        return;
    }
    if (stepIndex >= static_cast<int>(record.completedSteps.size()) || !record.completedSteps[stepIndex]) {
        Engine::Debug::LogWarning(ProgressiveFormat("[ProgressiveMissionService] Step {0} not yet completed", index));
        return;
    }
    if (stepIndex >= static_cast<int>(record.steps.size())) {
        Engine::Debug::LogWarning(ProgressiveFormat("[ProgressiveMissionService] Invalid step index {0}", index));
        return;
    }
    // Marked before the grant, so a claim for the same step made while the reward is being paid is
    // refused. The mark also stays if the grant fails, because GrantReward banks the missing
    // amount itself.
    record.claimedSteps[stepIndex] = true;
    if (record.steps[stepIndex].reward) GrantReward(*record.steps[stepIndex].reward);
    SaveData();
}

// Pays coins, rubies or hints into the player's inventory. Another type, or an amount of 0 or
// less, is passed over silently although the step is already marked as claimed.
void ProgressiveMissionService::GrantReward(const MissionRewardData& reward) {
    const Engine::TypeInfo* item = nullptr;
    const char* currency = nullptr;
    const char* bankKey = nullptr;
    if (reward.type == "coin") item = &Engine::TypeOf<Coin>(), currency = "Coin", bankKey = "ProgressiveMissionMissingCoinRewards";
    else if (reward.type == "ruby") item = &Engine::TypeOf<Ruby>(), currency = "Ruby", bankKey = "ProgressiveMissionMissingRubyRewards";
    else if (reward.type == "hint") item = &Engine::TypeOf<Hint>(), currency = "Hint", bankKey = "ProgressiveMissionMissingHintRewards";
    if (!item || reward.amount <= 0) return;
    // Only a failed grant banks its amount: a failed report after a good grant must not pay twice.
    // A failure after the balance grew (a follower of the change) has granted already: only what did
    // not reach the balance is banked.
    std::shared_ptr<PlayerInventory> inventory;
    int before = 0;
    try {
        inventory = K::ContextExtensions::Resolve<PlayerInventory>(this, false);
        if (!inventory) throw std::runtime_error("no player inventory");
        // Noted before the change so that a failure can be measured against it below.
        before = inventory->Get(*item);
        inventory->AddCurrency(*item, reward.amount, "ProgressiveMission", true);
    } catch (const std::exception& e) {
        Engine::Debug::LogException(e);
        int missing = reward.amount;
        try {
            // Works out what did not arrive. For a reward of 50 and a balance that went from 100
            // to 130 before the failure, 20 are missing. The clamp keeps the result between 0 and
            // the full reward even if the balance fell or rose further.
            if (inventory) missing -= std::clamp(inventory->Get(*item) - before, 0, reward.amount);
        } catch (const std::exception&) {
        }
        // Adds to what the key already holds, so several failed grants of the same currency pile
        // up instead of replacing each other.
        if (missing > 0) PersistentDataService::SetInt(bankKey, PersistentDataService::GetInt(bankKey) + missing);
        return;
    }
    // Separate from the grant, so an error in reporting is logged and leaves the paid reward as it
    // is.
    try {
        Quenor::Ostrel::Analytics::LogGameCurrencyChangeEvent("ProgressiveMission", currency, reward.amount, inventory->Get(*item),
                                                              "ProgressiveMissionClaimReward");
    } catch (const std::exception& e) {
        Engine::Debug::LogException(e);
    }
}

// ---- queries ----

MissionEventData& ProgressiveMissionService::GetEventData(ActiveEvent event) {
    return event == ActiveEvent::MondayToThursday ? _data.mondayToThursdayEvent : _data.fridayToSundayEvent;
}

// Shares the record's own reward object, so a change made through the pointer changes the data
// that is saved. Null stands for a bad index as well as for a step without a reward.
std::shared_ptr<MissionRewardData> ProgressiveMissionService::GetReward(int stepIndex, ActiveEvent event) {
    MissionEventData& record = GetEventData(event);
    if (stepIndex < 0 || stepIndex >= static_cast<int>(record.steps.size())) return nullptr;
    return record.steps[stepIndex].reward;
}

int ProgressiveMissionService::GetTotalSteps(ActiveEvent event) { return static_cast<int>(GetEventData(event).steps.size()); }

// Two special results: 0 for an index outside the ladder, and INT_MAX for a step without a target
// in the current language or English, which no progress will reach in practice. Callers that
// divide by the target have to allow for 0.
int ProgressiveMissionService::GetTargetForStep(ActiveEvent event, int stepIndex) {
    MissionEventData& record = GetEventData(event);
    if (stepIndex < 0 || stepIndex >= static_cast<int>(record.steps.size())) return 0;
    return record.steps[stepIndex].GetTarget(CurrentLanguageId()).value_or(INT_MAX);
}

int ProgressiveMissionService::GetCurrentStep() { return GetCurrentEventData().currentStep; }
int ProgressiveMissionService::GetCurrentProgress() { return GetCurrentEventData().currentProgress; }

// Checked against the length of the flag list and not of the steps, since the lists are loaded
// separately; an index outside it reads as not claimed.
bool ProgressiveMissionService::IsStepClaimed(int stepIndex) {
    const auto& flags = GetCurrentEventData().claimedSteps;
    return stepIndex >= 0 && stepIndex < static_cast<int>(flags.size()) && flags[stepIndex];
}

bool ProgressiveMissionService::IsStepCompleted(int stepIndex) {
    const auto& flags = GetCurrentEventData().completedSteps;
    return stepIndex >= 0 && stepIndex < static_cast<int>(flags.size()) && flags[stepIndex];
}

// Saves whether or not something had expired, so each call costs a write.
void ProgressiveMissionService::PruneTimedRewards() {
    auto& list = _data.activeTimedRewards;
    const auto before = list.size();
    list.erase(std::remove_if(list.begin(), list.end(), [](const TimedReward& r) { return r.IsExpired(); }), list.end());
    (void)before;
    SaveData();
}

// Expired entries are dropped first, which means that this query also saves. The caller gets a
// copy, and changing it does not affect the stored list.
std::vector<TimedReward> ProgressiveMissionService::GetActiveTimedRewards() {
    PruneTimedRewards();
    return _data.activeTimedRewards;
}

// Type descriptions of ProgressiveMissionService.h.
LEXORA_TYPE(MissionRewardData, "MissionRewardData") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(type);
    LEXORA_FIELD(amount);
    LEXORA_FIELD(durationMinutes);
}
// A reward swapped in by ResetEvent sits in reward, so a loaded record keeps it without
// HeritageService being asked again.
LEXORA_TYPE(MissionStepData, "MissionStepData") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(targetByLanguage);
    LEXORA_FIELD(reward);
    LEXORA_FIELD(rubyOverrideReward);
}
// The flags and the steps are separate lists here, which is why the methods above check an index
// against the list they are about to read.
LEXORA_TYPE(MissionEventData, "MissionEventData") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(currentStep);
    LEXORA_FIELD(currentProgress);
    LEXORA_FIELD(lastDisplayedStepIndex);
    LEXORA_FIELD(lastDisplayedProgress);
    LEXORA_FIELD(gatheredProgressInLastLevel);
    LEXORA_FIELD(eventStartDate);
    LEXORA_FIELD(claimedSteps);
    LEXORA_FIELD(completedSteps);
    LEXORA_FIELD(steps);
}
LEXORA_TYPE(TimedReward, "TimedReward") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(type);
    LEXORA_FIELD(expirationTime);
    LEXORA_FIELD(isActive);
}
// The root of what is stored under DATA_KEY: both events and the timed rewards are written
// together, so a save made for one of them also writes the others.
LEXORA_TYPE(ProgressiveMissionData, "ProgressiveMissionData") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(mondayToThursdayEvent);
    LEXORA_FIELD(fridayToSundayEvent);
    LEXORA_FIELD(activeTimedRewards);
}
// Describes no fields, because the service's lasting state is all in _data, which has its own
// description above.
LEXORA_TYPE(ProgressiveMissionService, "ProgressiveMissionService") {}
