/*
 * Splits the use of the app into sessions and the stretches between pauses, and keeps lengths, day
 * counts and weekday habits in the preferences. Init restores the last run's values and opens a
 * subsession; resuming opens another, and pausing or quitting closes it by storing the totals and
 * the time. The gap since that time decides whether the old session goes on or ResetSession moves
 * it into the previous slot, counts a new one and checks for a new day. A periodic tick adds play
 * time in between. All of this shares the one State.
 */
#include "framework/user/SessionTracker.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "framework/core/AnalyticsReport.h"
#include "framework/core/AppPauseTracker.h"
#include "framework/core/Initializer.h"
#include "framework/core/Log.h"
#include "framework/core/OstrelJsonDates.h"
#include "framework/core/PeriodicUpdater.h"
#include "framework/platform/NotificationManager.h"
#include "framework/user/RecordText.h"

namespace Quenor::Ostrel {

namespace {

using Engine::DateTime;
using Engine::DayOfWeek;
using Engine::PlayerPrefs;
using Engine::TimeSpan;
using K = SessionTracker;

constexpr const char* TAG = "DATA";

// The running lengths reach the preferences only at a pause, a quit or a session change. A
// listener id of 0 means not registered.
struct State {
    DateTime firstOpen, sessionStart, previousSessionStart, subsessionStart, previousSubsessionEnd;
    int daysSinceFirstOpen = 0;
    bool isFirstSessionEver = false, isFirstSessionToday = false, isNewSession = false;
    float sessionLength = 0, previousSessionLength = 0, subsessionLength = 0, lastBackgroundLength = 0;
    float dailyTimeSpent = 0, totalTimeSpent = 0;
    ListenerDelegate<> sessionStartListeners;
    ListenerDelegate<> newDayListeners;
    int sceneListener = 0;
    int quitListener = 0;
};

State& S() {
    static State state;
    return state;
}

// Runs during static set-up. The notification side gets a function that reads preferences rather
// than State, so it does not depend on Init having run.
const bool registered = [] {
    Initializer::Provide("Quenor.Ostrel.SessionTracker", "Init", &SessionTracker::Init);
    NotificationManager::SetAverageSessionStartMinuteSource(&SessionTracker::GetTotalAvgSessionStartMinute);
    return true;
}();

// The device clock, not the network clock.
DateTime UtcNow() { return Engine::WallClock::UtcNow(); }

// Absent and unreadable dates read as the smallest date.
DateTime ReadDate(const char* key) {
    if (!PlayerPrefs::HasKey(key)) return DateTime();
    std::string text = PlayerPrefs::GetString(key);
    if (auto date = RecordText::ParseDate(text)) return *date;
    Log::Error(TAG, std::string("Unreadable date in ") + key + ", read as the smallest date: " + text);
    return DateTime();
}

void StoreDate(const char* key, const DateTime& value) { PlayerPrefs::SetString(key, RecordText::FormatDate(value)); }

// Counts full 24-hour spans since the first open, not calendar days: a first open on 1 May at
// 18:00 gives 0 on 2 May at 17:00 and 1 at 19:00.
int DayIndex(const DateTime& at) { return static_cast<int>((at - S().firstOpen).TotalDays()); }

// The table relies on the enum counting from Sunday as 0. The names are also parts of preference
// keys, so changing one loses sight of its records.
const char* WeekdayName(DayOfWeek day) {
    static const char* names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    return names[static_cast<int>(day)];
}

std::string LowerWeekdayName(DayOfWeek day) {
    std::string name = WeekdayName(day);
    name[0] = static_cast<char>(name[0] - 'A' + 'a');
    return name;
}

// Monday to Saturday, then Sunday.
constexpr DayOfWeek WeekFromMonday[] = {DayOfWeek::Monday, DayOfWeek::Tuesday,  DayOfWeek::Wednesday, DayOfWeek::Thursday,
                                        DayOfWeek::Friday, DayOfWeek::Saturday, DayOfWeek::Sunday};

// Empty text gives no parts, while "3," gives "3" and an empty part, which ReadWeekday then treats
// as damage.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    if (text.empty()) return parts;
    std::size_t begin = 0;
    for (;;) {
        std::size_t comma = text.find(',', begin);
        parts.push_back(text.substr(begin, comma - begin));
        if (comma == std::string::npos) return parts;
        begin = comma + 1;
    }
}

// One weekday's recent sessions, paired by position: lengths in minutes, starts in minutes of the day.
struct WeekdaySessions {
    std::vector<std::int64_t> lengths, starts;
};

// A pair with an entry that is not a number is dropped; the longer list is cut to the shorter.
WeekdaySessions ReadWeekday(DayOfWeek day) {
    std::string name = WeekdayName(day);
    auto lengths = Split(PlayerPrefs::GetString(K::SESSION_LENGTH_KEY_PREFIX + name));
    auto starts = Split(PlayerPrefs::GetString(K::AVG_SESSION_START_KEY_PREFIX + name));
    WeekdaySessions sessions;
    // Lengths "10,x,30" with starts "600,700,800,900" keep the pairs 10/600 and 30/800: the x
    // drops its partner, and the fourth start has none. The preferences themselves change only
    // when RecordWeekday next writes this day.
    bool damaged = lengths.size() != starts.size();
    for (std::size_t i = 0; i < std::min(lengths.size(), starts.size()); ++i) {
        auto length = RecordText::ParseInteger(lengths[i]);
        auto start = RecordText::ParseInteger(starts[i]);
        if (!length || !start) {
            damaged = true;
            continue;
        }
        sessions.lengths.push_back(*length);
        sessions.starts.push_back(*start);
    }
    if (damaged) Log::Error(TAG, "Unreadable " + name + " session records, kept the readable pairs");
    return sessions;
}

std::string Join(const std::vector<std::int64_t>& values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) text += (i ? "," : "") + std::to_string(values[i]);
    return text;
}

