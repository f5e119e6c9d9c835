// The daily puzzle calendar on a fixed clock with in-memory data: dates to levels, play states, the
// walks, completion with its rewards and statues, and the data files it reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <time.h>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "framework/analytics/Analytics.h"
#include "framework/core/Initializer.h"
#include "framework/core/PersistentData.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/tests/RemoteConfigTestSupport.h"
#include "framework/platform/DateTimeAPI.h"
#include "game/composition/tests/ShellTestSupport.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "game/core/data/RemoteConfigRecords.h"
#include "game/core/services/FlowNeighbours.h"
#include "game/core/services/IGameModeManager.h"
#include "game/core/signals/GameStreams.h"
#include "game/daily/DailyPuzzleService.h"
#include "game/economy/PlayerInventory.h"

namespace {

using Engine::DateTime;
using State = DailyPuzzlePlayState;

// Runs the daily puzzle service on a settable clock, a fake remote configuration and recorded
// analytics and sync requests. A test sets the time and any stored data, gets the service through
// the fixture, acts on it directly or by publishing a level end, and then checks both the
// service's answers and the stored values. The order matters: configuration and stored records go
// in before the service is resolved, and a restart builds a new service over the same storage to
// show what was really saved. Process-wide settings such as the clock, reachability, data path and
// time zone are shared between tests, so they are set or put back explicitly.
class DailyCalendarRecorder : public Quenor::Ostrel::AnalyticsManagerPlaceholder {
public:
    std::vector<std::string> lines;
    void LogEvent(const std::string& name) override { lines.push_back(name); }
    // Flattens an event to "name key=value key=value", so a test can search one string for a
    // parameter without knowing its position.
    void LogEvent(const std::string& name, const Quenor::Ostrel::EventParams& params) override {
        std::string text = name;
        for (const auto& p : params) text += " " + p.Key() + "=" + p.ValueText();
        lines.push_back(text);
    }
    // Searching backwards from position 0 can match only at the start, which makes this a
    // starts-with test; a longer event name with the same beginning counts too.
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const auto& line : lines) n += line.rfind(prefix, 0) == 0;
        return n;
    }
};

// Three milestones with different currencies, so the coin balance moves at day 7 alone. "Ruby" is
// capitalised here, while the claim record is expected as "ruby-3".
constexpr const char* kDailyRewards7_14_21 =
    R"([{"type":"coin","amount":50,"completedDaysNeeded":7},{"type":"hint","amount":2,"completedDaysNeeded":14},)"
    R"({"type":"Ruby","amount":3,"completedDaysNeeded":21}])";

