/*
 * Counts the paintings a player collects in a week, unlocks and pays three milestones, and tells
 * the menu and the screen what to show. A level's start notes which painting is in work, and its
 * successful end looks the same painting up and counts it if it is now collected. Counting can
 * only unlock a milestone; paying is a separate, later call. Everything works on one saved record,
 * _data, whose weekly part is replaced when the week's start date changes. The screen has to read
 * its animation info before it claims milestones or marks paintings as seen, since both change the
 * answer.
 */
#include "game/events/CuratorsSelectionService.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "architecture/ContextExtensions.h"
#include "engine/core/Debug.h"
#include "framework/analytics/Analytics.h"
#include "framework/platform/DateTimeAPI.h"
#include "game/core/KelvarExtensions.h"
#include "game/core/data/CuratorsSelectionConfig.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "game/core/language/Cultures.h"
#include "game/core/services/MenuPopupQueueCoordinator.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameStreams.h"
#include "game/economy/PlayerInventory.h"
#include "game/meta/CollectionLoader.h"
#include "game/meta/MetaAssetLoader.h"
#include "game/meta/PlayerMetaProgressService.h"
#include "game/museumkit/HeritageService.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;
using Engine::DateTime;
using Quenor::Ostrel::Analytics;
using Quenor::Ostrel::EventParam;
using Quenor::Ostrel::EventParams;

namespace {

// Reads back what DayText writes. Empty text means that no date was stored, and gives no value
// just as unreadable text does.
std::optional<DateTime> CuratorsParseDay(const std::string& text) {
    DateTime result;
    if (text.empty() || !Cultures::TryParseExact(text, "yyyy-MM-dd", Cultures::Invariant, result)) return std::nullopt;
    return result;
}

// A list that is absent counts as one without the value, so the milestone queries also work on a
// record whose lists are not set.
bool CuratorsHas(const std::optional<std::vector<int>>& list, int value) {
    return list && std::find(list->begin(), list->end(), value) != list->end();
}

}  // namespace

// True when at least one step brings a new painting or a reward to collect; with no steps at all
// it is false.
bool CuratorsSelectionAnimationInfo::HasAnimations() const {
    return std::any_of(steps.begin(), steps.end(), [](const StepInfo& s) { return s.isNewPainting || s.shouldClaimNow; });
}

CuratorsSelectionService::CuratorsSelectionService() = default;
CuratorsSelectionService::~CuratorsSelectionService() = default;

// ---- lifecycle ----

void CuratorsSelectionService::Initialize() {
    _config = RCService::GetCuratorsSelectionConfig();
    _hasSentPendingMilestonesThisSession = false;
    // Loading has to come before the weekly check. The check compares the stored start date with
    // the current one, and an unloaded record would look like a new week and be saved over the
    // player's progress. Both come before the streams, whose handlers use the loaded lists.
    LoadData();
    CheckWeeklyReset();
    K::ContextExtensions::FollowStream<LevelStartStream>(this, KELVAR_BIND(this, OnLevelStart), 10);
    K::ContextExtensions::FollowStream<LevelEndStream>(this, KELVAR_BIND(this, OnLevelEnd), 10);
    K::ContextExtensions::FollowStream<MenuStartStream>(this, KELVAR_BIND(this, OnMenuStart), 7);
    // Set after the last stream is followed; Dismiss does nothing until then.
    _following = true;
}

void CuratorsSelectionService::Dismiss() {
    if (!_following) return;
    // Cleared before the streams are let go, so a second call returns at once even if this one
    // ends in an exception.
    _following = false;
    try {
        K::ContextExtensions::UnfollowStream<LevelStartStream>(this, KELVAR_BIND(this, OnLevelStart));
        K::ContextExtensions::UnfollowStream<LevelEndStream>(this, KELVAR_BIND(this, OnLevelEnd));
        K::ContextExtensions::UnfollowStream<MenuStartStream>(this, KELVAR_BIND(this, OnMenuStart));
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[CuratorsSelection] Error unsubscribing: ") + e.what());
    }
}

