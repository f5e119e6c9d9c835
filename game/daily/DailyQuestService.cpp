/*
 * Turns game signals into progress on one stored record that holds the day's three quests.
 * Initialize loads that record, replaces it when its day is over and only then subscribes, so the
 * handlers start with a record in place. Level and word signals pass through UpdateQuestProgress
 * into Quest, which keeps a single running total and derives completed steps and the current step
 * from it. Claims go the other way: the quest marks the step, then Pay credits the inventory.
 * Round 2 reuses the same record: ClaimFinalReward has to come first, then
 * ShouldTransitionToRound2 allows TransitionToRound2, which replays progress buffered in between.
 */
#include "game/daily/DailyQuestService.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "architecture/ContextExtensions.h"
#include "engine/core/Debug.h"
#include "engine/core/GlobalRandom.h"
#include "framework/analytics/Analytics.h"
#include "game/core/KelvarExtensions.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "game/core/data/RemoteConfigRecords.h"
#include "game/core/services/MonoActionService.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameSignals.h"
#include "game/economy/PlayerInventory.h"
#include "game/museumkit/HeritageService.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;
using Engine::DateTime;

namespace {

constexpr QuestType QuestTypes[] = {QuestType::LevelAdvance, QuestType::FindWords, QuestType::FindWordsByLength};
// The order matters: UpdateCurrentStep takes the first match, so the easiest open step wins.
constexpr QuestStep QuestSteps[] = {QuestStep::Easy, QuestStep::Medium, QuestStep::Hard};

// Clamping keeps a step read from storage inside the three-long arrays: 7 is treated as Hard, -1
// as Easy.
int Index(QuestStep step) { return std::clamp(static_cast<int>(step), 0, 2); }

// The day changes at local midnight. Generation, expiry and the reset time share this helper so
// that they agree on the boundary.
DateTime QuestToday() { return Engine::WallClock::Now().Date(); }

std::string QuestDayText(const DateTime& d) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.Year(), d.Month(), d.Day());
    return text;
}

bool ThreeOrMore(const std::optional<std::vector<int>>& targets) { return targets && targets->size() >= 3; }

// The result is exactly three long: {5, 10} becomes 5, 10, 0, a fourth value is dropped, and an
// absent list gives three zeros.
std::vector<int> FirstThree(const std::optional<std::vector<int>>& targets) {
    std::vector<int> three{0, 0, 0};
    if (targets)
        for (size_t i = 0; i < 3 && i < targets->size(); ++i) three[i] = (*targets)[i];
    return three;
}

void MendThree(std::vector<int>& values) { values.resize(3, 0); }

}  // namespace

// ---- Quest ----

Quest::Quest() : lastResetDateString(QuestDayText(QuestToday())) {}

// Delegates to the default constructor for the date text. The targets are brought to three entries
// because Target indexes them without a size check.
Quest::Quest(QuestType type_, std::vector<int> targets, int wordLength_) : Quest() {
    type = type_;
    targetValues = std::move(targets);
    MendThree(targetValues);
    wordLength = wordLength_;
}

void Quest::Normalize() {
    for (auto* values : {&targetValues, &claimedSteps, &completedSteps, &rewardGiven}) MendThree(*values);
    // Steps are clamped as well as arrays, because UpdateQuestProgress later uses currentStep as
    // an index without going through Index.
    currentStep = static_cast<QuestStep>(Index(currentStep));
    previousStep = static_cast<QuestStep>(Index(previousStep));
    _lastShownStep = static_cast<QuestStep>(Index(_lastShownStep));
}

int Quest::Target(QuestStep step) const { return targetValues[static_cast<size_t>(Index(step))]; }

// Targets are per step while progress is one total over all steps. Targets 3, 5, 10 give 0, 3, 8
// here and thresholds 3, 8, 18.
int Quest::TargetsBefore(QuestStep step) const {
    int sum = 0;
    for (int i = 0; i < Index(step); ++i) sum += targetValues[static_cast<size_t>(i)];
    return sum;
}