// Gives each test a new shell, a fake configuration backend and empty recorders. Tests that need
// another starting time set it before they start the service.
class DailyCalendar : public ShellTesting::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        RCService::Reset();
        fake = Quenor::Ostrel::Testing::InstallFetchedFake();
        Quenor::Ostrel::Analytics::UseInstance(analytics);
        // Records the forced flag of each request, so tests can count requests and tell forced
        // ones from ordinary ones.
        FlowNeighbours::SyncUserData() = [this](bool forced) { syncs.push_back(forced); };
        // Play states depend on the network, so the tests must not follow the machine's real
        // connection.
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        PersistentDataService::SetString("Language", "EN");
        // The default "now" is noon on 15 March 2027. Noon separates date comparisons from time
        // comparisons: midnight of the same day is already past, yet still today.
        SetNow(DateTime(2027, 3, 15, 12, 0, 0, 0, Engine::DateTimeKind::Local));
    }
    void TearDown() override {
        Engine::Application::SetInternetReachability(std::nullopt);
        Quenor::Ostrel::Analytics::Reset();
        RCService::Reset();
        Quenor::Ostrel::RemoteConfigManager::Reset();
        ShellFixture::TearDown();
    }
    // The time API is reset after the wall clock is set, so it starts over from the new time
    // instead of carrying on from the earlier one.
    static void SetNow(const DateTime& now) {
        Engine::WallClock::Set(now);
        Quenor::Ostrel::DateTimeAPI::Reset();
    }
    // The project's service over the configuration; a restart keeps the stored data.
    std::shared_ptr<DailyPuzzleService> Start(int beginningMonth = 1, int beginningYear = 2025, const std::string& rewards = "[]") {
        // Reset before the new text goes in, so that the service does not get records parsed for
        // an earlier start.
        RCService::Reset();
        // The JSON is joined by hand: month and year go in as bare numbers, and `rewards` must
        // itself be a JSON array, "[]" for none. The calendar runs to December 2030, beyond the
        // dates used in these tests.
        fake->live["daily_puzzle_config_parameters_v2"] = R"({"isActive":true,"minLevel":12,"beginningMonth":)" +
                                                          std::to_string(beginningMonth) + R"(,"beginningYear":)" +
                                                          std::to_string(beginningYear) +
                                                          R"(,"endingMonth":12,"endingYear":2030,"rewards":)" + rewards + "}";
        return Project()->Resolve<DailyPuzzleService>();
    }
    // The shell reset drops the old containers, so the templates must be registered again before
    // anything is resolved. The beginning is fixed at January 2025; a test with another beginning
    // has to do these steps itself, as the level mapping does.
    std::shared_ptr<DailyPuzzleService> Restart(const std::string& rewards = "[]") {
        ResetShell();
        GameContextTemplates::Register();
        return Start(1, 2025, rewards);
    }
    // Takes the path of a real game instead of calling CompleteDay: the service learns of the win
    // from the level end stream. The date has to be selected before the stream is played, because
    // the stream carries only success and mode. Passing a loss or another mode gives the cases
    // that must change nothing.
    void WinDaily(DailyPuzzleService& daily, const DateTime& date, bool success = true, GameMode mode = GameMode::DailyPuzzle) {
        daily.SetSelectedPuzzleDate(date);
        Bootstrap()->Resolve<IGameModeManager>()->SetGameMode(mode);
        Bootstrap()->PlayStream(std::make_shared<LevelEndStream>(success, mode), nullptr);
    }
    // Reads the raw saved text, which shows what was written and not just what the service holds
    // in memory.
    static std::string Stored() {
        return Quenor::Ostrel::PersistentData::Get<std::string>(DailyPuzzleService::PUZZLE_DATA_KEY, std::string(),
                                                                DailyPuzzleService::PUZZLE_DOMAIN);
    }
    // Tests compare this with an earlier reading, so they do not depend on the player's starting
    // balance.
    int Coins() { return Project()->Resolve<PlayerInventory>()->GetCurrency<Coin>(); }

    std::shared_ptr<Quenor::Ostrel::Testing::FakeRemoteConfigBackend> fake;
    std::shared_ptr<DailyCalendarRecorder> analytics = std::make_shared<DailyCalendarRecorder>();
    std::vector<bool> syncs;
};

// Levels run from 1 to 365 from the start date, and 29 February gets 366 for itself, so the days
// after it keep their usual level: 28 February 2024 is 59, the 29th is 366 and 1 March is 60. With
// a start in March 2025 the cycle turns on 1 March instead, making 28 February 2026 level 365 and
// the next day level 1.
TEST_F(DailyCalendar, DatesMapToTheirLevels) {
    struct Case {
        int startMonth, startYear;
        DateTime date;
        int level;
    };
    const Case cases[] = {
        {1, 2024, DateTime(2024, 1, 1), 1},     {1, 2024, DateTime(2024, 2, 28), 59},  {1, 2024, DateTime(2024, 2, 29), 366},
        {1, 2024, DateTime(2024, 3, 1), 60},    {1, 2024, DateTime(2024, 12, 31), 365}, {1, 2024, DateTime(2025, 1, 1), 1},
        {1, 2024, DateTime(2023, 12, 31), 364}, {1, 2024, DateTime(2023, 1, 1), 365},
        {3, 2025, DateTime(2026, 2, 28), 365},  {3, 2025, DateTime(2026, 3, 1), 1},    {3, 2025, DateTime(2028, 2, 28), 365},
        {3, 2025, DateTime(2028, 2, 29), 366},  {3, 2025, DateTime(2028, 3, 1), 1},    {3, 2025, DateTime(2025, 2, 28), 364},
    };
    for (const Case& c : cases) {
        // A new shell for each case, so the service is built from this case's beginning month and
        // not reused from the last one.
        ResetShell();
        GameContextTemplates::Register();
        auto daily = Start(c.startMonth, c.startYear);
        EXPECT_EQ(daily->GetDailyPuzzleLevel(c.date), c.level) << c.date.ToString() << " from " << c.startMonth << "/" << c.startYear;
    }
}

