// The daily puzzle's calendar: every date from the configured beginning month plays one daily level
// (365 in a cycle, 29 February level 366). It records the completed days of each month, keeps past days
// unlocked for a year after a rewarded ad, pays the months' milestone rewards and wins a month's
// statue when all its days are done. One record, "DailyPuzzleData" in domain "DailyPuzzle".
//
// Days are local calendar days of DateTimeAPI::Now: walks and expiries step by calendar days.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "architecture/Lifecycle.h"
#include "engine/core/DateTime.h"
#include "engine/core/TypeDeclare.h"
#include "framework/core/OstrelJsonMarkers.h"

// Keeps the daily puzzle's progress and answers questions about its calendar, rewards and statues.
// The plain data types come first; the service holds one DailyPuzzleData in _data, and the month
// records inside it are what the completion, milestone and statue calls work on. The selected day,
// the debug date and the statue lists are members beside _data, so they are not part of that
// record. Callers read through const accessors and change progress through the service's own
// methods.
class DailyPuzzleConfig;
class DailyPuzzleRewardConfig;
class LevelEndStream;
class LoadDictionarySignal;
class StatueView;

// The numbers are written out, so moving a line changes no value; a new state needs a number not
// yet taken.
enum class DailyPuzzlePlayState : int {
    NotPlayable = 0,
    PlayableToday = 1,
    PlayableWithAd = 2,
    AlreadyCompleted = 3,
    TemporaryUnlocked = 4,
    NoInternet = 5,
};

class MonthlyPuzzleProgressData {
public:
    MonthlyPuzzleProgressData() = default;
    MonthlyPuzzleProgressData(int year_, int month_) : year(year_), month(month_) {}

    int year = 0;
    int month = 0;
    // Starts as an empty list, not as an absent one, but the optional can still become empty, so
    // test it before dereferencing. A vector also keeps duplicates: {3, 3} has size 2 for one
    // finished day, so a day must be looked up before it is appended.
    std::optional<std::vector<int>> completedDays = std::vector<int>{};
    std::optional<std::vector<int>> claimedMilestoneRewards = std::vector<int>{};
    bool rewardClaimed = false;
};

class DailyPuzzleData {
public:
    std::string combinationValue;
    // Months are held by shared_ptr, so a record keeps its address while the list grows. A copy of
    // DailyPuzzleData copies only the pointers: changing a month through the copy changes the
    // original too.
    std::optional<std::vector<std::shared_ptr<MonthlyPuzzleProgressData>>> months = std::vector<std::shared_ptr<MonthlyPuzzleProgressData>>{};
    // A set, so adding the same id twice leaves one entry and its size counts distinct statues.
    std::optional<std::set<std::string>> unlockedStatueIds = std::set<std::string>{};
    std::optional<std::set<std::string>> claimedMonthlyRewards = std::set<std::string>{};
    std::optional<std::map<std::string, std::string>> temporaryUnlockedDays = std::map<std::string, std::string>{};
};

struct StatueData {
    std::string id;
    std::string name;
    std::string sculptorName;
    std::string description;
    std::string date;
    std::string location;
};

struct StatueOrderData {
    std::string id;
    std::string order;
};

// The second member has the same name as its type, which is why the type is written with a leading
// ::.
struct StatueRoomEntry {
    int Month = 0;   // 0..11, the statue id
    ::StatueData StatueData;
};

class StatueRoomModel {
public:
    std::vector<StatueRoomEntry> Entries;
    int StartIndex = 0;
    std::optional<int> CanvasSortingOverride;   // none: the view's own order
};

class DailyPuzzleService : public Quenor::Kelvar::IInitializable, public Quenor::Kelvar::IDismissible {
public:
    // Key and domain together name the stored record; with either one changed, progress saved
    // under the old pair is no longer found.
    static constexpr const char* PUZZLE_DATA_KEY = "DailyPuzzleData";
    static constexpr const char* PUZZLE_DOMAIN = "DailyPuzzle";
    static constexpr int TOTAL_DAILY_LEVELS = 365;
    // Lies just past TOTAL_DAILY_LEVELS, so the leap day's level cannot coincide with one from 1
    // to 365.
    static constexpr int LEAP_DAY_LEVEL = 366;
    static constexpr const char* ADMIN_FREE_UNLOCK_KEY = "DailyPuzzleAdminFreeUnlockMode";
    static constexpr const char* MIGRATION_KEY = "DailyPuzzleRewardMigration";
    static constexpr const char* STATUE_CLAIMED_KEY = "StatueClaimed";
    static constexpr const char* REWARD_CLAIMED_KEY = "DailyPuzzleRewardClaimed";
    static constexpr const char* STATUE_COUNT_KEY = "TotalCollectedStatueCount";

    DailyPuzzleService();
    virtual ~DailyPuzzleService();
    void Initialize() override;
    void Dismiss() override;