int Quest::Threshold(QuestStep step) const { return TargetsBefore(step) + Target(step); }

bool Quest::CanClaimReward(QuestStep step) const {
    const auto i = static_cast<size_t>(Index(step));
    return completedSteps[i] == 1 && claimedSteps[i] != 1;
}

// Floored at zero but not capped at the target: with targets 3, 5, 10 and a total of 12, Medium
// reports 9 although its target is 5, and with a total of 5 Hard reports 0.
int Quest::GetProgressForStep(QuestStep step) const { return std::max(0, currentProgress - TargetsBefore(step)); }
int Quest::GetPreviousProgressForStep(QuestStep step) const { return std::max(0, previousProgress - TargetsBefore(step)); }

// The new value is capped at the current target, and the old one, measured within the step shown
// last time, is capped at the new one so the bar does not run backwards. With an Easy target of 3,
// still unclaimed, a total going from a shown 2 to 6 yields the pair 2, 3.
std::pair<int, int> Quest::GetAnimationData() const {
    const int now = std::min(currentProgress - TargetsBefore(currentStep), GetCurrentTarget());
    const int old = std::min(now, _lastShownProgress - TargetsBefore(_lastShownStep));
    return {old, now};
}

// After this call GetAnimationData returns equal old and new values, so the pair has to be read
// first.
void Quest::MarkAnimationAsShown() {
    _lastShownProgress = currentProgress;
    _lastShownStep = currentStep;
}

// One amount may finish several steps: with thresholds 3, 8, 18, adding 7 to a total of 2
// completes Easy and Medium together. The copy of completedSteps taken beforehand tells new
// completions from old ones, so a step is queued as unshown once. When all steps are claimed,
// further progress is dropped.
void Quest::AddProgress(int amount) {
    if (isAllClaimed) return;
    previousProgress = currentProgress;
    previousStep = currentStep;
    const std::vector<int> before = completedSteps;
    hasUnshownProgress = true;
    currentProgress += amount;
    for (QuestStep step : QuestSteps) {
        const auto i = static_cast<size_t>(step);
        if (currentProgress < Threshold(step)) continue;
        completedSteps[i] = 1;
        if (before[i] != 1 && std::find(unshownCompletedSteps.begin(), unshownCompletedSteps.end(), step) == unshownCompletedSteps.end())
            unshownCompletedSteps.push_back(step);
    }
    UpdateCurrentStep();
}

// Does not check that the step is claimable; DailyQuestService::ClaimReward tests CanClaimReward
// before calling.
void Quest::ClaimReward(QuestStep step) {
    claimedSteps[static_cast<size_t>(Index(step))] = 1;
    std::erase(unshownCompletedSteps, step);
    UpdateCurrentStep();
}

// A finished but unclaimed step takes precedence over the next unfinished one, so the quest stays
// on Easy until its reward is claimed, even if Medium is done too. Only when no step is claimable
// and none is unfinished does control reach the end, which means that all three are completed and
// claimed.
void Quest::UpdateCurrentStep() {
    for (QuestStep step : QuestSteps)
        if (CanClaimReward(step)) {
            currentStep = step;
            return;
        }
    for (QuestStep step : QuestSteps)
        if (completedSteps[static_cast<size_t>(step)] != 1) {
            currentStep = step;
            return;
        }
    currentStep = QuestStep::Hard;
    isAllClaimed = ClaimedCount() == 3;
    isCompleted = std::all_of(completedSteps.begin(), completedSteps.end(), [](int v) { return v == 1; });
}

int Quest::ClaimedCount() const { return static_cast<int>(std::count(claimedSteps.begin(), claimedSteps.end(), 1)); }

// ---- configuration ----