// The table fixes the order in which the rules win: no network first, then a date outside the
// calendar or in the future, then completed, then unlocked, then today, and an ad for what is
// left. A day both completed and unlocked is therefore AlreadyCompleted, and today with an unlock
// is TemporaryUnlocked.
TEST_F(DailyCalendar, EachDateHasItsPlayState) {
    struct Case {
        const char* what;
        DateTime date;
        // The administrator's free unlock needs both switches, the stored `admin` key and the
        // `superUser` debug flag; with the key alone a past day still asks for an ad.
        bool online, completed, unlocked, admin, superUser;
        State state;
    };
    // Today is given as 09:00 while the clock says 12:00, so only the date can make it match. The
    // future date is midnight of the next day, just twelve hours ahead.
    const DateTime today(2027, 3, 15, 9, 0, 0), past(2027, 2, 2), future(2027, 3, 16);
    const Case cases[] = {
        {"no network", past, false, false, false, false, false, State::NoInternet},
        {"no network, completed", past, false, true, false, false, false, State::NoInternet},
        {"future, even completed", future, true, true, false, false, false, State::NotPlayable},
        {"before the start", DateTime(2024, 12, 31), true, false, false, false, false, State::NotPlayable},
        {"completed", past, true, true, true, false, false, State::AlreadyCompleted},
        {"unlocked by an ad", past, true, false, true, false, false, State::TemporaryUnlocked},
        {"today", today, true, false, false, false, false, State::PlayableToday},
        {"today, unlocked", today, true, false, true, false, false, State::TemporaryUnlocked},
        {"today, admin", today, true, false, false, true, true, State::PlayableToday},
        {"past", past, true, false, false, false, false, State::PlayableWithAd},
        {"past, admin with super-user", past, true, false, false, true, true, State::TemporaryUnlocked},
        {"past, admin without super-user", past, true, false, false, true, false, State::PlayableWithAd},
        {"start day", DateTime(2025, 1, 1), true, false, false, false, false, State::PlayableWithAd},
    };
    for (const Case& c : cases) {
        ResetShell();
        // Several cases share the same past date, so without this wipe a day completed or unlocked
        // by one case would change the state in the next.
        Quenor::Ostrel::PersistentData::Reset();
        GameContextTemplates::Register();
        Quenor::Ostrel::Initializer::IsDebug = c.superUser;
        PersistentDataService::SetBool(DailyPuzzleService::ADMIN_FREE_UNLOCK_KEY, c.admin);
        auto daily = Start();
        if (c.completed) daily->CompleteDay(c.date.Year(), c.date.Month(), c.date.Day());
        if (c.unlocked) daily->UnlockDayWithRewardedAd(c.date);
        // The network goes down only after the day has been completed or unlocked, so the offline
        // cases test the query alone.
        Engine::Application::SetInternetReachability(c.online ? Engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                              : Engine::NetworkReachability::NotReachable);
        EXPECT_EQ(daily->GetPlayStateForDate(c.date), c.state) << c.what;
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    // The flag is static and would otherwise stay as the last case left it for later tests.
    Quenor::Ostrel::Initializer::IsDebug = false;
}

TEST_F(DailyCalendar, SuitableDaysWalkBackThroughTheCalendar) {
    auto daily = Start();
    const DateTime now = daily->GetCurrentDate();
    EXPECT_EQ(daily->GetMostRecentSuitableDay(), now) << "today is playable";
    daily->CompleteDay(2027, 3, 15);
    daily->CompleteDay(2027, 3, 14);
    EXPECT_EQ(daily->GetMostRecentSuitableDay(), DateTime(2027, 3, 13, 12, 0, 0)) << "the first open day before, at now's time";
    // Both ends are included, so 91 days are completed, from 15 March 2027 back to 15 December
    // 2026. That covers the whole search, and the answer falls back to now although today is
    // already done.
    for (int back = 0; back <= 90; ++back) {
        const DateTime day = now.AddDays(-back);
        daily->CompleteDay(day.Year(), day.Month(), day.Day());
    }
    EXPECT_EQ(daily->GetMostRecentSuitableDay(), now) << "nothing open in the last 90 days";

    struct Case {
        int year, month;
        std::optional<DateTime> day;
    };
    // November 2026 lies before the 91 days completed above, so it is still open and its last day
    // is the answer. An empty result means the month has no day to offer.
    const Case months[] = {
        {2027, 4, std::nullopt},            // begins after now
        {2027, 3, std::nullopt},            // all done up to now
        {2026, 11, DateTime(2026, 11, 30)}, // a past month: its last day
        {2024, 12, std::nullopt},           // before the start
    };
    for (const Case& c : months) EXPECT_EQ(daily->GetMostRecentSuitableDayInMonth(c.year, c.month), c.day) << c.month << "/" << c.year;
    daily->CompleteDay(2026, 11, 30);
    EXPECT_EQ(daily->GetMostRecentSuitableDayInMonth(2026, 11), DateTime(2026, 11, 29));
}

// An unlock ends at midnight 365 days after the day it was given, not after the puzzle's own date.
// The span from 15 March 2027 contains 29 February 2028, which is why it ends on 14 March and not
// on the 15th.
TEST_F(DailyCalendar, UnlocksLastAYearAndThePurgeDropsTheExpired) {
    auto daily = Start();
    daily->UnlockDayWithRewardedAd(DateTime(2027, 2, 1));
    EXPECT_EQ(daily->Data().temporaryUnlockedDays->at("2027-02-01"), "2028-03-14 00:00:00") << "365 calendar days after today";
    // Works on a copy and writes it to storage, because the purge under test happens when a
    // service starts and reads its record.
    auto unlocks = *daily->Data().temporaryUnlockedDays;
    // The entries probe the limit: an expiry equal to now is dropped, one second later is kept,
    // and a text that is no date is dropped. With the real unlock of 1 February, two remain.
    unlocks["2027-01-05"] = "2027-03-15 12:00:00";   // expires exactly now
    unlocks["2027-01-06"] = "soon";
    unlocks["2027-01-07"] = "2027-03-15 12:00:01";
    DailyPuzzleData data = daily->Data();
    data.temporaryUnlockedDays = unlocks;
    PersistentDataService::SetSerializableObject(DailyPuzzleService::PUZZLE_DATA_KEY, data, DailyPuzzleService::PUZZLE_DOMAIN);
    daily = Restart();
    EXPECT_EQ(daily->Data().temporaryUnlockedDays->size(), 2u);
    EXPECT_TRUE(daily->Data().temporaryUnlockedDays->count("2027-02-01"));
    EXPECT_TRUE(daily->Data().temporaryUnlockedDays->count("2027-01-07"));
    // A dropped unlock does not block the day; it goes back to asking for an ad.
    EXPECT_EQ(daily->GetPlayStateForDate(DateTime(2027, 1, 6)), State::PlayableWithAd);

    // The running service checks the expiry itself at each query: one second before midnight the
    // unlock holds, at midnight it has ended, with no restart between.
    SetNow(DateTime(2028, 3, 13, 23, 59, 59, 0, Engine::DateTimeKind::Local));
    EXPECT_EQ(daily->GetPlayStateForDate(DateTime(2027, 2, 1)), State::TemporaryUnlocked);
    SetNow(DateTime(2028, 3, 14, 0, 0, 0, 0, Engine::DateTimeKind::Local));
    EXPECT_EQ(daily->GetPlayStateForDate(DateTime(2027, 2, 1)), State::PlayableWithAd);
    daily = Restart();
    // The entry for 7 January ran out long before, so this restart empties the map.
    EXPECT_TRUE(daily->Data().temporaryUnlockedDays->empty());
}

TEST_F(DailyCalendar, AWonDailyLevelCompletesItsDayPaysOnceAndWinsTheStatue) {
    // With the migration marked as done, payments leave a claim record, which the checks on the
    // claimed key below rely on.
    PersistentDataService::SetBool(DailyPuzzleService::MIGRATION_KEY, true);
    // The last day of April, so the whole month can be won without moving the clock. April's 30
    // days also keep the full month apart from the last milestone at 21.
    SetNow(DateTime(2027, 4, 30, 20, 0, 0, 0, Engine::DateTimeKind::Local));
    auto daily = Start(1, 2025, kDailyRewards7_14_21);
    const int coins = Coins();
    WinDaily(*daily, DateTime(2027, 4, 1), true, GameMode::Normal);
    WinDaily(*daily, DateTime(2027, 4, 1), false);
    EXPECT_EQ(daily->GetHowManyDaysCompleted(2027, 4), 0) << "a normal level or a lost one changes nothing";
    // The seventh win reaches the first milestone and pays 50 coins in one currency event. The
    // claim record has the form type-amount.
    for (int day = 1; day <= 7; ++day) WinDaily(*daily, DateTime(2027, 4, day));
    EXPECT_EQ(Coins(), coins + 50);
    EXPECT_EQ(PersistentDataService::GetString(DailyPuzzleService::REWARD_CLAIMED_KEY), "coin-50");
    EXPECT_EQ(analytics->Count("game_currency_change"), 1);
    // The currency event is the last line logged by the seventh win, so its source can be checked
    // there.
    EXPECT_NE(analytics->lines.back().find("DailyPuzzle_Reward"), std::string::npos) << analytics->lines.back();
    // Other followers of the level end ask for syncs too: a new day asks for one more.
    size_t before = syncs.size();
    // Measures how many requests a level end causes when the service has nothing new to save, as
    // the base for the comparison with day 8.
    WinDaily(*daily, DateTime(2027, 4, 7));   // a repeated day
    const size_t repeated = syncs.size() - before;
    before = syncs.size();
    WinDaily(*daily, DateTime(2027, 4, 8));
    EXPECT_EQ(syncs.size() - before, repeated + 1) << "only a new day asks for a sync";
    // Passes the milestones at 14 and 21. They pay hints and rubies, so the coins stay put, and
    // the claim record holds just the latest payment.
    for (int day = 9; day <= 29; ++day) WinDaily(*daily, DateTime(2027, 4, day));
    EXPECT_EQ(Coins(), coins + 50) << "paid once";
    EXPECT_EQ(PersistentDataService::GetString(DailyPuzzleService::REWARD_CLAIMED_KEY), "ruby-3");
    // Statue ids count months from 0, so April's is "3". With 29 of 30 days done it is still
    // locked.
    EXPECT_FALSE(daily->IsStatueUnlocked("3"));
    WinDaily(*daily, DateTime(2027, 4, 30));
    EXPECT_TRUE(daily->IsStatueUnlocked("3"));
    // The statue's claim record is month-year, with the month counted from 1, unlike the statue
    // id.
    EXPECT_EQ(PersistentDataService::GetString(DailyPuzzleService::STATUE_CLAIMED_KEY), "4-2027");
    EXPECT_EQ(PersistentDataService::GetInt(DailyPuzzleService::STATUE_COUNT_KEY), 1);
    EXPECT_EQ(PersistentDataService::GetString("NewStatueIds"), "3");
    // The number of completed days over all months, padded with zeros to nine digits: here April's
    // 30.
    EXPECT_EQ(daily->Data().combinationValue, "000000030");
    EXPECT_EQ(std::count(syncs.begin(), syncs.end(), true), 0) << "never forced";

    auto again = Restart(kDailyRewards7_14_21);
    // A different instance, so the checks that follow read what was stored and not what the first
    // service remembered.
    EXPECT_NE(again, daily);
    EXPECT_EQ(again->GetHowManyDaysCompleted(2027, 4), 30);
    EXPECT_TRUE(again->IsDayCompleted(DateTime(2027, 4, 30)));
    EXPECT_EQ(again->GetOrCreateMonth(2027, 4).claimedMilestoneRewards, (std::vector<int>{7, 14, 21}));
    EXPECT_TRUE(again->GetOrCreateMonth(2027, 4).rewardClaimed);
    EXPECT_EQ(again->Data().combinationValue, "000000030");
}

TEST_F(DailyCalendar, MigrationAdministratorAndRedeemCompleteMonths) {
    // Before the migration: payments leave no claim record.
    DailyPuzzleData old;
    // A month marked as claimed with just two of its days recorded: the migration has to fill in
    // all 28.
    auto won = std::make_shared<MonthlyPuzzleProgressData>(2026, 2);
    won->completedDays = std::vector<int>{3, 4};
    won->rewardClaimed = true;
    auto partial = std::make_shared<MonthlyPuzzleProgressData>(2026, 6);
    partial->completedDays = std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8};
    // Here the list is absent, not merely empty, so the migration must create it before it can
    // note the milestone at 7. Eight days reach only that one.
    partial->claimedMilestoneRewards.reset();
    old.months->push_back(won);
    // An empty entry among the months must be passed over without losing the month behind it.
    old.months->push_back(nullptr);
    old.months->push_back(partial);
    old.unlockedStatueIds->insert("1");
    PersistentDataService::SetSerializableObject(DailyPuzzleService::PUZZLE_DATA_KEY, old, DailyPuzzleService::PUZZLE_DOMAIN);
    auto daily = Start(1, 2025, kDailyRewards7_14_21);
    // The stored statue count did not exist before, so it is taken from the one statue id in the
    // old record.
    EXPECT_EQ(PersistentDataService::GetInt(DailyPuzzleService::STATUE_COUNT_KEY), 1) << "counted at start before the migration";
    const int coins = Coins();
    daily->RunRewardMigration();
    EXPECT_EQ(daily->GetHowManyDaysCompleted(2026, 2), 28);
    EXPECT_EQ(daily->GetOrCreateMonth(2026, 2).claimedMilestoneRewards, (std::vector<int>{7, 14, 21}));
    EXPECT_EQ(daily->GetOrCreateMonth(2026, 6).claimedMilestoneRewards, (std::vector<int>{7}));
    // 50 coins for the 7-day milestone of February and 50 for that of June; the other milestones
    // pay no coins.
    EXPECT_EQ(Coins(), coins + 100);
    EXPECT_EQ(PersistentDataService::GetString(DailyPuzzleService::REWARD_CLAIMED_KEY), "");

    // The administrator: 31 days of a 30-day month.
    daily->SetDebugDate(DateTime(2026, 9, 30));
    // The count is cut to the month's length, so 31 becomes 30. The debug date is September's last
    // day.
    daily->CompleteDays(2026, 9, 31);
    EXPECT_EQ(daily->GetHowManyDaysCompleted(2026, 9), 30);
    EXPECT_TRUE(daily->IsStatueUnlocked("8"));
    EXPECT_EQ(daily->GetOrCreateMonth(2026, 9).claimedMilestoneRewards, (std::vector<int>{7, 14, 21}));
    // Completing days in bulk must leave the debug date as it was set.
    EXPECT_EQ(daily->GetCurrentDate(), DateTime(2026, 9, 30));

    // A redeem code for month 5: every day, milestones marked without pay, the statue once.
    const int before = Coins(), statues = PersistentDataService::GetInt(DailyPuzzleService::STATUE_COUNT_KEY);
    // Emptied first, so that the check after the redeem shows what the redeem itself writes.
    PersistentDataService::SetString(DailyPuzzleService::STATUE_CLAIMED_KEY, "");
    // The second call must change nothing: the days stay at 31 and the statue count rises by one,
    // not two. May 2027 lies after the debug date, so a redeem is not held back by the current
    // day.
    daily->CompleteMonthForRedeem(2027, 5);
    daily->CompleteMonthForRedeem(2027, 5);
    EXPECT_EQ(daily->GetHowManyDaysCompleted(2027, 5), 31);
    EXPECT_EQ(daily->GetOrCreateMonth(2027, 5).claimedMilestoneRewards, (std::vector<int>{7, 14, 21}));
    EXPECT_EQ(Coins(), before);
    EXPECT_TRUE(daily->IsStatueUnlocked("4"));
    EXPECT_EQ(PersistentDataService::GetInt(DailyPuzzleService::STATUE_COUNT_KEY), statues + 1);
    EXPECT_EQ(PersistentDataService::GetString(DailyPuzzleService::STATUE_CLAIMED_KEY), "");
    // The sum over the months completed here: 28 in February, 8 in June, 30 in September and 31 in
    // May give 97.
    EXPECT_EQ(daily->Data().combinationValue, "000000097");
}