// Files a finished session under the weekday it started on, even when it ran past midnight.
void RecordWeekday(const DateTime& start, int minutes) {
    if (minutes < K::WEEKDAY_MINIMUM_MINUTES) return;
    DayOfWeek day = start.DayOfWeek();
    WeekdaySessions sessions = ReadWeekday(day);
    sessions.lengths.push_back(minutes);
    // A start at 18:30 is stored as 1110. Both lists grow and shrink together, since a pair is
    // known only by its position.
    sessions.starts.push_back(start.Hour() * 60 + start.Minute());
    while (sessions.lengths.size() > static_cast<std::size_t>(K::WEEKDAY_RECORDS)) {
        sessions.lengths.erase(sessions.lengths.begin());
        sessions.starts.erase(sessions.starts.begin());
    }
    std::string name = WeekdayName(day);
    PlayerPrefs::SetString(K::SESSION_LENGTH_KEY_PREFIX + name, Join(sessions.lengths));
    PlayerPrefs::SetString(K::AVG_SESSION_START_KEY_PREFIX + name, Join(sessions.starts));
}

// Sums for a mean of start minutes weighted by session length, kept apart so several days can be
// added before the one division.
struct Weighted {
    std::int64_t sum = 0, total = 0;
    void Add(const WeekdaySessions& sessions) {
        for (std::size_t i = 0; i < sessions.lengths.size(); ++i) {
            sum += sessions.lengths[i] * sessions.starts[i];
            total += sessions.lengths[i];
        }
    }
};

// Derives the flags from the session dates. ResetSession calls it after moving the dates; Init
// calls it again for a launch that goes on with the old session.
void SetRecentSessionData() {
    auto& s = S();
    // The older date is first written when a second session begins, so its absence marks the first
    // session, also after a relaunch within it.
    if (!PlayerPrefs::HasKey(K::OLDER_SESSION_DATE_TIME_KEY)) {
        s.isFirstSessionEver = true;
        s.isFirstSessionToday = true;
        s.daysSinceFirstOpen = 0;
        return;
    }
    s.isFirstSessionEver = false;
    // Compares UTC dates: 23:50 followed by 00:20 makes the second session the first of its day.
    s.isFirstSessionToday = s.previousSessionStart.Date() != s.sessionStart.Date();
    s.daysSinceFirstOpen = DayIndex(s.sessionStart);
}