std::shared_ptr<DailyQuestConfig> DailyQuestService::ActiveConfig() {
    auto config = RCService::GetDailyQuestConfig();
    if (!config || !config->isActive) return nullptr;
    const bool rewardsComplete = config->rewards && config->rewards->size() >= 3 &&
                                 std::all_of(config->rewards->begin(), config->rewards->begin() + 3, [](const auto& r) { return r != nullptr; });
    if (!ThreeOrMore(config->levelAdvanceTargets) || !ThreeOrMore(config->foundWordTargets) || !ThreeOrMore(config->xPlusLetterWordTargets) ||
        !rewardsComplete || !config->finalReward || !config->backUpFinalReward) {
        // This function runs for every submitted word, so the static flag limits the warning to
        // one per run. A configuration that is merely switched off has returned earlier without a
        // warning.
        static bool logged = false;
        if (!logged) Engine::Debug::LogWarning("[DailyQuestService] daily_quest_parameters_v3 lacks targets or rewards: daily quests are off");
        logged = true;
        return nullptr;
    }
    return config;
}

// Only targets are required here, because round 2 takes its rewards and its word length from the
// round-1 configuration.
bool DailyQuestService::IsRound2Enabled() {
    auto round2 = RCService::GetDailyQuestRound2Config();
    return round2 && round2->isActive && ThreeOrMore(round2->levelAdvanceTargets) && ThreeOrMore(round2->foundWordTargets) &&
           ThreeOrMore(round2->xPlusLetterWordTargets);
}

bool DailyQuestService::IsUnlocked() {
    auto config = ActiveConfig();
    return config && PersistentDataService::GetInt("CurrentLevel") >= config->minLevel;
}

// Counting starts one level before the unlock: with minLevel 10, progress counts from CurrentLevel
// 9, while IsUnlocked stays false until 10.
bool DailyQuestService::LevelCounts() {
    auto config = ActiveConfig();
    return config && PersistentDataService::GetInt("CurrentLevel") >= config->minLevel - 1;
}

// Any round other than 2 gets the round-1 targets. Each quest type is present with three values
// even without a configuration, so callers can index the map directly.
std::map<QuestType, std::vector<int>> DailyQuestService::GetTargetsForRound(int round) {
    std::map<QuestType, std::vector<int>> targets;
    if (round == 2) {
        auto c = RCService::GetDailyQuestRound2Config();
        if (!c) c = std::make_shared<DailyQuestRound2Config>();
        targets[QuestType::LevelAdvance] = FirstThree(c->levelAdvanceTargets);
        targets[QuestType::FindWords] = FirstThree(c->foundWordTargets);
        targets[QuestType::FindWordsByLength] = FirstThree(c->xPlusLetterWordTargets);
    } else {
        auto c = RCService::GetDailyQuestConfig();
        if (!c) c = std::make_shared<DailyQuestConfig>();
        targets[QuestType::LevelAdvance] = FirstThree(c->levelAdvanceTargets);
        targets[QuestType::FindWords] = FirstThree(c->foundWordTargets);
        targets[QuestType::FindWordsByLength] = FirstThree(c->xPlusLetterWordTargets);
    }
    return targets;
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so accented letters do not
// inflate the length: "été" in precomposed form is 5 bytes but counts as 3.
int DailyQuestService::CodePoints(const std::string& utf8) {
    int n = 0;
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
}

// ---- lifecycle ----

DailyQuestService::DailyQuestService() = default;
DailyQuestService::~DailyQuestService() = default;

// Step rewards are copied from the configuration here and stay fixed until the next Initialize,
// whereas FinalReward reads the configuration at each call. LoadData must precede CheckForNewDay,
// which takes a missing record as a reason to generate one.
void DailyQuestService::Initialize() {
    LoadData();
    _stepRewards.clear();
    if (auto config = RCService::GetDailyQuestConfig(); config && config->rewards)
        for (size_t i = 0; i < 3 && i < config->rewards->size(); ++i) _stepRewards[QuestSteps[i]] = (*config->rewards)[i];
    CheckForNewDay();
    K::ContextExtensions::FollowEvent<LevelCompletedSignal>(this, KELVAR_BIND(this, OnLevelCompleted), 0);
    K::ContextExtensions::FollowEvent<LogEntrySignal>(this, KELVAR_BIND(this, OnWordSubmitted), 0);
    K::ContextExtensions::FollowEvent<WinQuestFromAdminSignal>(this, KELVAR_BIND(this, OnWinQuestFromAdmin), 0);
    if (_monoActionService) _monoActionService->AddApplicationPauseListener(KELVAR_BIND(this, OnApplicationPause));
    _following = true;
}

void DailyQuestService::Dismiss() {
    // Makes a second Dismiss, or one without Initialize, do nothing. An exception while
    // unfollowing is logged rather than passed on, so the pause listener is still removed.
    if (!_following) return;
    _following = false;
    try {
        K::ContextExtensions::UnfollowEvent<LevelCompletedSignal>(this, KELVAR_BIND(this, OnLevelCompleted));
        K::ContextExtensions::UnfollowEvent<LogEntrySignal>(this, KELVAR_BIND(this, OnWordSubmitted));
        K::ContextExtensions::UnfollowEvent<WinQuestFromAdminSignal>(this, KELVAR_BIND(this, OnWinQuestFromAdmin));
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("Error unsubscribing from events: ") + e.what());
    }
    if (_monoActionService) _monoActionService->RemoveApplicationPauseListener(KELVAR_BIND(this, OnApplicationPause));
}