TEST_F(DailyCalendar, TheRubyOverrideCountsOnlyWhileArtifactsAreActive) {
    struct Case {
        const char* what;
        bool heritage;
        const char* overrideType;
        const char* paid;
    };
    const Case cases[] = {
        {"artifacts active", true, "ruby", "ruby"},
        {"empty override", true, "", "coin"},
        {"artifacts off", false, "ruby", "coin"},
    };
    for (const Case& c : cases) {
        ResetShell();
        GameContextTemplates::Register();
        RCService::Reset();
        // Written before Start, which resets the parsed records but replaces only the daily
        // puzzle's entry in the fake backend, so this one stays.
        fake->live["heritage_parameters_v2"] = std::string(R"({"isActive":)") + (c.heritage ? "true" : "false") +
                                               R"(,"minRequiredLevel":1,"heritageStartDate":"2026-01-01 00:00:00","Rewards":[]})";
        // Level 5 is above the required 1 and the clock is past the start date, so `isActive`
        // alone decides whether the artifacts count.
        PersistentDataService::SetInt("CurrentLevel", 5);
        auto daily = Start(1, 2025, std::string(R"([{"type":"coin","amount":50,"completedDaysNeeded":7,"rubyOverrideReward":{"type":")") +
                                        c.overrideType + R"(","amount":4,"completedDaysNeeded":7}}])");
        // Stops the case here if the configuration did not parse; the next line dereferences both
        // pointers.
        ASSERT_TRUE(daily->Config() && daily->Config()->rewards);
        EXPECT_EQ(daily->GetFinalReward(daily->Config()->rewards->front())->type, c.paid) << c.what;
    }
}

