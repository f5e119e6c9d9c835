// How the player uses the application over time, on the device clock (UTC): the first open, sessions
// and their foreground stretches (subsessions), play time per active day and in total, session and
// active-day counts, retention and play-time events, the force-quit report, and per weekday the
// lengths and start times of recent sessions.
//
// A session ends after more than SESSION_RESET_TIME_SECONDS in the background, across restarts
// too; days are whole 24-hour periods since the first open. Main thread only.
#pragma once

#include <string>

#include "engine/core/DateTime.h"
#include "framework/core/ListenerControlExtensions.h"

namespace Quenor::Ostrel {

class SessionTracker {
public:
    static constexpr const char* FIRST_OPEN_KEY = "DEZ.FirstOpen";
    static constexpr const char* LAST_SESSION_DATE_TIME_KEY = "DEZ.LastSessionDateTime";
    static constexpr const char* KILLED_SESSION_LENGTH_KEY = "DEZ.KilledSessionLength";
    static constexpr const char* OLDER_SESSION_DATE_TIME_KEY = "DEZ.OlderSessionDateTime";
    static constexpr const char* OLDER_SESSION_LENGTH_KEY = "DEZ.OlderSessionLength";
    static constexpr const char* APP_KILL_DATE_TIME_KEY = "DEZ.AppKillDateTime";
    static constexpr const char* DAILY_TIME_SPENT_KEY = "DEZ.DailyTimeSpent";
    static constexpr const char* TOTAL_TIME_SPENT_KEY = "DEZ.TotalTimeSpent";
    static constexpr const char* SESSION_COUNT_KEY = "DEZ.SessionCount";
    static constexpr const char* ACTIVE_DAY_COUNT_KEY = "DEZ.ActiveDayCount";
    static constexpr const char* LAST_USER_DAY_KEY = "DEZ.LastUserDay";
    static constexpr const char* LAST_SCENE_KEY = "DEZ.Session.LastScene";
    static constexpr const char* SESSION_LENGTH_KEY_PREFIX = "DEZ.SessionLength.";
    static constexpr const char* AVG_SESSION_START_KEY_PREFIX = "DEZ.AvgSessionStart.";
    static constexpr float SESSION_RESET_TIME_SECONDS = 1800;
    static constexpr int RETENTION_DAYS[8] = {1, 3, 7, 14, 30, 60, 90, 180};
    static constexpr int WEEKDAY_RECORDS = 10;
    static constexpr int WEEKDAY_MINIMUM_MINUTES = 5;

    // Start-up: loads the record, starts a subsession (a session after a long absence), reports a
    // run that did not quit cleanly, and follows scenes, pauses and play time.
    static void Init();

    static Engine::DateTime FirstOpen();
    static Engine::DateTime SessionStart();
    static Engine::DateTime PreviousSessionStart();
    static Engine::DateTime SubsessionStart();
    static Engine::DateTime PreviousSubsessionEnd();
    // Seconds, as they stand in this run.
    static float SessionLength();
    static float PreviousSessionLength();
    static float SubsessionLength();
    static float LastBackgroundLength();
    static float DailyTimeSpent();
    static float TotalTimeSpent();
    static int DaysSinceFirstOpen();
    static bool IsNewSession();
    static bool IsFirstSessionToday();
    static bool IsFirstSessionEver();
    // The first start, until the next return from the background or the next start.
    static bool IsFirstOpen();

    // Called (guarded) when a session or a new active day begins after start-up's own.
    static void AddSessionStartListener(Listener<> listener);
    static void RemoveSessionStartListener(const Listener<>& listener);
    static void AddNewDayListener(Listener<> listener);
    static void RemoveNewDayListener(const Listener<>& listener);

    static int GetSessionCount();
    static int GetActiveDayCount();
    static int GetTotalDayCount();
    // Minutes after midnight UTC, weighted by session length; 0 (one day) or the time of day now
    // (all days) without records.
    static int GetAvgSessionStartMinute(Engine::DayOfWeek day);
    static int GetTotalAvgSessionStartMinute();

    static std::string GetServiceLog();

    // Tests: nothing in memory, no listeners, ticks or subscriptions; the stored record stays.
    static void Reset();
};

}  // namespace Quenor::Ostrel