void DailyQuestService::LoadData() {
    _currentQuestData.reset();
    DailyQuestData stored;
    // Generated seeds are day of year plus year and therefore positive, so -1 cannot come from a
    // record written by GenerateDailyQuests.
    stored.seed = -1;   // tells a read record from none
    PersistentDataService::GetSerializableObject(QUEST_DATA_KEY, stored, QUEST_DOMAIN);
    if (stored.seed == -1) return;
    // Null entries go now because buffering and the round change dereference each entry unchecked.
    if (stored.pendingRound2Progress) std::erase(*stored.pendingRound2Progress, nullptr);
    for (Quest& quest : stored.quests) quest.Normalize();
    _currentQuestData = std::move(stored);
}

void DailyQuestService::OnApplicationPause(bool) { CheckForNewDay(); }

void DailyQuestService::CheckForNewDay() {
    // Compares with less-than, so a clock set back to an earlier day keeps the existing record.
    if (!_currentQuestData || _currentQuestData->lastGeneratedDate.Date() < QuestToday()) GenerateDailyQuests();
}

// The counter is cleared by adding its own negative. The signal is sent even when the counter was
// already zero or there is no inventory, so the badge display is told in either case.
void DailyQuestService::EmptyBadge() {
    if (_playerInventory) {
        const int badge = _playerInventory->GetCurrency<DailyQuestTaskItem>();
        if (badge > 0) _playerInventory->AddCurrency<DailyQuestTaskItem>(-badge, Reason);
    }
    K::ContextExtensions::SendEvent(this, std::make_shared<DisableDailyQuestBadgeSignal>());
}

void DailyQuestService::GenerateDailyQuests() {
    EmptyBadge();
    const DateTime today = QuestToday();
    DailyQuestData data;
    data.lastGeneratedDate = today;
    data.seed = today.DayOfYear() + today.Year();
    data.currentRound = 1;
    _questTargets = GetTargetsForRound(1);
    Engine::Random::InitState(data.seed);
    auto config = RCService::GetDailyQuestConfig();
    const int x = config ? config->x : 0;
    for (QuestType type : QuestTypes) data.quests.emplace_back(type, _questTargets[type], type == QuestType::FindWordsByLength ? x : 0);
    data.isFinalRewardClaimed = false;
    // The choice between regular and back-up final reward is made once, at generation. It holds
    // for both rounds, since TransitionToRound2 leaves the flag alone, even if the artifact's
    // state changes during the day.
    data.isBackUpFinalRewardActive = _heritageService && _heritageService->IsArtifactActive();
    // Replaces the whole record, including unclaimed steps and buffered progress. Pointers from
    // GetQuest and references from GetAllQuests are invalid afterwards.
    _currentQuestData = std::move(data);
    SaveQuestData();
}