TEST_F(DailyCalendar, BrokenRecordsAndConfigurationsFallBack) {
    // The broken text is stored before the service is first resolved, since records are read when
    // it starts.
    Quenor::Ostrel::PersistentData::Set(std::string(DailyPuzzleService::PUZZLE_DATA_KEY), std::string("{not json"),
                                        DailyPuzzleService::PUZZLE_DOMAIN);
    RCService::Reset();
    fake->live["daily_puzzle_config_parameters_v2"] = R"({"isActive":true,"beginningMonth":13,"beginningYear":2025})";
    // Resolved directly, because Start would replace the configuration with a valid beginning
    // month.
    auto daily = Project()->Resolve<DailyPuzzleService>();
    // The text that does not parse survives unchanged under a second key, while the main key gets
    // a fresh record.
    EXPECT_EQ(Quenor::Ostrel::PersistentData::Get<std::string>(std::string(DailyPuzzleService::PUZZLE_DATA_KEY) + ".Unreadable",
                                                               std::string(), DailyPuzzleService::PUZZLE_DOMAIN),
              "{not json");
    EXPECT_TRUE(EngineLogHas("[DailyPuzzleService] The stored DailyPuzzleData does not parse, kept aside"));
    EXPECT_TRUE(EngineLogHas("[DailyPuzzleService] The beginning month is no date, the calendar begins in January 2025"));
    // Level 1 on 1 January 2025 shows that the fallback beginning is really used, not just logged.
    EXPECT_EQ(daily->GetDailyPuzzleLevel(DateTime(2025, 1, 1)), 1);
    EXPECT_EQ(daily->Data().combinationValue, "000000000");
    EXPECT_NE(Stored().find("\"combinationValue\":\"000000000\""), std::string::npos) << Stored();
    EXPECT_TRUE(daily->BuildStatueRoomModel(3).Entries.empty());
}