void CheckDailyActivity() {
    auto& s = S();
    // The default of -1 lets day 0 count. Coming back on day 5 after day 3 adds one active day,
    // not two. Only ResetSession calls this method, so a session running across the boundary gets
    // its new day when the next session starts.
    int lastDay = PlayerPrefs::GetInt(K::LAST_USER_DAY_KEY, -1);
    int day = DayIndex(s.sessionStart);
    s.daysSinceFirstOpen = day;
    // A clock set back counts no new day.
    if (lastDay >= day) return;
    int activeDays = PlayerPrefs::GetInt(K::ACTIVE_DAY_COUNT_KEY, 0) + 1;
    PlayerPrefs::SetInt(K::ACTIVE_DAY_COUNT_KEY, activeDays);
    Log::Info(TAG, "User's active day count changed: " + std::to_string(activeDays));
    s.dailyTimeSpent = 0;
    PlayerPrefs::SetFloat(K::DAILY_TIME_SPENT_KEY, 0);
    PlayerPrefs::SetInt(K::LAST_USER_DAY_KEY, day);
    if (std::find(std::begin(K::RETENTION_DAYS), std::end(K::RETENTION_DAYS), day) != std::end(K::RETENTION_DAYS))
        AnalyticsReport::LogEvent("retention_" + std::to_string(day));
    if (day <= 7) AnalyticsReport::LogEvent("first_week_daily_login", {{"day", day}, {"active_day", activeDays}});
    ListenerControlExtensions::SafeInvoke(s.newDayListeners);
}

void ResetSession() {
    auto& s = S();
    int count = PlayerPrefs::GetInt(K::SESSION_COUNT_KEY, 0) + 1;
    PlayerPrefs::SetInt(K::SESSION_COUNT_KEY, count);
    AnalyticsReport::SetUserProperty("sessionCount", std::to_string(count));
    // The key still belongs to the session that ended, or is missing on the first open, when there
    // is nothing to move. The move has to come before sessionStart and sessionLength are
    // overwritten below.
    if (PlayerPrefs::HasKey(K::LAST_SESSION_DATE_TIME_KEY)) {
        s.previousSessionStart = s.sessionStart;
        StoreDate(K::OLDER_SESSION_DATE_TIME_KEY, s.previousSessionStart);
        s.previousSessionLength = s.sessionLength;
        PlayerPrefs::SetFloat(K::OLDER_SESSION_LENGTH_KEY, s.previousSessionLength);
        RecordWeekday(s.previousSessionStart, static_cast<int>(s.previousSessionLength / 60));
        try {
            // With the three added hours a start at 22:30 UTC is reported under the next day's
            // date.
            AnalyticsReport::SetUserProperty("lastSessionTime", JsonDates::Format(s.previousSessionStart.AddHours(3), "yyyyMMdd"));
        } catch (const std::out_of_range&) {
            // a previous start at the calendar's end has no such day
        }
    }
    s.sessionStart = UtcNow();
    StoreDate(K::LAST_SESSION_DATE_TIME_KEY, s.sessionStart);
    s.sessionLength = 0;
    // Written at once, so a run that dies before its first pause does not bring back the old
    // session's length.
    PlayerPrefs::SetFloat(K::KILLED_SESSION_LENGTH_KEY, 0);
    // Flags and day count are settled before the session listeners run, so these read the new
    // values. New-day listeners, called inside CheckDailyActivity, come before them.
    SetRecentSessionData();
    CheckDailyActivity();
    ListenerControlExtensions::SafeInvoke(s.sessionStartListeners);
}