void DailyQuestService::SaveQuestData() {
    if (_currentQuestData) PersistentDataService::SetSerializableObject(QUEST_DATA_KEY, *_currentQuestData, QUEST_DOMAIN);
}

// ---- reading ----

std::vector<Quest>& DailyQuestService::GetAllQuests() {
    // Callers get a mutable reference, so the shared fallback is emptied on each use in case
    // someone added to it.
    static std::vector<Quest> none;
    if (!_currentQuestData) {
        none.clear();
        return none;
    }
    return _currentQuestData->quests;
}

Quest* DailyQuestService::GetQuest(QuestType type) {
    if (!_currentQuestData) return nullptr;
    for (Quest& quest : _currentQuestData->quests)
        if (quest.type == type) return &quest;
    return nullptr;
}

// Returns three entries, Easy to Hard; a step without a configured reward yields a default
// DailyReward, so positions still match steps.
std::vector<DailyReward> DailyQuestService::GetRewardSteps() const {
    std::vector<DailyReward> rewards;
    for (QuestStep step : QuestSteps) {
        auto it = _stepRewards.find(step);
        rewards.push_back(it != _stepRewards.end() && it->second ? *it->second : DailyReward{});
    }
    return rewards;
}

// Counts claimed steps, not finished quests, so the range is 0 to 9.
int DailyQuestService::GetQuestsCompletedAmount() const {
    int sum = 0;
    if (_currentQuestData)
        for (const Quest& quest : _currentQuestData->quests) sum += quest.ClaimedCount();
    return sum;
}

bool DailyQuestService::HasPendingRound2Progress() const {
    return _currentQuestData && _currentQuestData->pendingRound2Progress && !_currentQuestData->pendingRound2Progress->empty();
}

std::shared_ptr<DailyReward> DailyQuestService::FinalReward() const {
    auto config = RCService::GetDailyQuestConfig();
    if (!config) return nullptr;
    return _currentQuestData && _currentQuestData->isBackUpFinalRewardActive ? config->backUpFinalReward : config->finalReward;
}

// The next local midnight is labelled as local time before conversion so that the offset is
// applied: at UTC+2 the result is 22:00 UTC.
DateTime DailyQuestService::GetQuestResetTimeUtc() const {
    return QuestToday().AddDays(1).SpecifyKind(Engine::DateTimeKind::Local).ToUniversalTime();
}

// Requires a current record and at least one quest with one or two of its three steps claimed. The
// hour test blocks only from 23:00 on; 22:59 still passes.
bool DailyQuestService::CanSendNotification() const {
    if (!_currentQuestData || _currentQuestData->lastGeneratedDate.Date() < QuestToday()) return false;
    if (Engine::WallClock::Now().Hour() > 22) return false;
    return std::any_of(_currentQuestData->quests.begin(), _currentQuestData->quests.end(),
                       [](const Quest& q) { return q.ClaimedCount() > 0 && q.ClaimedCount() < 3; });
}

// ---- counting ----

void DailyQuestService::OnLevelCompleted(LevelCompletedSignal& signal) {
    if (signal.isSuccess && LevelCounts()) UpdateQuestProgress(QuestType::LevelAdvance, 1);
}

void DailyQuestService::OnWordSubmitted(LogEntrySignal& signal) {
    if (signal.entryType != EntryType::SubmittedWord || signal.word.empty() || !LevelCounts()) return;
    // A long word counts for both quests: if wordLength is 7, a seven-letter word adds one to
    // each.
    UpdateQuestProgress(QuestType::FindWords, 1);
    if (const Quest* longWords = GetQuest(QuestType::FindWordsByLength); longWords && CodePoints(signal.word) >= longWords->wordLength)
        UpdateQuestProgress(QuestType::FindWordsByLength, 1);
}