void CuratorsSelectionService::LoadData() {
    // Starts from defaults so that nothing of an earlier record remains when nothing is stored
    // under the key.
    _data = CuratorsSelectionData{};
    PersistentDataService::GetSerializableObject(DataKey, _data, Domain);
    // Older or empty records can lack the lists. Counting and claiming dereference them without a
    // check, so all three must exist from here on.
    if (!_data.completedPaintings) _data.completedPaintings.emplace();
    if (!_data.unlockedMilestones) _data.unlockedMilestones.emplace();
    if (!_data.claimedMilestones) _data.claimedMilestones.emplace();
}

void CuratorsSelectionService::SaveData() {
    PersistentDataService::SetSerializableObject(DataKey, _data, Domain);
}

// ---- state ----

bool CuratorsSelectionService::IsFeatureAvailable() const {
    // Asked again at each call, so the answer follows whatever config is current. Without a config
    // the feature is off. The minimum level itself is enough: with a minimum of 10, level 10
    // passes and level 9 does not.
    const auto config = RCService::GetCuratorsSelectionConfig();
    return config && config->isActive && PlayerLevel() >= config->minPlayerLevel;
}

int CuratorsSelectionService::PlayerLevel() const { return PersistentDataService::GetInt("CurrentLevel"); }

// Without a config the name is empty, which ParseResetDay turns into Monday.
int CuratorsSelectionService::ResetDay() const {
    const auto config = RCService::GetCuratorsSelectionConfig();
    return ParseResetDay(config ? config->resetDay : std::string());
}

// The list is the only count kept, so the number can't drift away from the entries.
int CuratorsSelectionService::GetCompletedCount() const {
    return _data.completedPaintings ? static_cast<int>(_data.completedPaintings->size()) : 0;
}

// An empty start date means that no week has been opened yet, so no target has been copied from a
// config and 5 is used. Later the stored copy counts, and a config change leaves the running
// week's target alone.
int CuratorsSelectionService::GetTarget() const { return _data.currentSelectionStartDate.empty() ? 5 : _data.target; }

// Complete means that the last milestone is paid, not just reached: with every painting counted
// but the last reward unclaimed, this is still false.
bool CuratorsSelectionService::IsComplete() const { return IsMilestoneClaimed(static_cast<int>(std::size(MilestoneThresholds))); }

// Returns a copy, so the caller's list survives a weekly reset.
std::vector<CuratorsSelectionPaintingEntry> CuratorsSelectionService::GetCompletedPaintings() const {
    return _data.completedPaintings ? *_data.completedPaintings : std::vector<CuratorsSelectionPaintingEntry>{};
}

// Milestones are numbered from 1 in the stored lists and the signals, while MilestoneThresholds is
// indexed from 0. Milestone 3 therefore belongs to threshold 2.
bool CuratorsSelectionService::IsMilestoneUnlocked(int index) const { return CuratorsHas(_data.unlockedMilestones, index); }
bool CuratorsSelectionService::IsMilestoneClaimed(int index) const { return CuratorsHas(_data.claimedMilestones, index); }

bool CuratorsSelectionService::HasClaimableMilestone() const {
    for (int i = 1; i <= 3; ++i)
        if (HasUnclaimedMilestone(i)) return true;
    return false;
}

// If the heritage service can't be resolved the answer is false, and the last milestone pays
// hints.
bool CuratorsSelectionService::IsRubyRewardAvailable() const {
    auto heritage = K::ContextExtensions::Resolve<HeritageService>(this, false);
    return heritage && heritage->IsArtifactActive();
}

// Holds a value once the target has been reached, even while the last reward is still unclaimed.
std::optional<DateTime> CuratorsSelectionService::GetCompletionDate() const { return CuratorsParseDay(_data.completionDate); }

// ---- weeks ----