void StartSubsession() {
    auto& s = S();
    s.previousSubsessionEnd = ReadDate(K::APP_KILL_DATE_TIME_KEY);
    DateTime now = UtcNow();
    // A missing end date reads as the smallest date, which makes the gap huge and the first launch
    // a new session. A clock set back can make it negative, which continues the old session.
    float gap = static_cast<float>((now - s.previousSubsessionEnd).TotalSeconds());
    if (gap > K::SESSION_RESET_TIME_SECONDS) {
        Log::Info(TAG, "Considering this subsession as a new session");
        // Set before ResetSession because its listeners may ask IsNewSession. The subsession start
        // and length below still hold their earlier values at that moment.
        s.isNewSession = true;
        ResetSession();
    } else {
        Log::Info(TAG, "Starting a new subsession in the same session");
        s.isNewSession = false;
    }
    s.subsessionStart = now;
    s.subsessionLength = 0;
    s.lastBackgroundLength = gap;
}

// What a pause keeps of the run, and the end of the subsession.
void EndSubsession() {
    auto& s = S();
    // The process may be killed while paused without any further call, so what is needed to go on
    // with the session is stored now.
    PlayerPrefs::SetFloat(K::KILLED_SESSION_LENGTH_KEY, s.sessionLength);
    PlayerPrefs::SetFloat(K::DAILY_TIME_SPENT_KEY, s.dailyTimeSpent);
    PlayerPrefs::SetFloat(K::TOTAL_TIME_SPENT_KEY, s.totalTimeSpent);
    s.lastBackgroundLength = 0;
    s.previousSubsessionEnd = UtcNow();
    StoreDate(K::APP_KILL_DATE_TIME_KEY, s.previousSubsessionEnd);
}

// While this key exists the run has not ended cleanly; Init reports a leftover as a force quit.
void StoreActiveScene() { PlayerPrefs::SetString(K::LAST_SCENE_KEY, Engine::SceneManager::ActiveScene().Name()); }

void OnPauseState(bool paused) {
    if (!paused) {
        // Replaces a pause reason that the preceding pause may have written.
        StoreActiveScene();
        StartSubsession();
        return;
    }
    EndSubsession();
    // A run that dies inside an ad, a purchase or another internal pause is reported with it.
    PauseReason reason = AppPauseTracker::GetPauseReason();
    if (SharesFlag(reason, PauseReason::Internal)) PlayerPrefs::SetString(K::LAST_SCENE_KEY, ToString(reason));
}

// A clean quit keeps the run like a pause does and leaves no force-quit record.
void OnQuit() {
    // When paused, the subsession has already ended; closing it again would move its end to the
    // quit and shorten the next gap.
    if (!AppPauseTracker::IsPaused()) EndSubsession();
    PlayerPrefs::DeleteKey(K::LAST_SCENE_KEY);
}

void PlayTimeTick(float elapsed) {
    auto& s = S();
    // The value before the step shows a crossing: 895 plus 10 passes 900 and logs once, and the
    // next tick starts above it.
    float before = s.dailyTimeSpent;
    s.dailyTimeSpent += elapsed;
    s.subsessionLength += elapsed;
    s.sessionLength += elapsed;
    if (before < 900 && s.dailyTimeSpent >= 900) AnalyticsReport::LogEvent("Active_Day_15");
    if (before < 3600 && s.dailyTimeSpent >= 3600) AnalyticsReport::LogEvent("Active_Day_60");
    s.totalTimeSpent += elapsed;
}

const Listener<bool>& PauseListener() {
    static const Listener<bool> listener(&OnPauseState, "OnPauseState");
    return listener;
}

const Listener<float>& TickListener() {
    static const Listener<float> listener(&PlayTimeTick, "PlayTimeTick");
    return listener;
}

std::string Flag(bool value) { return value ? "True" : "False"; }

}  // namespace

