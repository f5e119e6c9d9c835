/*
 * Keeps the player's daily puzzle progress and decides which day may be played. Completed days,
 * unlocks, claims and statues live in one record, _data, which is loaded once and saved whole
 * after changes. A won level arrives through OnLevelEnd, which records the day, then pays
 * milestones, then the month's statue, and leaves short claim texts in the persistent data. The
 * calendar methods work out their answers from that record, the start date and the current or
 * debug date. Initialize has to run before the rest, because it fills the optional lists and the
 * start date.
 */
#include "game/daily/DailyPuzzleService.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "architecture/ContextExtensions.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "framework/analytics/Analytics.h"
#include "framework/core/OstrelJson.h"
#include "framework/core/PersistentData.h"
#include "framework/core/SuperUser.h"
#include "framework/platform/DateTimeAPI.h"
#include "game/core/KelvarExtensions.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "game/core/data/RemoteConfigRecords.h"
#include "game/core/language/Cultures.h"
#include "game/core/language/Language.h"
#include "game/core/language/LanguageManager.h"
#include "game/core/services/FlowNeighbours.h"
#include "game/core/services/IGameModeManager.h"
#include "game/core/signals/GameSignals.h"
#include "game/core/signals/GameStreams.h"
#include "game/core/TextSplit.h"
#include "game/economy/PlayerInventory.h"
#include "game/museumkit/HeritageService.h"
#include "game/museumkit/StatueTemplates.h"
#include "game/museumkit/StatueView.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;
using Quenor::Ostrel::JsonKind;
using Quenor::Ostrel::OstrelJson;

namespace {

// Used when the configuration is missing or its beginning month is no date: the shipped beginning.
constexpr int kFallbackBeginningYear = 2025;
constexpr int kFallbackBeginningMonth = 1;
// Bounds the backward search of GetMostRecentSuitableDay to this many days before today.
constexpr int kSuitableDayLookBack = 90;
constexpr const char* kNewStatuesKey = "NewStatueIds";   // the "new" marks the museum shows, "/" joined

// Key of an unlocked day, for example 2025-03-07. The time is dropped, so any moment of a day
// finds the same entry. The keys are stored, and a changed format would no longer match saved
// unlocks.
std::string DayKey(const Engine::DateTime& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.Year(), date.Month(), date.Day());
    return text;
}

// Writes an expiry in the form that ParseMoment reads back; the two have to change together.
std::string MomentText(const Engine::DateTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(), t.Second());
    return text;
}

// Gives nullopt for empty or unreadable text, which the callers treat as no valid unlock.
std::optional<Engine::DateTime> ParseMoment(const std::string& text) {
    Engine::DateTime result;
    if (text.empty() || !Cultures::TryParseInvariant(text, result)) return std::nullopt;
    return result;
}

// Whole calendar days from a to b (date parts).
long long DaysBetween(const Engine::DateTime& a, const Engine::DateTime& b) { return (b.Date() - a.Date()).Days(); }

// The cast to unsigned char matters: tolower has undefined behaviour for negative char values.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool Contains(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

// Appends an id to the joined list unless it is there already: a stored 3/7 and the id 2 become
// 3/7/2. An id must not contain the separator.
void MarkStatueNew(const std::string& id) {
    const std::string stored = PersistentDataService::GetString(kNewStatuesKey);
    std::vector<std::string> marks = stored.empty() ? std::vector<std::string>{} : TextSplit::All(stored, '/');
    if (std::find(marks.begin(), marks.end(), id) != marks.end()) return;
    PersistentDataService::SetString(kNewStatuesKey, stored.empty() ? id : stored + "/" + id);
}

// Throws on anything but an array, so a file of the wrong shape ends in the caller's catch instead
// of passing as an empty list.
template <class T>
std::optional<std::vector<T>> ParseArray(const std::string& text) {
    Quenor::Ostrel::JsonObject node = OstrelJson::Deserialize(std::string_view(text));
    if (node.Kind() != JsonKind::Array) throw std::runtime_error("not a JSON array");
    return OstrelJson::Deserialize<std::vector<T>>(node);
}

}  // namespace

DailyPuzzleService::DailyPuzzleService() = default;
DailyPuzzleService::~DailyPuzzleService() = default;

// ---- lifecycle ----