std::string CuratorsSelectionService::DayText(const DateTime& date) {
    // Room for the ten characters of a date with a four-digit year and the terminator. The zero
    // padding gives each day one spelling, which lets the weekly check compare dates as text.
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.Year(), date.Month(), date.Day());
    return text;
}

// Gives the day's number with Sunday as 0, the numbering the week calculations below use for
// DayOfWeek. Case doesn't matter: "Friday" gives 5. An unknown or empty name gives 1, Monday.
int CuratorsSelectionService::ParseResetDay(const std::string& name) {
    static const char* const names[] = {"sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday"};
    const std::string lower = Cultures::ToLowerInvariant(name);
    for (int i = 0; i < 7; ++i)
        if (lower == names[i]) return i;
    return 1;
}

DateTime CuratorsSelectionService::GetCurrentWeekResetDay(const DateTime& now, int resetDay) {
    const DateTime d = now.Date();
    // Days since the last reset day. With a Monday reset (1), Wednesday gives (3 - 1 + 7) % 7 = 2
    // and Sunday gives (0 - 1 + 7) % 7 = 6. Adding 7 is needed because % keeps a negative sign in
    // C++. On the reset day itself the result is 0, so the week starts today.
    const int back = (static_cast<int>(d.DayOfWeek()) - resetDay + 7) % 7;
    return d.AddDays(-back);
}

DateTime CuratorsSelectionService::GetNextResetDay(const DateTime& now, int resetDay) {
    const DateTime d = now.Date();
    int ahead = (resetDay - static_cast<int>(d.DayOfWeek()) + 7) % 7;
    // On the reset day the next one is a week away. Leaving 0 would return today's midnight, which
    // has already passed, and the time left would be negative.
    if (ahead == 0) ahead = 7;
    return d.AddDays(ahead);
}

DateTime CuratorsSelectionService::GetDateOfReset() const {
    // The kind is set to local so that ToUniversalTime in GetTimeUntilReset converts this midnight
    // from the player's time zone.
    return GetNextResetDay(Quenor::Ostrel::DateTimeAPI::Now(), ResetDay()).SpecifyKind(Engine::DateTimeKind::Local);
}

// Measured on the UTC clock, so a week that crosses a clock change counts its real hours.
Engine::TimeSpan CuratorsSelectionService::GetTimeUntilReset() const {
    return GetDateOfReset().ToUniversalTime() - Quenor::Ostrel::DateTimeAPI::UtcNow();
}

void CuratorsSelectionService::CheckWeeklyReset() {
    // While the feature is unavailable the record is left as it is, and the old week stays stored
    // until a later check.
    if (!IsFeatureAvailable()) return;
    const std::string start = DayText(GetCurrentWeekResetDay(Quenor::Ostrel::DateTimeAPI::Now(), ResetDay()));
    // A week is known by its start date alone. A different reset day in the config moves that date
    // too: on a Wednesday, a change from Monday to Tuesday gives another start and opens a new
    // week.
    if (start == _data.currentSelectionStartDate) return;
    const auto config = RCService::GetCuratorsSelectionConfig();
    _data.currentSelectionStartDate = start;
    // Target and rewards are copied into the record, so the week keeps the values it began with
    // even if the config changes before the rewards are claimed.
    _data.target = config->target;
    _data.milestone1CoinReward = config->milestone1CoinReward;
    _data.milestone2CoinReward = config->milestone2CoinReward;
    _data.completionRubyReward = config->completionRubyReward;
    _data.completionHintReward = config->completionHintReward;
    // Fresh empty lists, so milestones that were reached but not claimed end with the old week.
    // hasTutorialShown and totalSelectionsCompleted are left out of the reset because they span
    // weeks.
    _data.completedPaintings.emplace();
    _data.unlockedMilestones.emplace();
    _data.claimedMilestones.emplace();
    _data.hasSeenThisWeek = false;
    _data.completionDate.clear();
    // The new week's paintings are new to the screen and the badge.
    _data.lastSeenPaintingCount = 0;
    SaveData();
    Analytics::LogEvent("curators_selection_started",
                        EventParams{EventParam("exhibition_date", start), EventParam("target", _data.target),
                                    EventParam("player_level", PlayerLevel()),
                                    EventParam("total_paintings_owned", PersistentDataService::GetInt("ClaimedPaintingCount")),
                                    EventParam("week_number", _data.totalSelectionsCompleted + 1)});
}