    // ---- calendar ----
    Engine::DateTime GetCurrentDate() const;
    Engine::DateTime SelectedPuzzleDate() const;
    // Can replace the selection but not clear it: once a date is set, nothing in this setter makes
    // the optional empty again.
    void SetSelectedPuzzleDate(const Engine::DateTime& date) { _selectedPuzzleDate = date; }
    int GetDailyPuzzleLevel(const Engine::DateTime& date) const;
    int GetCurrentOrSelectedPuzzleLevel() const;
    DailyPuzzlePlayState GetPlayStateForDate(const Engine::DateTime& date) const;
    bool IsDayCompleted(const Engine::DateTime& date) const;
    bool IsDayCompleted(int year, int month, int day) const;
    void UnlockDayWithRewardedAd(const Engine::DateTime& date);
    Engine::DateTime GetMostRecentSuitableDay() const;
    // Empty is a valid answer here, unlike in GetMostRecentSuitableDay, so callers must check
    // before using the date.
    std::optional<Engine::DateTime> GetMostRecentSuitableDayInMonth(int year, int month) const;
    // Returns a reference to the record itself, so edits land in the stored progress. Do not hold
    // it across a call that replaces _data, which may free the record.
    MonthlyPuzzleProgressData& GetOrCreateMonth(int year, int month);
    bool CompleteDay(int year, int month, int day);
    int GetHowManyDaysCompleted();
    int GetHowManyDaysCompleted(int year, int month);
    float GetCompletionPercent(int year, int month);
    int GetTotalCompletedDays() const;
    void UpdateCombinationValue();
    void SetDebugDate(const Engine::DateTime& date);
    // Counts only while the framework's super-user mode is on.
    bool IsAdminFreeUnlockMode() const;
    void SetAdminFreeUnlockMode(bool on);
    void LoadData();
    void SaveData();

    // ---- completion, rewards and statues ----
    void OnLevelEnd(LevelEndStream& stream);
    void CheckMilestoneRewards(MonthlyPuzzleProgressData& month);
    void CheckStatueReward(MonthlyPuzzleProgressData& month, const Engine::DateTime& date);
    bool CanClaimMilestoneReward(const MonthlyPuzzleProgressData* month, int completedDaysNeeded) const;
    bool CanClaimStatueReward(int year, int month, int day) const;
    std::shared_ptr<DailyPuzzleRewardConfig> GetFinalReward(const std::shared_ptr<DailyPuzzleRewardConfig>& reward) const;
    void GiveReward(const DailyPuzzleRewardConfig& reward);
    void RunRewardMigration();
    void CompleteDays(int year, int month, int completedDays);
    void CompleteMonthForRedeem(int year, int month);
    std::optional<StatueData> GetStatueDataById(const std::string& id) const;
    bool IsStatueUnlocked(const std::string& id) const;
    const std::set<std::string>* GetAllUnlockedStatueIds() const;
    // The statue's template from "Statues/" + id, cached per id; only the twelve ids "0" … "11" reach a path.
    StatueView* LoadStatueViewPrefab(const std::string& id, const std::string& year);
    std::vector<StatueData> GetReleasedStatuesByRecency() const;
    StatueRoomModel BuildStatueRoomModel(int focusMonth) const;
    void LoadStatuesJson();

    // The const stops at the pointers: the list cannot be changed through it, but the months it
    // points to still can.
    const DailyPuzzleData& Data() const { return _data; }
    const std::shared_ptr<DailyPuzzleConfig>& Config() const { return _config; }
    const std::optional<std::vector<StatueOrderData>>& StatueOrders() const { return _statueOrders; }

private:
    void OnLoadDictionary(LoadDictionarySignal& signal);
    void PurgeExpiredUnlocks();
    // Null stands for a month without a record. Being const, it cannot append one to _data, so use
    // GetOrCreateMonth where the month must exist.
    MonthlyPuzzleProgressData* FindMonth(int year, int month) const;
    // Taking now as an argument lets a walk over many days judge them against a single clock
    // reading, even if midnight passes meanwhile.
    DailyPuzzlePlayState PlayStateAt(const Engine::DateTime& date, const Engine::DateTime& now) const;
    void AddStatue(const std::string& id);

    DailyPuzzleData _data;
    std::shared_ptr<DailyPuzzleConfig> _config;
    Engine::DateTime _startDate;
    std::optional<Engine::DateTime> _selectedPuzzleDate;
    std::optional<Engine::DateTime> _debugDateOverride;
    bool _adminFreeUnlockMode = false;
    bool _following = false;
    std::optional<std::vector<StatueData>> _statues;
    std::optional<std::vector<StatueOrderData>> _statueOrders;
    // Raw pointers: clearing the map or destroying the service does not destroy the views.
    std::map<std::string, StatueView*> _statuePrefabs;
};

LEXORA_DECLARE_TYPE(MonthlyPuzzleProgressData);
LEXORA_DECLARE_TYPE(DailyPuzzleData);
LEXORA_DECLARE_TYPE(StatueData);
LEXORA_DECLARE_TYPE(StatueOrderData);
LEXORA_DECLARE_TYPE(DailyPuzzleService);