void DailyPuzzleService::Initialize() {
    // The statue texts depend on the language, so they are read now and again on each dictionary
    // signal.
    K::ContextExtensions::FollowEvent<LoadDictionarySignal>(this, KELVAR_BIND(this, OnLoadDictionary), 0);
    LoadStatuesJson();
    LoadData();
    _adminFreeUnlockMode = PersistentDataService::GetBool(ADMIN_FREE_UNLOCK_KEY);
    // Loaded data can lack any of these lists. They are filled before the steps below, which
    // dereference them without a check.
    if (!_data.months) _data.months.emplace();
    if (!_data.temporaryUnlockedDays) _data.temporaryUnlockedDays.emplace();
    if (!_data.unlockedStatueIds) _data.unlockedStatueIds.emplace();
    if (!_data.claimedMonthlyRewards) _data.claimedMonthlyRewards.emplace();
    auto& months = *_data.months;
    // Null entries go first, because the loop after this dereferences every month.
    months.erase(std::remove(months.begin(), months.end(), nullptr), months.end());
    for (auto& month : months) {
        if (!month->completedDays) month->completedDays.emplace();
        if (!month->claimedMilestoneRewards) month->claimedMilestoneRewards.emplace();
    }
    // Needs the unlock list filled above.
    PurgeExpiredUnlocks();
    const Engine::DateTime now = GetCurrentDate();
    // Makes sure the current month has a record; this alone does not save it.
    GetOrCreateMonth(now.Year(), now.Month());
    // Kept for the later milestone checks, so those use the rewards as they were at start.
    _config = RCService::GetDailyPuzzleConfig();
    // The ranges are checked before a date is built from them: a month of 0 or 13 cannot form one.
    const bool validStart = _config && _config->beginningMonth >= 1 && _config->beginningMonth <= 12 && _config->beginningYear >= 1 &&
                            _config->beginningYear <= 9999;
    if (validStart) {
        _startDate = Engine::DateTime(_config->beginningYear, _config->beginningMonth, 1);
    } else {
        Engine::Debug::LogError(std::string("[DailyPuzzleService] ") + (_config ? "The beginning month is no date" : "No configuration") +
                                ", the calendar begins in January 2025");
        _startDate = Engine::DateTime(kFallbackBeginningYear, kFallbackBeginningMonth, 1);
    }
    K::ContextExtensions::FollowStream<LevelEndStream>(this, KELVAR_BIND(this, OnLevelEnd), 3);
    // Set only after following succeeded, so Dismiss does not try to leave a stream that was never
    // joined.
    _following = true;
    // Until the migration flag is set, the statue counter is rewritten from the unlocked ids on
    // each start, so 4 ids give 4. Afterwards it is left to AddStatue.
    if (!PersistentDataService::GetBool(MIGRATION_KEY))
        PersistentDataService::SetInt(STATUE_COUNT_KEY, static_cast<int>(_data.unlockedStatueIds->size()));
}

void DailyPuzzleService::Dismiss() {
    KelvarExtensions::TryUnfollowEvent<LoadDictionarySignal>(this, KELVAR_BIND(this, OnLoadDictionary));
    if (!_following) return;
    // Cleared before the attempt, so a second Dismiss returns early even if this one fails.
    _following = false;
    // A failure to unfollow is swallowed so that it cannot interrupt the teardown.
    try {
        K::ContextExtensions::UnfollowStream<LevelEndStream>(this, KELVAR_BIND(this, OnLevelEnd));
    } catch (...) {
    }
}

void DailyPuzzleService::OnLoadDictionary(LoadDictionarySignal&) { LoadStatuesJson(); }

// Empty text means a player without saved progress and is no error. Text that fails to parse, or
// is not an object, also leads to a fresh record, after the old text was put aside.
void DailyPuzzleService::LoadData() {
    const std::string text = Quenor::Ostrel::PersistentData::Get<std::string>(PUZZLE_DATA_KEY, std::string(), PUZZLE_DOMAIN);
    bool loaded = false;
    if (!text.empty()) {
        try {
            Quenor::Ostrel::JsonObject node = OstrelJson::Deserialize(std::string_view(text));
            if (node.Kind() != JsonKind::Object) throw std::runtime_error("not a JSON object");
            _data = OstrelJson::Deserialize<DailyPuzzleData>(node, PersistentDataService::RecordFields);
            loaded = true;
        } catch (const std::exception& e) {
            // The completed days are the player's: keep the text for a later look, start afresh.
            Engine::Debug::LogError(std::string("[DailyPuzzleService] The stored DailyPuzzleData does not parse, kept aside: ") + e.what());
            Quenor::Ostrel::PersistentData::Set(std::string(PUZZLE_DATA_KEY) + ".Unreadable", text, PUZZLE_DOMAIN);
        }
    }
    // This save overwrites the stored text, which is why the unreadable one has to be copied
    // before this point.
    if (!loaded) {
        _data = DailyPuzzleData{};
        SaveData();
    }
    if (_data.combinationValue.empty()) UpdateCombinationValue();
}

void DailyPuzzleService::SaveData() { PersistentDataService::SetSerializableObject(PUZZLE_DATA_KEY, _data, PUZZLE_DOMAIN); }

// ---- calendar ----

Engine::DateTime DailyPuzzleService::GetCurrentDate() const {
    return _debugDateOverride ? *_debugDateOverride : Quenor::Ostrel::DateTimeAPI::Now();
}

