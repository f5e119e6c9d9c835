/*
 * Drives the static session tracker through simulated runs on a controlled clock and checks what
 * it counts, stores and reports. A run begins with Start; Play adds foreground time, Away puts the
 * app in the background and brings it back, and Restart followed by Start stands for a new process
 * that finds the preferences of the last one. Preferences outlive a Restart, so loops that replay
 * whole runs wipe them first. The clock starts at T0, Monday 2 March 2026 at 09:00, hence the
 * Monday lists and minute 540.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "framework/core/Log.h"
#include "framework/user/tests/RecordTestSupport.h"

namespace Quenor::Ostrel::Testing {
namespace {

using Engine::PlayerPrefs;
using K = SessionTracker;

constexpr double Minutes = 60;
constexpr double Hours = 3600;
constexpr double Days = 86400;

class SessionTrackerTest : public RecordTest {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        Engine::SceneManager::Register("MainMenu", 1, [](Engine::Scene&) {});
        Engine::SceneManager::Register("Gameplay", 2, [](Engine::Scene&) {});
    }
    // Start-up (with the test's listeners), then the menu.
    void Start() {
        K::AddSessionStartListener(Listener<>([this] { ++sessionStarts; }));
        K::AddNewDayListener(Listener<>([this] { ++newDays; }));
        K::Init();
        Engine::SceneManager::LoadSceneImmediate("MainMenu");
    }
    static std::string Stored(const std::string& key) { return PlayerPrefs::GetString(key); }

    int sessionStarts = 0;
    int newDays = 0;
};

// Twenty minutes in the background continue the session, 31 minutes end it. The session length
// counts foreground time alone: 360 seconds, then 420, while the 1200 seconds away show up as the
// background length.
TEST_F(SessionTrackerTest, AFirstStartThenTwentyMinutesAwayThenThirtyOne) {
    Start();
    EXPECT_EQ(K::GetSessionCount(), 1);
    EXPECT_EQ(K::GetActiveDayCount(), 1);
    EXPECT_TRUE(K::IsFirstOpen());
    EXPECT_TRUE(K::IsFirstSessionToday());
    EXPECT_EQ(K::DaysSinceFirstOpen(), 0);
    EXPECT_EQ(K::FirstOpen(), T0);
    EXPECT_EQ(EventNames(), std::vector<std::string>{"first_week_daily_login"});
    EXPECT_EQ(events[0].params, (AnalyticsReport::Params{{"day", 0}, {"active_day", 1}}));
    EXPECT_EQ(properties["sessionCount"], "1");
    EXPECT_FALSE(properties.count("lastSessionTime"));
    EXPECT_EQ(sessionStarts, 1);   // added before start-up: it hears the first session too

    Play(6 * Minutes);
    Away(20 * Minutes);
    EXPECT_FALSE(K::IsNewSession());
    // First open ends with the first return from the background, even inside the same session,
    // unlike the first-session flags.
    EXPECT_FALSE(K::IsFirstOpen());
    EXPECT_FLOAT_EQ(K::LastBackgroundLength(), 1200);
    EXPECT_FLOAT_EQ(K::SessionLength(), 360);
    EXPECT_EQ(sessionStarts, 1);

    Play(1 * Minutes);
    Away(31 * Minutes);
    EXPECT_TRUE(K::IsNewSession());
    EXPECT_FALSE(K::IsFirstSessionEver());
    EXPECT_FALSE(K::IsFirstSessionToday());
    EXPECT_EQ(K::GetSessionCount(), 2);
    EXPECT_EQ(K::GetActiveDayCount(), 1);
    EXPECT_EQ(sessionStarts, 2);
    EXPECT_EQ(newDays, 1);
    EXPECT_FLOAT_EQ(K::PreviousSessionLength(), 420);
    EXPECT_FLOAT_EQ(K::SessionLength(), 0);
    // The finished session is stored in minutes, 420 / 60 = 7, beside its start as minute of the
    // day, 9 * 60 = 540.
    EXPECT_EQ(Stored("DEZ.SessionLength.Monday"), "7");
    EXPECT_EQ(Stored("DEZ.AvgSessionStart.Monday"), "540");
    EXPECT_EQ(properties["lastSessionTime"], "20260302");
    EXPECT_EQ(properties["sessionCount"], "2");

    // A session under 5 minutes is not recorded.
    Play(4 * Minutes);
    Away(31 * Minutes);
    EXPECT_EQ(Stored("DEZ.SessionLength.Monday"), "7");
}

// A pause and a quit must both leave an end time behind, because the next start reckons the gap
// from it. Ten minutes is too short for a new session, so the 120 seconds already played carry
// over: 120 + 5 = 125.
TEST_F(SessionTrackerTest, ARestartSoonAfterAPauseOrACleanQuitContinuesTheSession) {
    struct Case {
        const char* name;
        bool cleanQuit;
    } cases[] = {{"killed in the background", false}, {"quit", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        Restart();
        Start();
        Play(2 * Minutes);
        if (c.cleanQuit) Engine::Application::NotifyQuit();
        else AppPauseTracker::NotifyPause(PauseReason::User);
        Engine::WallClock::Advance(Engine::TimeSpan::FromMinutes(10));
        Restart();
        Start();
        EXPECT_FALSE(K::IsNewSession());
        EXPECT_EQ(K::GetSessionCount(), 1);
        EXPECT_FLOAT_EQ(K::LastBackgroundLength(), 600);
        Play(5);
        EXPECT_FLOAT_EQ(K::SessionLength(), 125);
        EXPECT_FLOAT_EQ(K::TotalTimeSpent(), 125);
    }
}

// Days are full 24-hour spans from the first open, not calendar dates. After 8 days 23 hours the
// clock reads 11 March 08:00, nine dates after 2 March, yet the day is 8. The login event still
// goes out on day 7 but no longer on day 8.
TEST_F(SessionTrackerTest, DaysAreWholeDaysSinceTheFirstOpenWithTheirEvents) {
    struct Case {
        double after;
        int day;
        std::vector<std::string> events;
    } cases[] = {
        {25 * Hours, 1, {"retention_1", "first_week_daily_login"}},
        {7 * Days + 1 * Hours, 7, {"retention_7", "first_week_daily_login"}},
        {8 * Days + 23 * Hours, 8, {}},
        {14 * Days, 14, {"retention_14"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        PlayerPrefs::DeleteAll();
        Engine::WallClock::Set(T0);
        Restart();
        Start();
        // Start itself sends the day 0 login event and counts a new day; both are dropped so that
        // the checks see just the return.
        events.clear();
        newDays = 0;
        Away(c.after);
        EXPECT_EQ(K::DaysSinceFirstOpen(), c.day);
        EXPECT_EQ(K::GetActiveDayCount(), 2);
        EXPECT_EQ(newDays, 1);
        std::vector<std::string> dayEvents;
        for (const auto& e : events)
            if (e.name.starts_with("retention_") || e.name == "first_week_daily_login") dayEvents.push_back(e.name);
        EXPECT_EQ(dayEvents, c.events);
        // Past day 7 there is no login event to look up. active_day counts days with play, not
        // days passed: on day 7 it is still 2.
        if (c.day <= 7) {
            EXPECT_EQ(Find("first_week_daily_login")->params, (AnalyticsReport::Params{{"day", c.day}, {"active_day", 2}}));
        }

        // Another session on the same day counts nothing.
        Away(31 * Minutes);
        EXPECT_EQ(K::GetActiveDayCount(), 2);
        EXPECT_EQ(newDays, 1);
    }
}

// An event needs the tick that carries the daily total over its mark: 899.5 + 1 = 900.5 passes 15
// minutes, 3599.5 + 1 = 3600.5 passes 60. In the second case the 15-minute event stays silent, as
// the total was above that mark before the tick.
TEST_F(SessionTrackerTest, DailyPlayTimeEventsGoOutOnceWhenATickCrossesTheirMark) {
    struct Case {
        float daily;
        const char* event;
    } cases[] = {{899.5f, "Active_Day_15"}, {3599.5f, "Active_Day_60"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        PlayerPrefs::DeleteAll();
        Restart();
        Start();
        AppPauseTracker::NotifyPause(PauseReason::User);
        // Planted between the pause and the next start, so that start picks it up as today's play
        // time.
        PlayerPrefs::SetFloat(K::DAILY_TIME_SPENT_KEY, c.daily);
        Restart();
        Start();
        events.clear();
        Frame(1);
        EXPECT_FLOAT_EQ(K::DailyTimeSpent(), c.daily + 1);
        EXPECT_EQ(EventNames(), std::vector<std::string>{c.event});
        Play(10);
        EXPECT_EQ(events.size(), 1u);
    }
}

// The two lists are paired by position and hold ten entries, so they must drop their oldest
// together: 11 and 1 leave the front while 6 minutes and minute 540 join the end.
TEST_F(SessionTrackerTest, AnEleventhMondaySessionPushesTheOldestOutOfBothLists) {
    PlayerPrefs::SetString("DEZ.SessionLength.Monday", "11,12,13,14,15,16,17,18,19,20");
    PlayerPrefs::SetString("DEZ.AvgSessionStart.Monday", "1,2,3,4,5,6,7,8,9,10");
    Start();
    Play(6 * Minutes);
    Away(31 * Minutes);
    EXPECT_EQ(Stored("DEZ.SessionLength.Monday"), "12,13,14,15,16,17,18,19,20,6");
    EXPECT_EQ(Stored("DEZ.AvgSessionStart.Monday"), "2,3,4,5,6,7,8,9,10,540");
}

// The average is the sum of length times start over the sum of lengths: (10 * 600 + 30 * 1200) /
// 40 = 1050. A length that does not read takes its start with it, so x removes the 5 too, and a
// length without a start, the 50, is ignored.
TEST_F(SessionTrackerTest, AverageStartsAreWeightedByLengthAndSkipEntriesThatDoNotRead) {
    struct Case {
        const char* name;
        const char* lengths;
        const char* starts;
        int monday;
    } cases[] = {
        {"plain", "10,30", "600,1200", 1050},
        {"a pair that does not read", "10,x,30", "600,5,1200", 1050},
        {"lists of unequal length", "10,30,50", "600,1200", 1050},
        {"none", "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::SetString("DEZ.SessionLength.Monday", c.lengths);
        PlayerPrefs::SetString("DEZ.AvgSessionStart.Monday", c.starts);
        EXPECT_EQ(K::GetAvgSessionStartMinute(Engine::DayOfWeek::Monday), c.monday);
    }
    EXPECT_EQ(K::GetTotalAvgSessionStartMinute(), 9 * 60);   // no records: the time of day now
    PlayerPrefs::SetString("DEZ.SessionLength.Monday", "10,30");
    PlayerPrefs::SetString("DEZ.AvgSessionStart.Monday", "600,1200");
    PlayerPrefs::SetString("DEZ.SessionLength.Sunday", "60");
    PlayerPrefs::SetString("DEZ.AvgSessionStart.Sunday", "0");
    // Weights run across the days: (42000 + 60 * 0) / 100 = 420, where a mean of the two daily
    // averages would give 525. Sunday's 0 is midnight and counts as a real start.
    EXPECT_EQ(K::GetTotalAvgSessionStartMinute(), 420);
}

TEST_F(SessionTrackerTest, TheServiceLogListsTheStateInItsOrder) {
    PlayerPrefs::SetString("DEZ.SessionLength.Monday", "10,30");
    PlayerPrefs::SetString("DEZ.AvgSessionStart.Monday", "600,1200");
    Start();
    Play(61);
    Away(120);
    Play(4);
    // 61 + 4 seconds of play give 65, and the 120-second break separates 09:01:01 from 09:03:01.
    // The year 1 date stands for a previous session that does not exist, and 17:30 is the weighted
    // Monday average of 1050 minutes.
    std::string expected =
        "first open: 03/02/2026 09:00:00\n"
        "previous session start: 01/01/0001 00:00:00\n"
        "session start: 03/02/2026 09:00:00\n"
        "previous session length: 0\n"
        "session length: 65\n"
        "daily time spent: 65\n"
        "total time spent: 65\n"
        "previous subsession end:  03/02/2026 09:01:01\n"
        "current subsession start: 03/02/2026 09:03:01\n"
        "current subsession length: 4\n"
        "last background length: 120\n"
        "new session: False\n"
        "first session today: True\n"
        "first session ever: True\n"
        "days since first open: 0\n"
        "active day count: 1\n"
        "session count: 1\n"
        "last scene: MainMenu\n"
        "monday session length: 10,30\n"
        "monday session start: 17:30";
    for (const char* day : {"tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"})
        expected += std::string("\n") + day + " session length: \n" + day + " session start: 0:0";
    EXPECT_EQ(K::GetServiceLog(), expected);
}

// Every start reports how the previous run ended, unless it quit cleanly.
TEST_F(SessionTrackerTest, ARunThatDidNotQuitIsReportedWithItsLastSceneOrInternalPause) {
    struct Case {
        const char* name;
        void (*end)();
        // Empty when no report is expected. The interstitial pause names itself as the screen,
        // while a user pause or a sudden end names the last scene.
        std::optional<std::string> screen;
    } cases[] = {
        {"killed during an interstitial", [] { AppPauseTracker::NotifyPause(PauseReason::Interstitial); }, "Interstitial"},
        {"killed after the user left", [] { AppPauseTracker::NotifyPause(PauseReason::User); }, "Gameplay"},
        {"died while playing", [] {}, "Gameplay"},
        {"quit", [] { Engine::Application::NotifyQuit(); }, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        Restart();
        Start();
        Engine::SceneManager::LoadSceneImmediate("Gameplay");
        c.end();
        Restart();
        events.clear();
        Start();
        const ReportedEvent* report = Find("user_force_quit");
        ASSERT_EQ(report != nullptr, c.screen.has_value());
        if (report) {
            EXPECT_EQ(report->params, (AnalyticsReport::Params{{"screen", *c.screen}}));
        }
        // Start loads the menu, which overwrites the stored scene, so the report must have taken
        // Gameplay before that.
        EXPECT_EQ(Stored(K::LAST_SCENE_KEY), "MainMenu");
    }
}

TEST_F(SessionTrackerTest, UnreadableDatesFallBackWithAnErrorLine) {
    Start();
    Play(10);
    AppPauseTracker::NotifyPause(PauseReason::User);
    PlayerPrefs::SetString(K::FIRST_OPEN_KEY, "yesterday");
    PlayerPrefs::SetString(K::APP_KILL_DATE_TIME_KEY, "13/45/2026 09:00:00");
    Engine::WallClock::Advance(Engine::TimeSpan::FromDays(3));
    Restart();
    Log::SetLogRate(LogLevel::Error);
    Engine::Debug::Capture capture;
    Start();
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "Failed to parse first open date in utc: yesterday"));
    // The unreadable first open is replaced by the current time, T0 plus 10 seconds of play and 3
    // days, and written back so that the next start can read it.
    EXPECT_EQ(K::FirstOpen(), T0.AddDays(3).AddSeconds(10));
    EXPECT_EQ(Stored(K::FIRST_OPEN_KEY), RecordText::FormatDate(K::FirstOpen()));
    // The unreadable end of the last run reads as long ago: a new session, on the new first day.
    EXPECT_TRUE(K::IsNewSession());
    // The session count is stored apart from the dates, so it goes on from 1 although the first
    // open is new.
    EXPECT_EQ(K::GetSessionCount(), 2);
    EXPECT_EQ(K::DaysSinceFirstOpen(), 0);
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