TEST_F(DailyCalendar, StatueTextsFollowTheLanguageWithTheirFallbacks) {
    // The process id keeps test processes that run at the same time out of each other's directory.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("daily-statues-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "DailyPuzzleMeta");
    std::filesystem::create_directories(dir / "EN");
    std::filesystem::create_directories(dir / "DE");
    auto write = [&](const std::string& path, const std::string& text) { std::ofstream(dir / path) << text; };
    auto statue = [](const char* id, const char* name) {
        return std::string(R"({"id":")") + id + R"(","name":")" + name + R"(","sculptorName":"s","description":"d","date":"1500","location":"l"})";
    };
    // The service starts on the shipped data; the path is switched afterwards, and each case loads
    // its files by an explicit call.
    auto daily = Start();
    const std::string shipped = Engine::Application::DataPath();
    Engine::Application::SetDataPath(dir.string());
    struct Case {
        const char* what;
        const char* language;
        // Contents of the three files; an empty text means the file is not written at all, which
        // is a different case from a malformed one.
        std::string meta, en, de;
        std::vector<std::string> logs;
        const char* name0;
    };
    const std::string en = "[" + statue("0", "Poet") + "," + statue("2", "Dancer") + "," + statue("10", "Queen") + "]";
    // The order of the cases matters, since one service goes through them all: where a load fails,
    // the expected name is the one left by the case before. The malformed German file thus still
    // gives "Poet" from the English texts loaded for FR.
    const Case cases[] = {
        {"own language", "DE", "[]", en, "[" + statue("0", "Dichter") + "]", {}, "Dichter"},
        {"language without file", "FR", "[]", en, "", {"[DailyPuzzleService] Statues not found for language FR, falling back to EN"}, "Poet"},
        {"malformed texts keep the last", "DE", "[]", en, "[{", {"[DailyPuzzleService] Failed to deserialize statue data: "}, "Poet"},
        {"malformed order goes on", "EN", "{", en, "", {"[DailyPuzzleService] Failed to deserialize statue orders: "}, "Poet"},
        {"no meta structure", "EN", "", "", "", {"[DailyPuzzleService] Failed to load dailyPuzzleMetaStructure.json"}, "Poet"},
        {"no EN either", "FR", "[]", "", "", {"[DailyPuzzleService] Failed to load statues.json"}, "Poet"},
    };
    for (const Case& c : cases) {
        // Clears the last case's files, so that a file meant to be missing is not found from
        // before.
        std::filesystem::remove(dir / "DailyPuzzleMeta/dailyPuzzleMetaStructure.json");
        std::filesystem::remove(dir / "EN/statues.json");
        std::filesystem::remove(dir / "DE/statues.json");
        if (!c.meta.empty()) write("DailyPuzzleMeta/dailyPuzzleMetaStructure.json", c.meta);
        if (!c.en.empty()) write("EN/statues.json", c.en);
        if (!c.de.empty()) write("DE/statues.json", c.de);
        PersistentDataService::SetString("Language", c.language);
        // The log is emptied so that a message can come only from this load.
        engineLog.clear();
        daily->LoadStatuesJson();
        for (const std::string& log : c.logs) EXPECT_TRUE(EngineLogHas(log)) << c.what << ": " << log;
        // Guards the dereference on the next line and ends the test if the statue is gone.
        ASSERT_TRUE(daily->GetStatueDataById("0")) << c.what;
        EXPECT_EQ(daily->GetStatueDataById("0")->name, c.name0) << c.what;
    }
    // Queries over the last good texts (EN: statues 0, 2 and 10).
    for (const char* id : {"0", "2", "10"}) daily->CompleteMonthForRedeem(2026, std::stoi(id) + 1);
    // The argument is a month: 3 stands for statue "2", which is at index 1 among 0, 2 and 10.
    // Month 7 has no entry here, so the room opens at index 0.
    const StatueRoomModel room = daily->BuildStatueRoomModel(3);
    ASSERT_EQ(room.Entries.size(), 3u);
    EXPECT_EQ(room.StartIndex, 1);
    EXPECT_EQ(daily->BuildStatueRoomModel(7).StartIndex, 0);
    // Going back from February 2027 the walk meets January (0), then November 2026 (10), and last
    // March 2026 (2). The current month's statue is not released yet this year, so it comes at the
    // end and not first.
    std::vector<std::string> released;
    for (const StatueData& s : daily->GetReleasedStatuesByRecency()) released.push_back(s.id);
    EXPECT_EQ(released, (std::vector<std::string>{"0", "10", "2"})) << "in March: February's first (no texts), then January";
    // The path is put back before the directory goes, so that nothing is left pointing at deleted
    // files.
    Engine::Application::SetDataPath(shipped);
    std::filesystem::remove_all(dir);
}

// Local midnight across a change to summer time: the day turns at 00:00 local, and walks step by
// calendar days (the 23-hour day counts as one).
TEST_F(DailyCalendar, DaysTurnAtLocalMidnightAcrossASummerTimeChange) {
    std::optional<std::string> saved;
    // Copied into a string, because the pointer from getenv may no longer hold the old value once
    // setenv has run.
    if (const char* tz = std::getenv("TZ")) saved = tz;
    // A POSIX rule: one hour ahead of UTC, summer time from the last Sunday of March to the last
    // Sunday of October. In 2027 it begins on 28 March, the day before the tested "now". Writing
    // the rule out avoids needing an installed time zone database.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    // 2027-03-29 00:30 CEST is 2027-03-28 22:30 UTC: a fixed winter offset would still say the 28th.
    SetNow(DateTime(2027, 3, 28, 22, 30, 0, 0, Engine::DateTimeKind::Utc));
    auto daily = Start();
    const DateTime now = daily->GetCurrentDate();
    EXPECT_EQ(now.Day(), 29);
    // A time later than now is still today as long as its local date is the 29th.
    EXPECT_EQ(daily->GetPlayStateForDate(DateTime(2027, 3, 29, 23, 0, 0)), State::PlayableToday);
    EXPECT_EQ(daily->GetPlayStateForDate(DateTime(2027, 3, 28, 1, 0, 0)), State::PlayableWithAd);
    // Only 23 hours lie between the two local midnights; dividing elapsed hours by 24 would give
    // the same level twice.
    EXPECT_EQ(daily->GetDailyPuzzleLevel(now), daily->GetDailyPuzzleLevel(DateTime(2027, 3, 28)) + 1);
    daily->CompleteDay(2027, 3, 29);
    daily->CompleteDay(2027, 3, 28);
    // Just the date is compared, since the result carries the time of now.
    EXPECT_EQ(daily->GetMostRecentSuitableDay().Date(), DateTime(2027, 3, 27));
    daily->UnlockDayWithRewardedAd(DateTime(2027, 3, 27));
    // Counted from today, 29 March 2027: 365 days across a leap day end on 28 March 2028, at
    // midnight.
    EXPECT_EQ(daily->Data().temporaryUnlockedDays->at("2027-03-27"), "2028-03-28 00:00:00");
    // A variable that was not set before is removed, not set to an empty text; the C library then
    // has to read the zone again.
    if (saved) setenv("TZ", saved->c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

}  // namespace