void SessionTracker::Init() {
    auto& s = S();
    // This key is written with every new session, so its absence means that no session was
    // recorded yet.
    if (PlayerPrefs::HasKey(LAST_SESSION_DATE_TIME_KEY)) {
        std::string firstOpen = PlayerPrefs::GetString(FIRST_OPEN_KEY);
        if (!PlayerPrefs::HasKey(FIRST_OPEN_KEY)) {
            s.firstOpen = DateTime();
        } else if (auto date = RecordText::ParseDate(firstOpen)) {
            s.firstOpen = *date;
        } else {
            // Day counts need a first open: an unreadable one starts again now.
            Log::Error(TAG, "Failed to parse first open date in utc: " + firstOpen);
            s.firstOpen = UtcNow();
            StoreDate(FIRST_OPEN_KEY, s.firstOpen);
        }
        s.sessionStart = ReadDate(LAST_SESSION_DATE_TIME_KEY);
        s.sessionLength = PlayerPrefs::GetFloat(KILLED_SESSION_LENGTH_KEY, 0);
        s.previousSessionStart = ReadDate(OLDER_SESSION_DATE_TIME_KEY);
        s.previousSessionLength = PlayerPrefs::GetFloat(OLDER_SESSION_LENGTH_KEY, 0);
        s.dailyTimeSpent = PlayerPrefs::GetFloat(DAILY_TIME_SPENT_KEY, 0);
        s.totalTimeSpent = PlayerPrefs::GetFloat(TOTAL_TIME_SPENT_KEY, 0);
    } else {
        s.firstOpen = UtcNow();
        StoreDate(FIRST_OPEN_KEY, s.firstOpen);
    }
    // Needs the values loaded above: a new session turns sessionStart and sessionLength into the
    // previous ones.
    StartSubsession();
    SetRecentSessionData();
    // Read before the active scene is stored, or the launch would report itself. Since a pause
    // leaves the key in place, being killed in the background is reported too.
    if (PlayerPrefs::HasKey(LAST_SCENE_KEY)) {
        AnalyticsReport::LogEvent("user_force_quit", {{"screen", PlayerPrefs::GetString(LAST_SCENE_KEY)}});
        PlayerPrefs::DeleteKey(LAST_SCENE_KEY);
    }
    StoreActiveScene();
    if (!s.sceneListener)
        s.sceneListener = Engine::SceneManager::AddSceneLoadedListener([](const std::string& name, int) {
            PlayerPrefs::SetString(LAST_SCENE_KEY, name);
        });
    if (!s.quitListener) s.quitListener = Engine::Application::AddQuitListener(&OnQuit);
    AppPauseTracker::AddPersistentPauseStateChangedListener(PauseListener());
    // Sums play time: a late frame carries the whole wait, no wake needed.
    PeriodicUpdater::AddPeriodicUpdateListener(TickListener(), 1, false, PauseReason::All, false);
}

DateTime SessionTracker::FirstOpen() { return S().firstOpen; }
DateTime SessionTracker::SessionStart() { return S().sessionStart; }
DateTime SessionTracker::PreviousSessionStart() { return S().previousSessionStart; }
DateTime SessionTracker::SubsessionStart() { return S().subsessionStart; }
DateTime SessionTracker::PreviousSubsessionEnd() { return S().previousSubsessionEnd; }
float SessionTracker::SessionLength() { return S().sessionLength; }
float SessionTracker::PreviousSessionLength() { return S().previousSessionLength; }
float SessionTracker::SubsessionLength() { return S().subsessionLength; }
float SessionTracker::LastBackgroundLength() { return S().lastBackgroundLength; }
float SessionTracker::DailyTimeSpent() { return S().dailyTimeSpent; }
float SessionTracker::TotalTimeSpent() { return S().totalTimeSpent; }
int SessionTracker::DaysSinceFirstOpen() { return S().daysSinceFirstOpen; }
bool SessionTracker::IsNewSession() { return S().isNewSession; }
bool SessionTracker::IsFirstSessionToday() { return S().isFirstSessionToday; }
bool SessionTracker::IsFirstSessionEver() { return S().isFirstSessionEver; }
// False after a resume or relaunch that continues the first session, where isFirstSessionEver
// stays true but isNewSession does not.
bool SessionTracker::IsFirstOpen() { return S().isFirstSessionEver && S().isNewSession; }