// Skips the level check that guards normal play and can add more than one at a time.
void DailyQuestService::OnWinQuestFromAdmin(WinQuestFromAdminSignal& signal) { UpdateQuestProgress(signal.QuestType, signal.Amount); }

// Reads completedSteps rather than isCompleted, which turns true only when nothing is left to
// claim.
bool DailyQuestService::AreAllRound1StepsCompleted() const {
    if (!_currentQuestData || _currentQuestData->quests.empty()) return false;
    return std::all_of(_currentQuestData->quests.begin(), _currentQuestData->quests.end(), [](const Quest& q) {
        return std::all_of(q.completedSteps.begin(), q.completedSteps.end(), [](int v) { return v == 1; });
    });
}

// Needs an existing record; both callers check for it. Amounts are summed per quest type, so two
// calls with 1 leave one entry of 2.
void DailyQuestService::BufferPendingRound2Progress(QuestType type, int amount) {
    auto& pending = _currentQuestData->pendingRound2Progress;
    if (!pending) pending.emplace();
    for (auto& entry : *pending)
        if (entry->questType == type) {
            entry->amount += amount;
            return;
        }
    auto entry = std::make_shared<PendingRound2Entry>();
    entry->questType = type;
    entry->amount = amount;
    pending->push_back(entry);
}

void DailyQuestService::UpdateQuestProgress(QuestType type, int amount) {
    // With every round-1 step done but the final reward unclaimed, new progress is set aside for
    // round 2 instead of being added to finished quests. Without round 2 it goes to the quest as
    // usual.
    if (_currentQuestData && _currentQuestData->currentRound == 1 && IsRound2Enabled() && AreAllRound1StepsCompleted() &&
        !_currentQuestData->isFinalRewardClaimed) {
        BufferPendingRound2Progress(type, amount);
        SaveQuestData();
        return;
    }
    Quest* quest = GetQuest(type);
    if (!quest) return;
    quest->AddProgress(amount);
    const auto step = static_cast<size_t>(quest->currentStep);
    // The badge rises once per step: with a threshold of 3 it goes up at a total of 3, and
    // rewardGiven stops it from rising again at 4.
    if (quest->CanClaimReward(quest->currentStep) && quest->rewardGiven[step] == 0) {
        quest->rewardGiven[step] = 1;
        if (_playerInventory) _playerInventory->AddCurrency<DailyQuestTaskItem>(1, Reason);
    }
    SaveQuestData();
}

// ---- claiming ----

void DailyQuestService::Pay(const DailyReward& reward, bool finalReward, const std::string& reasonText) {
    const char* currency = nullptr;
    if (reward.type == "coin") currency = "Coin";
    else if (reward.type == (finalReward ? "ruby" : "hint")) currency = finalReward ? "Ruby" : "Hint";
    if (!currency || !_playerInventory) return;
    _playerInventory->AddCurrency(std::string_view(currency), reward.amount, Reason);
    Quenor::Ostrel::Analytics::LogGameCurrencyChangeEvent("DailyQuest", currency, reward.amount,
                                                          _playerInventory->GetCurrency(std::string_view(currency)), reasonText);
}

bool DailyQuestService::ClaimReward(QuestType type, QuestStep step) {
    Quest* quest = GetQuest(type);
    if (!quest || !quest->CanClaimReward(step)) return false;
    // Marked before paying, so a repeated call fails CanClaimReward and pays nothing.
    quest->ClaimReward(step);
    if (auto it = _stepRewards.find(step); it != _stepRewards.end() && it->second) {
        // Holds round, quest type, step and level: four ints of up to 11 characters, three commas
        // and the terminator need 48 bytes at most.
        char reason[64];
        std::snprintf(reason, sizeof reason, "%d,%d,%d,%d", _currentQuestData->currentRound, static_cast<int>(type), static_cast<int>(step),
                      PersistentDataService::GetInt("CurrentLevel"));
        Pay(*it->second, false, reason);
    }
    SaveQuestData();
    return true;
}