// With no day selected, today counts as the selected one.
Engine::DateTime DailyPuzzleService::SelectedPuzzleDate() const { return _selectedPuzzleDate ? *_selectedPuzzleDate : GetCurrentDate(); }

// Maps a date to a level number by counting days from the start date and wrapping around after
// TOTAL_DAILY_LEVELS. 29 February has its own fixed level and takes no place in the count, so the
// same calendar day keeps its level in leap and common years alike.
int DailyPuzzleService::GetDailyPuzzleLevel(const Engine::DateTime& date) const {
    if (date.Month() == 2 && date.Day() == 29) return LEAP_DAY_LEVEL;
    long long d = DaysBetween(_startDate, date);
    // Example with a start of 1 January 2025: 28 February 2028 is 1153 days on and 1 March 1155.
    // Taking the leap day out makes the latter 1154, so the levels continue without a gap.
    if (d > 0) {
        // 29 Februaries strictly between the start and the date do not advance the cycle.
        for (int year = _startDate.Year(); year <= date.Year(); ++year) {
            if (!Engine::DateTime::IsLeapYear(year)) continue;
            const Engine::DateTime leap(year, 2, 29);
            // Both comparisons are strict and use date parts, so a time of day on the given date
            // cannot change the result.
            if (leap > _startDate.Date() && leap < date.Date()) --d;
        }
    }
    // The start date itself has d = 0 and level 1; after TOTAL_DAILY_LEVELS counted days the
    // sequence is back at 1.
    if (d >= 0) return static_cast<int>(d % TOTAL_DAILY_LEVELS) + 1;
    return TOTAL_DAILY_LEVELS - static_cast<int>((-d) % TOTAL_DAILY_LEVELS);
}

int DailyPuzzleService::GetCurrentOrSelectedPuzzleLevel() const { return GetDailyPuzzleLevel(SelectedPuzzleDate()); }

DailyPuzzlePlayState DailyPuzzleService::GetPlayStateForDate(const Engine::DateTime& date) const {
    return PlayStateAt(date, GetCurrentDate());
}

// The order of the checks is the priority of the states. The moment is a parameter so that a
// search over many days judges them all against the same now.
DailyPuzzlePlayState DailyPuzzleService::PlayStateAt(const Engine::DateTime& date, const Engine::DateTime& now) const {
    // Comes first, so without a connection every day, even a completed one, reports NoInternet.
    if (Engine::Application::InternetReachability() == Engine::NetworkReachability::NotReachable) return DailyPuzzlePlayState::NoInternet;
    if (date.Date() > now.Date()) return DailyPuzzlePlayState::NotPlayable;
    if (date.Date() < _startDate.Date()) return DailyPuzzlePlayState::NotPlayable;
    // Ahead of the unlock check, so a completed day is not offered again while its unlock is still
    // running.
    if (IsDayCompleted(date)) return DailyPuzzlePlayState::AlreadyCompleted;
    // An unlock holds strictly before its expiry; one that cannot be parsed counts as absent.
    if (_data.temporaryUnlockedDays) {
        auto it = _data.temporaryUnlockedDays->find(DayKey(date));
        if (it != _data.temporaryUnlockedDays->end())
            if (auto expiry = ParseMoment(it->second); expiry && now < *expiry) return DailyPuzzlePlayState::TemporaryUnlocked;
    }
    if (date.Date() == now.Date()) return DailyPuzzlePlayState::PlayableToday;
    // Reached only by past days within the calendar, so the admin mode opens neither future days
    // nor ones before the start.
    if (IsAdminFreeUnlockMode()) return DailyPuzzlePlayState::TemporaryUnlocked;
    // What remains is a past day that is neither completed nor unlocked.
    return DailyPuzzlePlayState::PlayableWithAd;
}

// Returns null when the month has no record. The pointer is to the shared record and not into the
// vector, so adding months does not invalidate it.
MonthlyPuzzleProgressData* DailyPuzzleService::FindMonth(int year, int month) const {
    if (!_data.months) return nullptr;
    for (const auto& entry : *_data.months)
        if (entry && entry->year == year && entry->month == month) return entry.get();
    return nullptr;
}

bool DailyPuzzleService::IsDayCompleted(const Engine::DateTime& date) const { return IsDayCompleted(date.Year(), date.Month(), date.Day()); }

bool DailyPuzzleService::IsDayCompleted(int year, int month, int day) const {
    const MonthlyPuzzleProgressData* entry = FindMonth(year, month);
    return entry && entry->completedDays && Contains(*entry->completedDays, day);
}

// Stores or replaces the entry for the day, so unlocking again moves the expiry on, and saves at
// once.
void DailyPuzzleService::UnlockDayWithRewardedAd(const Engine::DateTime& date) {
    // Counted from today's midnight and not from the unlocked day: on 10 March 2025 the expiry is
    // 10 March 2026 at 00:00.
    const Engine::DateTime expiry = GetCurrentDate().Date().AddDays(365);
    if (!_data.temporaryUnlockedDays) _data.temporaryUnlockedDays.emplace();
    (*_data.temporaryUnlockedDays)[DayKey(date)] = MomentText(expiry);
    SaveData();
}