// ---- counting ----

void CuratorsSelectionService::OnLevelStart(LevelStartStream& stream) {
    // Dropped first, so that a level in another mode or a failed lookup can't leave the previous
    // level's painting to be checked at the end.
    _preLevelSnapshotValid = false;
    try {
        if (IsFeatureAvailable() && stream.gameMode == GameMode::Normal) {
            const int movement = PersistentDataService::GetInt("CurrentMovementId");
            auto progress = K::ContextExtensions::Resolve<IPlayerMetaProgressService>(this, false);
            auto record = progress ? progress->LoadMetaMovementProgress(movement) : nullptr;
            if (MetaRoomProgress* room = record ? record->Room(record->currentRoomId) : nullptr) {
                _preLevelMovementId = movement;
                _preLevelRoomId = room->id;
                // Remembered now because the room's current painting may have moved on by the time
                // the level's end is handled.
                _preLevelPaintingId = room->currentPaintingId;
                _preLevelSnapshotValid = true;
            }
        }
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[CuratorsSelection] Error capturing pre-level state: ") + e.what());
        _preLevelSnapshotValid = false;
    }
    // Stands after the catch block, so the stream is ended even when reading the progress threw.
    stream.End();
}

void CuratorsSelectionService::OnLevelEnd(LevelEndStream& stream) {
    // Without a valid snapshot there is no painting to compare with, so a win alone counts
    // nothing. The stream still has to be ended on this path.
    if (!IsFeatureAvailable() || !stream.isSuccessful || stream.gameMode != GameMode::Normal || !_preLevelSnapshotValid) {
        stream.End();
        return;
    }
    try {
        auto progress = K::ContextExtensions::Resolve<IPlayerMetaProgressService>(this, false);
        auto record = progress ? progress->LoadMetaMovementProgress(_preLevelMovementId) : nullptr;
        MetaRoomProgress* room = record ? record->Room(_preLevelRoomId) : nullptr;
        if (!room) {
            stream.End();
            return;
        }
        // Looks up the painting noted at the start, not the current one. Most wins may leave it
        // uncollected, and then nothing is registered.
        if (MetaPaintingProgress* painting = room->Painting(_preLevelPaintingId); painting && painting->isCollected) {
            // The three ids joined by underscores: movement 2, room 1, painting 4 gives "2_1_4".
            // The separators keep 1 and 12 apart from 11 and 2.
            const std::string id = std::to_string(_preLevelMovementId) + "_" + std::to_string(_preLevelRoomId) + "_" +
                                   std::to_string(_preLevelPaintingId);
            RegisterPainting(_preLevelMovementId, _preLevelRoomId, _preLevelPaintingId, id);
        }
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[CuratorsSelection] Error detecting painting collection: ") + e.what());
    }
    // The snapshot is used up, so a second end without a new start counts nothing.
    _preLevelSnapshotValid = false;
    stream.End();
}