void SessionTracker::AddSessionStartListener(Listener<> listener) { S().sessionStartListeners.Add(std::move(listener)); }
void SessionTracker::RemoveSessionStartListener(const Listener<>& listener) { S().sessionStartListeners.Remove(listener); }
void SessionTracker::AddNewDayListener(Listener<> listener) { S().newDayListeners.Add(std::move(listener)); }
void SessionTracker::RemoveNewDayListener(const Listener<>& listener) { S().newDayListeners.Remove(listener); }

int SessionTracker::GetSessionCount() { return PlayerPrefs::GetInt(SESSION_COUNT_KEY, 0); }
int SessionTracker::GetActiveDayCount() { return PlayerPrefs::GetInt(ACTIVE_DAY_COUNT_KEY, 0); }
int SessionTracker::GetTotalDayCount() { return GetActiveDayCount(); }

// Sessions of 30 minutes at 600 and 10 minutes at 1200 give (18000 + 12000) / 40 = 750, which is
// 12:30. No records give 0, the same value as midnight.
int SessionTracker::GetAvgSessionStartMinute(DayOfWeek day) {
    Weighted weighted;
    weighted.Add(ReadWeekday(day));
    return weighted.total == 0 ? 0 : static_cast<int>(weighted.sum / weighted.total);
}

int SessionTracker::GetTotalAvgSessionStartMinute() {
    Weighted weighted;
    for (DayOfWeek day : WeekFromMonday) weighted.Add(ReadWeekday(day));
    // Without records the present UTC minute stands in, unlike the single-day value, which is 0.
    if (weighted.total == 0) return static_cast<int>(UtcNow().TimeOfDay().TotalMinutes());
    return static_cast<int>(weighted.sum / weighted.total);
}

std::string SessionTracker::GetServiceLog() {
    auto& s = S();
    auto date = [](const DateTime& d) { return RecordText::FormatDate(d); };
    auto number = [](float v) { return RecordText::Number(v); };
    std::string log = "first open: " + date(s.firstOpen) + "\nprevious session start: " + date(s.previousSessionStart) +
                      "\nsession start: " + date(s.sessionStart) + "\nprevious session length: " + number(s.previousSessionLength) +
                      "\nsession length: " + number(s.sessionLength) + "\ndaily time spent: " + number(s.dailyTimeSpent) +
                      "\ntotal time spent: " + number(s.totalTimeSpent) + "\nprevious subsession end:  " + date(s.previousSubsessionEnd) +
                      "\ncurrent subsession start: " + date(s.subsessionStart) +
                      "\ncurrent subsession length: " + number(s.subsessionLength) +
                      "\nlast background length: " + number(s.lastBackgroundLength) + "\nnew session: " + Flag(s.isNewSession) +
                      "\nfirst session today: " + Flag(s.isFirstSessionToday) + "\nfirst session ever: " + Flag(s.isFirstSessionEver) +
                      "\ndays since first open: " + std::to_string(s.daysSinceFirstOpen) +
                      "\nactive day count: " + std::to_string(GetActiveDayCount()) +
                      "\nsession count: " + std::to_string(GetSessionCount()) + "\nlast scene: " + PlayerPrefs::GetString(LAST_SCENE_KEY);
    for (DayOfWeek day : WeekFromMonday) {
        std::string name = LowerWeekdayName(day);
        int start = GetAvgSessionStartMinute(day);
        log += "\n" + name + " session length: " + PlayerPrefs::GetString(SESSION_LENGTH_KEY_PREFIX + std::string(WeekdayName(day)));
        log += "\n" + name + " session start: " + std::to_string(start / 60) + ":" + std::to_string(start % 60);
    }
    return log;
}

void SessionTracker::Reset() {
    auto& s = S();
    // The ids live in State, so they are used before it is wiped. The wipe also drops the session
    // and day listeners; the preferences stay as they are.
    if (s.sceneListener) Engine::SceneManager::RemoveListener(s.sceneListener);
    if (s.quitListener) Engine::Application::RemoveListener(s.quitListener);
    AppPauseTracker::RemovePersistentPauseStateChangedListener(PauseListener());
    PeriodicUpdater::RemovePeriodicUpdateListener(TickListener());
    s = State{};
}

}  // namespace Quenor::Ostrel