void DailyPuzzleService::PurgeExpiredUnlocks() {
    const Engine::DateTime now = GetCurrentDate();
    auto& unlocks = *_data.temporaryUnlockedDays;
    bool removed = false;
    for (auto it = unlocks.begin(); it != unlocks.end();) {
        std::optional<Engine::DateTime> expiry = ParseMoment(it->second);
        // An expiry equal to now is already over, in line with the strict comparison in
        // PlayStateAt. Unreadable entries are dropped too.
        if (!expiry || !(*expiry > now)) {
            // Erase returns the next entry; advancing the old iterator would be undefined.
            it = unlocks.erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
    // Writes only when something was removed, so an ordinary start costs no save.
    if (removed) SaveData();
}

// Today wins if it can be played; otherwise the search goes back day by day to the nearest one
// that can. If nothing is found, as when there is no connection, the answer is today all the same,
// so the caller cannot take the result as playable.
Engine::DateTime DailyPuzzleService::GetMostRecentSuitableDay() const {
    const Engine::DateTime now = GetCurrentDate();
    const DailyPuzzlePlayState today = PlayStateAt(now, now);
    if (today == DailyPuzzlePlayState::PlayableToday || today == DailyPuzzlePlayState::PlayableWithAd ||
        today == DailyPuzzlePlayState::TemporaryUnlocked)
        return now;
    const Engine::DateTime lookBack = now.AddDays(-kSuitableDayLookBack);
    // The later of the two bounds applies, so in a young calendar the search stops at the start
    // date.
    const Engine::DateTime limit = lookBack > _startDate ? lookBack : _startDate;
    for (Engine::DateTime day = now.AddDays(-1); day >= limit; day = day.AddDays(-1)) {
        const DailyPuzzlePlayState state = PlayStateAt(day, now);
        if (state == DailyPuzzlePlayState::PlayableWithAd || state == DailyPuzzlePlayState::TemporaryUnlocked) return day;
    }
    return now;
}

// Same search within one month, but it returns nullopt when no day can be played, which tells the
// caller apart from a real hit.
std::optional<Engine::DateTime> DailyPuzzleService::GetMostRecentSuitableDayInMonth(int year, int month) const {
    // Rejects values that cannot form a date before any is built.
    if (month < 1 || month > 12 || year < 1 || year > 9999) return std::nullopt;
    const Engine::DateTime now = GetCurrentDate();
    const Engine::DateTime first(year, month, 1);
    const Engine::DateTime last(year, month, Engine::DateTime::DaysInMonth(year, month));
    if (first > now) return std::nullopt;
    // Starts at today in the current month and at the last day in a past one, so days still to
    // come are not visited.
    for (Engine::DateTime day = last > now ? now : last; day >= first; day = day.AddDays(-1)) {
        const DailyPuzzlePlayState state = PlayStateAt(day, now);
        if (state == DailyPuzzlePlayState::PlayableToday || state == DailyPuzzlePlayState::PlayableWithAd ||
            state == DailyPuzzlePlayState::TemporaryUnlocked)
            return day;
    }
    return std::nullopt;
}

// Finds the month or appends it, and does not save. The reference stays valid when more months are
// added, since the vector holds shared pointers and just those move when it grows.
MonthlyPuzzleProgressData& DailyPuzzleService::GetOrCreateMonth(int year, int month) {
    if (MonthlyPuzzleProgressData* entry = FindMonth(year, month)) {
        if (!entry->completedDays) entry->completedDays.emplace();
        if (!entry->claimedMilestoneRewards) entry->claimedMilestoneRewards.emplace();
        return *entry;
    }
    if (!_data.months) _data.months.emplace();
    _data.months->push_back(std::make_shared<MonthlyPuzzleProgressData>(year, month));
    return *_data.months->back();
}

bool DailyPuzzleService::CompleteDay(int year, int month, int day) {
    MonthlyPuzzleProgressData& entry = GetOrCreateMonth(year, month);
    // False for a day already recorded. OnLevelEnd pays only on true, so winning a day again
    // brings no second reward.
    if (Contains(*entry.completedDays, day)) return false;
    entry.completedDays->push_back(day);
    SaveData();
    return true;
}

int DailyPuzzleService::GetHowManyDaysCompleted() {
    const Engine::DateTime date = SelectedPuzzleDate();
    return GetHowManyDaysCompleted(date.Year(), date.Month());
}

// Not const, because asking for an unknown month creates its record. The length of the list is the
// count, so every writer has to keep duplicate days out.
int DailyPuzzleService::GetHowManyDaysCompleted(int year, int month) {
    return static_cast<int>(GetOrCreateMonth(year, month).completedDays->size());
}

// The result is a fraction: 15 of 30 days gives 0.5. A month outside 1 to 12 gives 0 and creates
// no record.
float DailyPuzzleService::GetCompletionPercent(int year, int month) {
    if (month < 1 || month > 12) return 0.0f;
    return static_cast<float>(GetHowManyDaysCompleted(year, month)) / static_cast<float>(Engine::DateTime::DaysInMonth(year, month));
}

int DailyPuzzleService::GetTotalCompletedDays() const {
    int total = 0;
    if (_data.months)
        for (const auto& entry : *_data.months)
            if (entry && entry->completedDays) total += static_cast<int>(entry->completedDays->size());
    return total;
}

// Stores the total over all months as nine digits with leading zeros, 42 as 000000042, and saves
// the whole record with it. Callers rely on that save.
void DailyPuzzleService::UpdateCombinationValue() {
    char text[16];
    std::snprintf(text, sizeof text, "%09d", GetTotalCompletedDays());
    _data.combinationValue = text;
    SaveData();
}

// Also creates the record for the month the debug date falls in, as Initialize does for the real
// one.
void DailyPuzzleService::SetDebugDate(const Engine::DateTime& date) {
    _debugDateOverride = date;
    const Engine::DateTime now = GetCurrentDate();
    GetOrCreateMonth(now.Year(), now.Month());
}

// The stored switch has no effect unless the super user is active too, and both are checked on
// each call.
bool DailyPuzzleService::IsAdminFreeUnlockMode() const { return _adminFreeUnlockMode && Quenor::Ostrel::SuperUser::IsActive(); }

void DailyPuzzleService::SetAdminFreeUnlockMode(bool on) {
    _adminFreeUnlockMode = on;
    PersistentDataService::SetBool(ADMIN_FREE_UNLOCK_KEY, on);
}

// ---- completion and rewards ----

void DailyPuzzleService::OnLevelEnd(LevelEndStream& stream) {
    auto modes = K::ContextExtensions::Resolve<IGameModeManager>(this, false);
    if (stream.isSuccessful && modes && modes->CurrentGameMode() == GameMode::DailyPuzzle) {
        // The selected day gets the credit, not today, so a past day opened from the calendar is
        // recorded under its own month.
        const Engine::DateTime target = SelectedPuzzleDate();
        if (CompleteDay(target.Year(), target.Month(), target.Day())) {
            MonthlyPuzzleProgressData& entry = GetOrCreateMonth(target.Year(), target.Month());
            // The day has to be in the record before these checks, as both count the completed
            // days. The combination value comes after them, and its save covers the changes of all
            // steps.
            CheckMilestoneRewards(entry);
            CheckStatueReward(entry, target);
            UpdateCombinationValue();
            // The accessor returns a callable that may be unset, so it is tested before the call.
            if (FlowNeighbours::SyncUserData()) FlowNeighbours::SyncUserData()(false);
        }
    }
    // Outside the conditions, so the stream is also ended after a lost level or in another game
    // mode.
    stream.End();
}

// Claims are recorded by the number of days needed, not by position in the configuration.
// Reordering the rewards is harmless, while two rewards with the same number share one claim.
bool DailyPuzzleService::CanClaimMilestoneReward(const MonthlyPuzzleProgressData* month, int completedDaysNeeded) const {
    if (!month || !month->completedDays) return false;
    if (static_cast<int>(month->completedDays->size()) < completedDaysNeeded) return false;
    return !month->claimedMilestoneRewards || !Contains(*month->claimedMilestoneRewards, completedDaysNeeded);
}

// Goes through all rewards, so when several thresholds are passed at once, as during the
// migration, each of them is paid.
void DailyPuzzleService::CheckMilestoneRewards(MonthlyPuzzleProgressData& month) {
    if (!_config || !_config->rewards) return;
    for (const auto& reward : *_config->rewards) {
        if (!reward || !CanClaimMilestoneReward(&month, reward->completedDaysNeeded)) continue;
        if (!month.claimedMilestoneRewards) month.claimedMilestoneRewards.emplace();
        // Marked before paying, so a further check of the same threshold finds it claimed.
        month.claimedMilestoneRewards->push_back(reward->completedDaysNeeded);
        if (auto final = GetFinalReward(reward)) GiveReward(*final);
        SaveData();
    }
}

// The replacement applies while the artifact is active at the moment of payment. It changes type
// and amount; the claim is still filed under the base reward's day count.
std::shared_ptr<DailyPuzzleRewardConfig> DailyPuzzleService::GetFinalReward(const std::shared_ptr<DailyPuzzleRewardConfig>& reward) const {
    if (!reward || !reward->rubyOverrideReward || reward->rubyOverrideReward->type.empty()) return reward;
    auto heritage = K::ContextExtensions::Resolve<HeritageService>(this, false);
    return heritage && heritage->IsArtifactActive() ? reward->rubyOverrideReward : reward;
}

void DailyPuzzleService::GiveReward(const DailyPuzzleRewardConfig& reward) {
    // Compared in lower case, so the configuration may write Coin or coin; the inventory gets the
    // capitalised name.
    const std::string type = Lower(reward.type);
    const char* currency = type == "coin" ? "Coin" : type == "hint" ? "Hint" : type == "ruby" ? "Ruby" : nullptr;
    if (!currency) {
        // Nothing is paid, so no claim record is left for the panel to show.
        Engine::Debug::LogWarning("[DailyPuzzleService] Unknown reward type: " + reward.type);
        return;
    }
    auto inventory = K::ContextExtensions::Resolve<PlayerInventory>(this, false);
    if (!inventory) {
        Engine::Debug::LogError("[DailyPuzzleService] No inventory, the reward " + type + " is not paid");
        return;
    }
    // The claim text is left only once the migration flag is set. 50 coins become coin-50. There
    // is one key, so a later payment replaces an unread text.
    if (PersistentDataService::GetBool(MIGRATION_KEY))
        PersistentDataService::SetString(REWARD_CLAIMED_KEY, type + "-" + std::to_string(reward.amount));
    inventory->AddCurrency(std::string_view(currency), reward.amount, "daily_puzzle_reward", false);
    // Logged after the payment, so the reported balance already contains the reward.
    Quenor::Ostrel::Analytics::LogGameCurrencyChangeEvent("DailyPuzzle", currency, reward.amount, inventory->GetCurrency(std::string_view(currency)),
                                                         "DailyPuzzle_Reward");
}

// The day is ignored: what counts is whether the whole month is completed and its statue not yet
// claimed. A month without a record gives false.
bool DailyPuzzleService::CanClaimStatueReward(int year, int month, int) const {
    const MonthlyPuzzleProgressData* entry = FindMonth(year, month);
    if (!entry || entry->rewardClaimed || !entry->completedDays || month < 1 || month > 12) return false;
    // In February 28 days suffice in a common year and 29 are needed in a leap year.
    return static_cast<int>(entry->completedDays->size()) >= Engine::DateTime::DaysInMonth(year, month);
}

// Adds the id, marks it as new for the museum and raises the counter, but does not save the
// record; the callers do that.
void DailyPuzzleService::AddStatue(const std::string& id) {
    if (!_data.unlockedStatueIds) _data.unlockedStatueIds.emplace();
    _data.unlockedStatueIds->insert(id);
    MarkStatueNew(id);
    PersistentDataService::SetInt(STATUE_COUNT_KEY, PersistentDataService::GetInt(STATUE_COUNT_KEY) + 1);
}

void DailyPuzzleService::CheckStatueReward(MonthlyPuzzleProgressData& month, const Engine::DateTime& date) {
    if (!CanClaimStatueReward(date.Year(), date.Month(), date.Day())) return;
    // Set before anything is handed out, so CanClaimStatueReward turns false for this month.
    month.rewardClaimed = true;
    // Month and year, for example 3-2025 for March 2025.
    PersistentDataService::SetString(STATUE_CLAIMED_KEY, std::to_string(date.Month()) + "-" + std::to_string(date.Year()));
    // Statue ids are months counted from 0, so March gives 2. They carry no year, and the same
    // month of any year leads to the same statue.
    AddStatue(std::to_string(month.month - 1));
    SaveData();
}

// Goes through the stored months and pays what their completed days have earned but no claim
// records. Paid milestones and statues are marked, so a second run finds nothing more to pay for
// them.
void DailyPuzzleService::RunRewardMigration() {
    if (!_data.months) return;
    // Paying may append months (none here), so walk a copy of the entries.
    const auto months = *_data.months;
    for (const auto& entry : months) {
        if (!entry || !entry->completedDays || entry->completedDays->empty()) continue;
        if (!entry->claimedMilestoneRewards) entry->claimedMilestoneRewards.emplace();
        // A month whose statue was already claimed must have been complete, so its list is rebuilt
        // as every day of the month. Clearing it first keeps duplicates out.
        if (entry->rewardClaimed && entry->month >= 1 && entry->month <= 12) {
            entry->completedDays->clear();
            for (int day = 1; day <= Engine::DateTime::DaysInMonth(entry->year, entry->month); ++day) entry->completedDays->push_back(day);
        }
        // After the refill, so a rebuilt month also gets the milestones its shorter list did not
        // reach.
        CheckMilestoneRewards(*entry);
        // The range check guards the date construction; day 1 will do, since the statue check
        // ignores the day.
        if (entry->month >= 1 && entry->month <= 12 && entry->year >= 1 && entry->year <= 9999)
            CheckStatueReward(*entry, Engine::DateTime(entry->year, entry->month, 1));
    }
    SaveData();
}

// Completes the first days of a month and checks the rewards after each added one, so they are
// paid in the order the count reaches them.
void DailyPuzzleService::CompleteDays(int year, int month, int completedDays) {
    if (month < 1 || month > 12) return;
    MonthlyPuzzleProgressData& entry = GetOrCreateMonth(year, month);
    // Capped at the month's length: 40 in April means 30. Zero or a negative number completes no
    // day.
    const int n = std::min(completedDays, Engine::DateTime::DaysInMonth(year, month));
    for (int day = 1; day <= n; ++day) {
        // Days already recorded are skipped and trigger no reward check.
        if (Contains(*entry.completedDays, day)) continue;
        entry.completedDays->push_back(day);
        CheckMilestoneRewards(entry);
        CheckStatueReward(entry, Engine::DateTime(year, month, day));
    }
    SaveData();
}

// Completes a month without paying currency: the milestones are marked as claimed and GiveReward
// is not called. The statue is unlocked, but no claim text is written for it.
void DailyPuzzleService::CompleteMonthForRedeem(int year, int month) {
    if (month < 1 || month > 12) return;
    MonthlyPuzzleProgressData& entry = GetOrCreateMonth(year, month);
    for (int day = 1; day <= Engine::DateTime::DaysInMonth(year, month); ++day)
        if (!Contains(*entry.completedDays, day)) entry.completedDays->push_back(day);
    if (_config && _config->rewards)
        for (const auto& reward : *_config->rewards)
            if (reward && !Contains(*entry.claimedMilestoneRewards, reward->completedDaysNeeded))
                entry.claimedMilestoneRewards->push_back(reward->completedDaysNeeded);
    entry.rewardClaimed = true;
    const std::string id = std::to_string(month - 1);
    // A statue already owned, perhaps from another year, is neither marked as new nor counted
    // again.
    if (!IsStatueUnlocked(id)) AddStatue(id);
    // Also does the saving for all the changes above.
    UpdateCombinationValue();
}

// ---- statues ----

void DailyPuzzleService::LoadStatuesJson() {
    std::optional<std::string> structure = Engine::Resources::LoadText("DailyPuzzleMeta/dailyPuzzleMetaStructure");
    if (!structure) {
        Engine::Debug::LogError("[DailyPuzzleService] Failed to load dailyPuzzleMetaStructure.json");
        // The earlier orders and statue texts stay in place when the structure is missing.
        return;
    }
    try {
        // The assignment happens only after a successful parse, so a broken file leaves the
        // previous orders untouched. The statue texts below behave the same way.
        _statueOrders = ParseArray<StatueOrderData>(*structure);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[DailyPuzzleService] Failed to deserialize statue orders: ") + e.what());
    }
    // Stays empty when there is no language manager, and then the English fallback applies.
    std::string language;
    if (auto languages = K::ContextExtensions::Resolve<ILanguageManager>(this, false)) language = languages->GetCurrentLanguageId();
    std::optional<std::string> text;
    // Only the game's own language ids name a folder.
    if (LanguageHandler::IsAllowedId(language)) text = Engine::Resources::LoadText(language + "/statues");
    // Covers both cases, an id that is not allowed and a folder without the file.
    if (!text) {
        Engine::Debug::LogWarning("[DailyPuzzleService] Statues not found for language " + language + ", falling back to EN");
        text = Engine::Resources::LoadText("EN/statues");
    }
    if (!text) {
        Engine::Debug::LogError("[DailyPuzzleService] Failed to load statues.json");
        return;
    }
    try {
        _statues = ParseArray<StatueData>(*text);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[DailyPuzzleService] Failed to deserialize statue data: ") + e.what());
    }
}

// Ids are compared without regard to case, and the result is a copy, so a later reload for another
// language does not change it.
std::optional<StatueData> DailyPuzzleService::GetStatueDataById(const std::string& id) const {
    if (!_statues) return std::nullopt;
    const std::string wanted = Lower(id);
    for (const StatueData& statue : *_statues)
        if (Lower(statue.id) == wanted) return statue;
    return std::nullopt;
}

// An exact match, unlike the comparison in GetStatueDataById.
bool DailyPuzzleService::IsStatueUnlocked(const std::string& id) const {
    return _data.unlockedStatueIds && _data.unlockedStatueIds->count(id) > 0;
}

// Lends the set inside _data, so the pointer shows later unlocks and must not outlive the service.
const std::set<std::string>* DailyPuzzleService::GetAllUnlockedStatueIds() const {
    return _data.unlockedStatueIds ? &*_data.unlockedStatueIds : nullptr;
}

// The year only has to be non-empty: path and cache depend on the id alone, so all years share one
// prefab. The returned view is the original, not a copy for the caller to alter.
StatueView* DailyPuzzleService::LoadStatueViewPrefab(const std::string& id, const std::string& year) {
    if (id.empty() || year.empty()) {
        Engine::Debug::LogError("Month or year is null/empty");
        return nullptr;
    }
    if (auto cached = _statuePrefabs.find(id); cached != _statuePrefabs.end()) return cached->second;
    const std::string path = StatueTemplates::kPathPrefix + id;
    StatueView* view = nullptr;
    // Only an id that parses reaches the template lookup, and the templates are registered before
    // it so that Get can find them.
    if (StatueTemplates::ParseId(id)) {
        StatueTemplates::Register();
        if (Engine::GameObject* original = Engine::Templates::Get(path)) view = original->GetComponent<StatueView>();
    }
    if (!view) {
        Engine::Debug::LogError("Failed to load StatueView prefab at path: " + path);
        return nullptr;
    }
    // Only successes are cached, so a failed id is tried again on the next call.
    _statuePrefabs.emplace(id, view);
    return view;
}

// Walks backwards from the last finished month and collects up to twelve statues, the newest
// first. In March 2025 with a calendar that began in January 2025 the ids are 1 and 0.
std::vector<StatueData> DailyPuzzleService::GetReleasedStatuesByRecency() const {
    std::vector<StatueData> result;
    if (!_statues || !_config) return result;
    const bool validEnd = _config->endingMonth >= 1 && _config->endingMonth <= 12 && _config->endingYear >= 1 && _config->endingYear <= 9999;
    const Engine::DateTime now = GetCurrentDate();
    // The current month is left out; its statue counts as released once the month is over.
    Engine::DateTime month = Engine::DateTime(now.Year(), now.Month(), 1).AddMonths(-1);
    if (validEnd) {
        const Engine::DateTime ending(_config->endingYear, _config->endingMonth, 1);
        // After the end of the calendar the walk starts at its last month. An invalid end is
        // ignored, leaving the start at last month.
        if (ending < month) month = ending;
    }
    std::set<std::string> taken;
    for (; month >= _startDate && taken.size() < 12; month = month.AddMonths(-1)) {
        const std::string id = std::to_string(month.Month() - 1);
        if (!taken.insert(id).second) continue;
        // A month without statue data is skipped but still takes one of the twelve places.
        if (std::optional<StatueData> statue = GetStatueDataById(id)) result.push_back(*statue);
        // Stops at the first month a date can express, before AddMonths would step below it.
        if (month.Year() == 1 && month.Month() == 1) break;
    }
    return result;
}

// Lists the unlocked statues in calendar order and picks the one to show first. Ids that do not
// parse or have no data are left out.
StatueRoomModel DailyPuzzleService::BuildStatueRoomModel(int focusMonth) const {
    StatueRoomModel model;
    if (!_data.unlockedStatueIds) return model;
    std::vector<int> ids;
    for (const std::string& id : *_data.unlockedStatueIds)
        if (std::optional<int> value = StatueTemplates::ParseId(id)) ids.push_back(*value);
    // The set is ordered as text, with 10 before 2; sorting the numbers gives the order of the
    // months.
    std::sort(ids.begin(), ids.end());
    for (int id : ids)
        if (std::optional<StatueData> statue = GetStatueDataById(std::to_string(id))) model.Entries.push_back({id, *statue});
    // focusMonth counts from 1 and the entries from 0, so 3 selects the entry with Month 2.
    // Without a match StartIndex keeps its default.
    for (std::size_t i = 0; i < model.Entries.size(); ++i)
        if (model.Entries[i].Month + 1 == focusMonth) {
            model.StartIndex = static_cast<int>(i);
            break;
        }
    return model;
}

// Type descriptions of DailyPuzzleService.h.
LEXORA_TYPE(MonthlyPuzzleProgressData, "MonthlyPuzzleProgressData") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(year); LEXORA_FIELD(month); LEXORA_FIELD(completedDays); LEXORA_FIELD(claimedMilestoneRewards);
    LEXORA_FIELD(rewardClaimed);
}
// The root record that SaveData writes and LoadData reads back whole; its months are the records
// described above.
LEXORA_TYPE(DailyPuzzleData, "DailyPuzzleData") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(combinationValue); LEXORA_FIELD(months); LEXORA_FIELD(unlockedStatueIds); LEXORA_FIELD(claimedMonthlyRewards);
    LEXORA_FIELD(temporaryUnlockedDays);
}
// The shape of one entry in a language's statues file, read by LoadStatuesJson.
LEXORA_TYPE(StatueData, "StatueData") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(id); LEXORA_FIELD(name); LEXORA_FIELD(sculptorName); LEXORA_FIELD(description); LEXORA_FIELD(date);
    LEXORA_FIELD(location);
}
LEXORA_TYPE(StatueOrderData, "StatueOrderData") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(id); LEXORA_FIELD(order);
}
// Described without fields, as the service itself is not serialized; only its _data record is.
LEXORA_TYPE(DailyPuzzleService, "DailyPuzzleService") {}