void CuratorsSelectionService::RegisterPainting(int movementIndex, int roomIndex, int paintingIndex, const std::string& paintingId) {
    if (!IsFeatureAvailable()) return;
    // The week may have turned since the last check, during a long level for instance. Checking
    // first puts the painting into the new week.
    CheckWeeklyReset();
    // Taken after the weekly check on purpose: a reset destroys the old list, and a reference to
    // it from before would be invalid.
    auto& entries = *_data.completedPaintings;
    // Paintings beyond the target are not recorded, so the count never passes it through this
    // method.
    if (static_cast<int>(entries.size()) >= _data.target) return;
    // A painting counts once a week; a repeat leaves before anything is logged, saved or sent.
    if (std::any_of(entries.begin(), entries.end(), [&](const CuratorsSelectionPaintingEntry& e) { return e.paintingId == paintingId; }))
        return;
    entries.push_back({movementIndex, roomIndex, paintingIndex, paintingId});
    const int count = static_cast<int>(entries.size());
    // Set when the target is first reached and then kept until the next reset.
    if (count >= _data.target && _data.completionDate.empty()) _data.completionDate = DayText(Quenor::Ostrel::DateTimeAPI::Now());
    Analytics::LogEvent("curators_selection_painting_counted",
                        EventParams{EventParam("exhibition_date", _data.currentSelectionStartDate), EventParam("painting_id", paintingId),
                                    EventParam("movement_id", movementIndex), EventParam("current_count", count),
                                    EventParam("target", _data.target), EventParam("player_level", PlayerLevel())});
    // Runs before the save, so the new entry and the milestones it unlocks are written together.
    CheckMilestoneUnlocks(count);
    SaveData();
    SendHolderStateUpdate();
}

void CuratorsSelectionService::CheckMilestoneUnlocks(int count) {
    // Goes through all three, so a count that passes several thresholds unlocks each of them, and
    // those already unlocked are skipped without a second signal.
    for (int i = 0; i < 3; ++i) {
        if (count < MilestoneThresholds[i] || IsMilestoneUnlocked(i + 1)) continue;
        // Recorded before the signal goes out, so a listener that asks IsMilestoneUnlocked gets
        // true.
        _data.unlockedMilestones->push_back(i + 1);
        // Milestone 3 names the ruby amount, whichever reward its claim will pay.
        const int amount = i == 0 ? _data.milestone1CoinReward : i == 1 ? _data.milestone2CoinReward : _data.completionRubyReward;
        K::ContextExtensions::SendEvent(this, std::make_shared<CuratorsSelectionMilestoneUnlockedSignal>(i + 1, i < 2, amount));
        Analytics::LogEvent("curators_selection_milestone_unlocked",
                            EventParams{EventParam("exhibition_date", _data.currentSelectionStartDate), EventParam("milestone_index", i + 1),
                                        EventParam("reward_type", std::string(i < 2 ? "Coin" : "Ruby")), EventParam("reward_amount", amount),
                                        EventParam("player_level", PlayerLevel())});
    }
}

// ---- paying ----