bool DailyQuestService::ClaimFinalReward() {
    if (!_currentQuestData || _currentQuestData->isFinalRewardClaimed) return false;
    // Set before the payment, so a second call in the same round returns false.
    _currentQuestData->isFinalRewardClaimed = true;
    if (auto reward = FinalReward()) Pay(*reward, true, std::to_string(_currentQuestData->currentRound) + ",final reward claimed");
    return true;
}

bool DailyQuestService::ShouldTransitionToRound2() const {
    return _currentQuestData && _currentQuestData->currentRound == 1 && _currentQuestData->isFinalRewardClaimed && IsRound2Enabled();
}

// Starts round 2 inside the same record. The surplus must be read before the quests are cleared: a
// total of 21 against a Hard threshold of 18 carries 3 over, joined with anything buffered
// earlier. The replay comes after the new quests exist and calls Quest::AddProgress directly, so
// steps it completes do not raise the badge. Resetting the final flag makes a second final reward
// claimable.
void DailyQuestService::TransitionToRound2() {
    if (!_currentQuestData) return;
    EmptyBadge();
    for (const Quest& quest : _currentQuestData->quests) {
        const int excess = quest.currentProgress - quest.Threshold(QuestStep::Hard);
        if (excess > 0) BufferPendingRound2Progress(quest.type, excess);
    }
    _currentQuestData->currentRound = 2;
    _currentQuestData->quests.clear();
    _questTargets = GetTargetsForRound(2);
    auto config = RCService::GetDailyQuestConfig();
    const int x = config ? config->x : 0;
    for (QuestType type : QuestTypes)
        _currentQuestData->quests.emplace_back(type, _questTargets[type], type == QuestType::FindWordsByLength ? x : 0);
    if (auto& pending = _currentQuestData->pendingRound2Progress) {
        for (const auto& entry : *pending)
            if (Quest* quest = GetQuest(entry->questType)) quest->AddProgress(entry->amount);
        pending->clear();
    }
    _currentQuestData->isFinalRewardClaimed = false;
    SaveQuestData();
}

// Type descriptions of DailyQuestService.h.
LEXORA_TYPE(PendingRound2Entry, "PendingRound2Entry") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(questType); LEXORA_FIELD(amount);
}
// Lists every data member of Quest; a new member needs an entry here to be part of the type
// description.
LEXORA_TYPE(Quest, "Quest") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(type); LEXORA_FIELD(currentStep); LEXORA_FIELD(targetValues); LEXORA_FIELD(currentProgress);
    LEXORA_FIELD(claimedSteps); LEXORA_FIELD(completedSteps); LEXORA_FIELD(wordLength); LEXORA_FIELD(isAllClaimed);
    LEXORA_FIELD(isCompleted); LEXORA_FIELD(lastResetDate); LEXORA_FIELD(lastResetDateString); LEXORA_FIELD(rewardGiven);
    LEXORA_FIELD(previousProgress); LEXORA_FIELD(previousStep); LEXORA_FIELD(hasUnshownProgress);
    LEXORA_FIELD(unshownCompletedSteps); LEXORA_FIELD(unshownCompletedStepsString); LEXORA_FIELD(_lastShownProgress);
    LEXORA_FIELD(_lastShownStep);
}
LEXORA_TYPE(DailyQuestData, "DailyQuestData") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(quests); LEXORA_FIELD(isFinalRewardClaimed); LEXORA_FIELD(isBackUpFinalRewardActive);
    LEXORA_FIELD(lastGeneratedDate); LEXORA_FIELD(seed); LEXORA_FIELD(currentRound); LEXORA_FIELD(pendingRound2Progress);
}
// Each of these services may be null: every use in the code above tests the pointer first, and new
// uses need the same test.
LEXORA_TYPE(DailyQuestService, "DailyQuestService") {
    LEXORA_FIELD(_playerInventory).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_monoActionService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_heritageService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