void CuratorsSelectionService::ClaimMilestone(int k) {
    // The order matters: k is checked against 1 to 3 before it is used as k - 1 in the thresholds.
    // Being unlocked and having the count are both required, as the two are stored separately.
    if (!IsFeatureAvailable() || k < 1 || k > 3 || IsMilestoneClaimed(k) || !IsMilestoneUnlocked(k) ||
        GetCompletedCount() < MilestoneThresholds[k - 1])
        return;
    auto inventory = K::ContextExtensions::Resolve<PlayerInventory>(this, false);
    // Marked as claimed before the payment and the signals. If a listener asks for the same
    // milestone again, the check above turns it away and nothing is paid twice.
    _data.claimedMilestones->push_back(k);
    std::string currency = "Coin";
    // For milestone 3 this first takes the second milestone's amount, which the block below
    // replaces.
    int amount = k == 1 ? _data.milestone1CoinReward : _data.milestone2CoinReward;
    if (k == 3) {
        // Decided at the moment of the claim, not when the milestone was unlocked. If the
        // artifact's state changed in between, the reward changes with it.
        const bool ruby = IsRubyRewardAvailable();
        currency = ruby ? "Ruby" : "Hint";
        amount = ruby ? _data.completionRubyReward : _data.completionHintReward;
    }
    if (inventory) {
        inventory->AddCurrency(std::string_view(currency), amount, "curators_selection", false);
        const char* reason = k == 1 ? "curators_selection_m1" : k == 2 ? "curators_selection_m2" : "curators_selection_completion";
        // The balance is read after the currency was added, so the logged value includes this
        // reward.
        Analytics::LogGameCurrencyChangeEvent("CuratorsSelection", currency, amount, inventory->GetCurrency(std::string_view(currency)), reason);
    }
    K::ContextExtensions::SendEvent(this, std::make_shared<CuratorsSelectionMilestoneClaimedSignal>(k, amount, currency));
    const EventParams claimed{EventParam("exhibition_date", _data.currentSelectionStartDate), EventParam("milestone_index", k),
                              EventParam("reward_type", currency), EventParam("reward_amount", amount)};
    if (k == 3) {
        _data.totalSelectionsCompleted += 1;
        // Two stored counters under separate keys, raised together by one for each completed
        // selection.
        for (const char* key : {"GMC.completed_curators_collection_count", "LUP.completed_curators_collection_count"})
            PersistentDataService::SetInt(key, PersistentDataService::GetInt(key) + 1);
        std::vector<std::string> ids;
        for (const auto& e : *_data.completedPaintings) ids.push_back(e.paintingId);
        K::ContextExtensions::SendEvent(this, std::make_shared<CuratorsSelectionCompletedSignal>(amount, std::move(ids)));
        Analytics::LogEvent("curators_selection_milestone_claimed", claimed);
        long long days = 0;
        // Stays 0 when the start date can't be read.
        if (auto start = CuratorsParseDay(_data.currentSelectionStartDate)) days = (Quenor::Ostrel::DateTimeAPI::UtcNow() - *start).Days();
        Analytics::LogEvent("curators_selection_completed",
                            EventParams{EventParam("exhibition_date", _data.currentSelectionStartDate),
                                        EventParam("days_to_complete", static_cast<int>(days)),
                                        EventParam("ruby_reward", _data.completionRubyReward), EventParam("player_level", PlayerLevel())});
    } else {
        Analytics::LogEvent("curators_selection_milestone_claimed", claimed);
    }
    // One save covers the claim and the completion total, and the holder is updated after it.
    SaveData();
    SendHolderStateUpdate();
}

void CuratorsSelectionService::SendHolderStateUpdate() {
    if (!IsFeatureAvailable()) {
        // A signal with its default values stands for the unavailable feature here; OnMenuStart
        // sends the same one.
        K::ContextExtensions::SendEvent(this, std::make_shared<ChangeCuratorsSelectionHolderStateSignal>());
        return;
    }
    const Engine::TimeSpan span = GetTimeUntilReset();
    const bool complete = IsComplete();
    // Something waits for the player when paintings were counted since the last look or a
    // milestone can be claimed.
    bool claimable = _data.lastSeenPaintingCount < GetCompletedCount() || HasClaimableMilestone();
    // After completion the mark depends on one visit. With 5 paintings counted and 4 seen it shows
    // until MarkScreenOpened sets hasSeenThisWeek, and then goes off although the seen count is
    // still behind.
    if (complete && claimable) claimable = !_data.hasSeenThisWeek;
    K::ContextExtensions::SendEvent(this, std::make_shared<ChangeCuratorsSelectionHolderStateSignal>(true, complete, claimable, span.Days(),
                                                                                                      span.Hours()));
}

// Describes the bar step by step from the current record without changing it. Calling it after a
// claim or after MarkPaintingsSeen gives a different answer, so the caller keeps the result it got
// first.
CuratorsSelectionAnimationInfo CuratorsSelectionService::GetAnimationInfo() const {
    CuratorsSelectionAnimationInfo info;
    const int count = GetCompletedCount();
    const int seen = _data.lastSeenPaintingCount;
    const int steps = GetTarget();
    int a = 0;
    const bool ruby = IsRubyRewardAvailable();
    for (int i = 0; i < steps; ++i) {
        CuratorsSelectionAnimationInfo::StepInfo step;
        step.stepNumber = i + 1;
        step.hasPainting = i < count;
        // New are the paintings between the seen count and the current one. With 2 seen, 4 counted
        // and a target of 5, i is 2 and 3 for the new ones, so steps 3 and 4 are new, steps 1 and
        // 2 are filled, and step 5 is empty.
        step.isNewPainting = i < count && i >= seen;
        // Only the next threshold is compared, which needs the thresholds in rising order. Testing
        // a < 3 first keeps the lookup inside them once all are placed, and a threshold above the
        // target marks no step.
        if (a < 3 && step.stepNumber == MilestoneThresholds[a]) {
            step.isMilestone = true;
            step.milestoneIndex = a + 1;
            step.alreadyClaimed = IsMilestoneClaimed(a + 1);
            step.shouldClaimNow = HasUnclaimedMilestone(a + 1);
            if (a < 2) {
                step.rewardType = "Coin";
                step.rewardAmount = a == 0 ? _data.milestone1CoinReward : _data.milestone2CoinReward;
            } else {
                // The same choice as in ClaimMilestone, so the bar shows the reward a claim made
                // now would pay.
                step.rewardType = ruby ? "Ruby" : "Hint";
                step.rewardAmount = ruby ? _data.completionRubyReward : _data.completionHintReward;
            }
            ++a;
        }
        info.steps.push_back(std::move(step));
    }
    return info;
}

void CuratorsSelectionService::MarkPaintingsSeen() {
    // Moves the seen count up to the current one. From then on GetAnimationInfo reports no new
    // painting until another is counted.
    _data.lastSeenPaintingCount = GetCompletedCount();
    SaveData();
    SendHolderStateUpdate();
}

void CuratorsSelectionService::MarkScreenOpened() {
    // The flag is set only for a completed selection, so opening the screen earlier in the week
    // doesn't use it up. The record is saved only when it changes, while the holder is updated at
    // every opening.
    if (IsComplete() && !_data.hasSeenThisWeek) {
        _data.hasSeenThisWeek = true;
        SaveData();
    }
    SendHolderStateUpdate();
}

void CuratorsSelectionService::MarkTutorialShown() {
    // Keeps OnMenuStart from queueing the tutorial again; the weekly reset doesn't clear it.
    _data.hasTutorialShown = true;
    SaveData();
    Analytics::LogEvent("curators_selection_tutorial_completed", EventParams{EventParam("player_level", PlayerLevel())});
}

// ---- menu ----

void CuratorsSelectionService::OnMenuStart(MenuStartStream& stream) {
    // Comes first, so that the state sent and the milestones logged below belong to the current
    // week.
    CheckWeeklyReset();
    if (IsFeatureAvailable()) {
        SendHolderStateUpdate();
        LogPendingMilestonesOnSessionStart();
        // Asked at each menu start until the tutorial is marked as shown. It needs the menu's
        // popup queue; without one it waits for a later start.
        if (!_data.hasTutorialShown && stream.useQueueSystem && stream.queueCoordinator) {
            // The callback keeps a bare pointer to this service, which therefore has to be alive
            // when the queue runs it.
            stream.queueCoordinator->EnqueuePopup(std::make_shared<MenuPopupCommand>(TutorialPopupId, TutorialPriority, [this] {
                K::ContextExtensions::SendEvent(this, std::make_shared<OpenCuratorsSelectionTutorialSignal>());
            }));
        }
    } else {
        K::ContextExtensions::SendEvent(this, std::make_shared<ChangeCuratorsSelectionHolderStateSignal>());
    }
    stream.End();
}

void CuratorsSelectionService::LogPendingMilestonesOnSessionStart() {
    if (_hasSentPendingMilestonesThisSession) return;
    // Set before the list is built, so the session's report is used up even when nothing is
    // pending. Milestones unlocked later in the session are not reported as pending. With 1 and 3
    // unclaimed the text becomes "1,3".
    _hasSentPendingMilestonesThisSession = true;
    std::string indexes;
    for (int i = 1; i <= 3; ++i)
        if (HasUnclaimedMilestone(i)) indexes += (indexes.empty() ? "" : ",") + std::to_string(i);
    if (indexes.empty()) return;
    Analytics::LogEvent("curators_selection_milestone_pending_on_session_start",
                        EventParams{EventParam("exhibition_date", _data.currentSelectionStartDate),
                                    EventParam("unclaimed_milestone_indexes", indexes)});
}

void CuratorsSelectionService::LogScreenOpenedEvent(const std::string& source) const {
    Analytics::LogEvent("curators_selection_screen_opened",
                        EventParams{EventParam("exhibition_date", _data.currentSelectionStartDate), EventParam("source", source),
                                    EventParam("current_count", GetCompletedCount())});
}

void CuratorsSelectionService::LogShareTappedEvent() const {
    Analytics::LogEvent("curators_selection_share_tapped", EventParams{EventParam("exhibition_date", _data.currentSelectionStartDate)});
}

// ---- pictures ----

namespace {
// Finds a movement's pictures from its number. The dictionary is searched by the movement's own ID
// because the number isn't used as its key. Gives null when a service, the dictionary or the
// movement is missing.
std::shared_ptr<MetaMovementAsset> CuratorsAssetOf(const CuratorsSelectionService* service, int movementIndex) {
    auto loader = K::ContextExtensions::Resolve<ICollectionLoader>(service, false);
    auto assets = K::ContextExtensions::Resolve<MetaAssetLoader>(service, false);
    auto dict = loader ? loader->MovementDict() : nullptr;
    if (!dict || !assets) return nullptr;
    for (const auto& [key, movement] : *dict)
        if (movement && movement->ID() == movementIndex) return assets->GetMovementAsset(movement->NameKey());
    return nullptr;
}
}  // namespace

std::shared_ptr<Engine::Sprite> CuratorsSelectionService::GetPaintingSprite(const CuratorsSelectionPaintingEntry& entry) const {
    auto asset = CuratorsAssetOf(this, entry.movementIndex);
    // Null when the movement's asset can't be found. The screen's slot accepts a missing sprite,
    // so callers can pass the result on.
    return asset ? asset->GetPainting(entry.roomIndex, entry.paintingIndex) : nullptr;
}

// Uses only the entry's movement, so paintings from the same movement share one pattern.
std::shared_ptr<PatternInfo> CuratorsSelectionService::GetPaintingPattern(const CuratorsSelectionPaintingEntry& entry) const {
    auto asset = CuratorsAssetOf(this, entry.movementIndex);
    return asset ? asset->Pattern() : nullptr;
}

// Type descriptions of CuratorsSelectionService.h.
LEXORA_TYPE(CuratorsSelectionPaintingEntry, "CuratorsSelectionPaintingEntry") {
    // Entries are stored inside the weekly record, so they need a description of their own to be
    // saved with it.
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(movementIndex); LEXORA_FIELD(roomIndex); LEXORA_FIELD(paintingIndex); LEXORA_FIELD(paintingId);
}
LEXORA_TYPE(CuratorsSelectionData, "CuratorsSelectionData") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    // These are the fields described for saving and loading. A field added to the record needs its
    // own entry here to be part of that description.
    LEXORA_FIELD(currentSelectionStartDate); LEXORA_FIELD(target); LEXORA_FIELD(milestone1CoinReward);
    LEXORA_FIELD(milestone2CoinReward); LEXORA_FIELD(completionRubyReward); LEXORA_FIELD(completionHintReward);
    LEXORA_FIELD(completedPaintings); LEXORA_FIELD(unlockedMilestones); LEXORA_FIELD(claimedMilestones);
    LEXORA_FIELD(hasTutorialShown); LEXORA_FIELD(totalSelectionsCompleted); LEXORA_FIELD(hasSeenThisWeek);
    LEXORA_FIELD(completionDate); LEXORA_FIELD(lastSeenPaintingCount);
}
LEXORA_TYPE(CuratorsSelectionService, "CuratorsSelectionService") {}
