/*
 * Works out, when the application is paused, which local notifications to set and for what time.
 * The orchestrator listens for the pause, empties its map of taken hours and runs the managers in
 * a fixed order: daily quests, daily puzzle, progressive missions, generic reminder. A manager
 * checks its own conditions, picks texts and a time, and passes them to SetNotification. The map
 * keeps one priority per clock hour, the smaller number winning, and hours registered by an
 * earlier manager are already in it when a later one runs. Initialize connects the managers and
 * the pause listener; Dismiss disconnects them.
 */
#include "framework/platform/NotificationManager.h"
#include "game/core/KelvarExtensions.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "game/platform/DailyPuzzleNotificationManager.h"
#include "game/platform/DailyQuestNotificationManager.h"
#include "game/platform/GameNotificationManager.h"
#include "game/platform/NotificationOrchestratorService.h"
#include "game/platform/ProgressiveMissionNotificationManager.h"

using Engine::DateTime;

namespace {

// All times are the device's local clock, not the network time.
DateTime DeviceNow() { return Engine::WallClock::Now(); }

// A missing configuration counts as switched off.
bool NotificationsActive() {
    auto config = RCService::GetNotificationConfig();
    return config && config->isActive;
}

DateTime NextWeekdayAt10(int target) {
    // The clock is read once, so weekday, date and hour belong to the same moment even if midnight
    // passes meanwhile.
    const DateTime now = DeviceNow();
    const int weekday = static_cast<int>(now.DayOfWeek());
    // Days until the target, 0 to 6. The remainder of a negative number is negative in C++, hence
    // the added 7: target 1 from weekday 3 gives -2, then 5.
    const int d = ((target - weekday) % 7 + 7) % 7;
    DateTime day = now.Date();
    if (d == 0) {
        // On the target day itself the hour decides: once it has begun, even at its first minute,
        // the answer moves a full week on.
        if (now.Hour() >= ProgressiveMissionNotificationManager::NOTIFICATION_HOUR) day = day.AddDays(7);
    } else {
        day = day.AddDays(d);
    }
    return day.AddHours(ProgressiveMissionNotificationManager::NOTIFICATION_HOUR);
}

}  // namespace

// ---- Daily quests ----

void DailyQuestNotificationManager::OnPauseStatus() {
    if (!_dailyQuestService || !_dailyQuestService->CanSendNotification() || !NotificationsActive()) return;
    // NOTIFICATION_HOUR is added to the moment of the pause, so here it is a delay and not an hour
    // of the day.
    SetNotification(LocalizedText(HEADER_TEXT_KEY), LocalizedText(BODY_TEXT_KEY), DeviceNow().AddHours(NOTIFICATION_HOUR), NOTIFICATION_REASON);
}

// ---- Daily puzzle ----

DateTime DailyPuzzleNotificationManager::GetNextNotificationTime(int hour) {
    const DateTime now = DeviceNow();
    const DateTime today = now.Date().AddHours(hour);
    // With hour 10, a call at 09:59 gives today at 10:00 and a call at 10:00 gives tomorrow at
    // 10:00.
    return now.Hour() < hour ? today : today.AddDays(1);
}

// Without a puzzle service the day counts as unsolved, so the notifications are still set.
bool DailyPuzzleNotificationManager::SolvedToday() const {
    return _dailyPuzzleService && _dailyPuzzleService->GetPlayStateForDate(DeviceNow().Date()) == DailyPuzzlePlayState::AlreadyCompleted;
}

void DailyPuzzleNotificationManager::OnPauseStatus() {
    auto config = RCService::GetDailyPuzzleConfig();
    // A missing or inactive puzzle configuration, or a player below its minimum level, sets
    // nothing.
    if (!config || !config->isActive || PersistentDataService::GetInt("CurrentLevel") < config->minLevel || !NotificationsActive()) return;
    // Hour() <= H - 1 means the hour H has not begun, so GetNextNotificationTime answers with
    // today here.
    if (!SolvedToday() && DeviceNow().Hour() <= MORNING_NOTIFICATION_HOUR - 1)
        SetNotification(LocalizedText(MORNING_HEADER_TEXT_KEY), LocalizedText(MORNING_BODY_TEXT_KEY),
                        GetNextNotificationTime(MORNING_NOTIFICATION_HOUR), NOTIFICATION_REASON);
    // Independent of the morning check: a pause before the morning hour sets both notifications,
    // one between the two hours only the evening one.
    if (!SolvedToday() && DeviceNow().Hour() <= EVENING_NOTIFICATION_HOUR - 1)
        SetNotification(LocalizedText(EVENING_HEADER_TEXT_KEY), LocalizedText(EVENING_BODY_TEXT_KEY),
                        DeviceNow().Date().AddHours(EVENING_NOTIFICATION_HOUR), NOTIFICATION_REASON);
}

// ---- Progressive missions ----

DateTime ProgressiveMissionNotificationManager::GetNextMondayAt10AM() { return NextWeekdayAt10(static_cast<int>(Engine::DayOfWeek::Monday)); }
DateTime ProgressiveMissionNotificationManager::GetNextFridayAt10AM() { return NextWeekdayAt10(static_cast<int>(Engine::DayOfWeek::Friday)); }

void ProgressiveMissionNotificationManager::OnPauseStatus() {
    auto config = RCService::GetProgressiveMissionConfig();
    if (!config || !config->isActive || PersistentDataService::GetInt("CurrentLevel") < config->minLevel) return;
    // The two missions are tested separately, so one pause can set a Monday and a Friday
    // notification.
    if (config->mondayToThursdayMission && config->mondayToThursdayMission->isActive)
        SetNotification(LocalizedText(HEADER_TEXT_KEY_MONDAY_THURSDAY), LocalizedText(BODY_TEXT_KEY), GetNextMondayAt10AM(), NOTIFICATION_REASON);
    if (config->fridayToSundayMission && config->fridayToSundayMission->isActive)
        SetNotification(LocalizedText(HEADER_TEXT_KEY_FRIDAY_SUNDAY), LocalizedText(BODY_TEXT_KEY), GetNextFridayAt10AM(), NOTIFICATION_REASON);
}

// ---- Generic reminder ----

void GameNotificationManager::OnInitialize() {
    _isActive = true;
    // Each initialization overwrites the stored time, and the reminders are counted from it, not
    // from the pause.
    PersistentDataService::SetTime(DATE_KEY, DeviceNow());
}

void GameNotificationManager::OnPauseStatus() {
    if (!NotificationsActive()) return;
    const DateTime stored = PersistentDataService::GetTime(DATE_KEY);
    // MinValue stands for no stored start, so nothing is set from it.
    if (stored != DateTime::MinValue()) SetAllNotifications(stored);
}

// Moves a time between 23:00 and 05:59 out of the night, back to 22:00 or on to 07:00. 23:40
// becomes 22:00 of the same day, 01:30 on the 5th becomes 22:00 on the 4th, 04:15 becomes 07:00
// that day; 06:00 to 22:59 stay as they are.
DateTime GameNotificationManager::OutOfTheNight(const DateTime& time) {
    const int hour = time.Hour();
    if (hour == 23) return time.Date().AddHours(22);
    if (hour <= 2) return time.Date().AddDays(-1).AddHours(22);
    if (hour <= 5) return time.Date().AddHours(7);
    return time;
}

void GameNotificationManager::SetAllNotifications(const DateTime& start) {
    if (start == DateTime::MinValue() || start == DateTime::MaxValue()) return;
    // Ten days on must stay a date: a start at the calendar's end schedules what fits.
    for (int i = 0; i < NOTIFICATION_REPEAT_TIME; ++i) {
        // A whole day must remain after start + i days, which also leaves room for the shift to
        // 07:00. A start 2.5 days before the end passes for i = 0 and 1 and stops at i = 2.
        if ((DateTime::MaxValue() - start).TotalDays() < i + 1) break;
        DateTime t = start.AddDays(i);
        if (t.Date() == DateTime::MinValue() && t.Hour() <= 2) continue;   // no day before the first
        SetNotification(LocalizedText(NOTIFICATION_TITLE), LocalizedText(NOTIFICATION_DESCRIPTION), OutOfTheNight(t), NOTIFICATION_REASON);
    }
}

// ---- Orchestrator ----

void NotificationOrchestratorService::Initialize() {
    // The casts give the braced list a single element type, which the loop needs. The managers
    // receive a plain pointer to this object, so Dismiss has to take it back before the object
    // goes away.
    for (BaseNotificationManager* manager : {static_cast<BaseNotificationManager*>(_dailyQuestNotificationManager.get()),
                                             static_cast<BaseNotificationManager*>(_dailyPuzzleNotificationManager.get()),
                                             static_cast<BaseNotificationManager*>(_progressiveMissionNotificationManager.get()),
                                             static_cast<BaseNotificationManager*>(_gameNotificationManager.get())})
        if (manager) manager->SetOrchestrator(this);
    if (_monoActionService) _monoActionService->AddApplicationPauseListener(KELVAR_BIND(this, OnApplicationPause));
}

void NotificationOrchestratorService::Dismiss() {
    // The listener goes first, so that no pause reaches managers that have lost their
    // orchestrator.
    if (_monoActionService) _monoActionService->RemoveApplicationPauseListener(KELVAR_BIND(this, OnApplicationPause));
    for (BaseNotificationManager* manager : {static_cast<BaseNotificationManager*>(_dailyQuestNotificationManager.get()),
                                             static_cast<BaseNotificationManager*>(_dailyPuzzleNotificationManager.get()),
                                             static_cast<BaseNotificationManager*>(_progressiveMissionNotificationManager.get()),
                                             static_cast<BaseNotificationManager*>(_gameNotificationManager.get())})
        if (manager) manager->SetOrchestrator(nullptr);
}

// Cuts minutes and seconds off to form the map's key: 10:05 and 10:55 share a key, 10:55 and 11:05
// do not.
DateTime NotificationOrchestratorService::ClockHour(const DateTime& time) { return time.Date().AddHours(time.Hour()); }

// An hour is open if it is free or held by a larger number. Held by 2, it is open to 1 and closed
// to 2 and 3, so of two equals the first keeps it.
bool NotificationOrchestratorService::CanScheduleNotification(const DateTime& time, int priority) const {
    auto it = _scheduledNotificationsByHour.find(ClockHour(time));
    return it == _scheduledNotificationsByHour.end() || it->second > priority;
}

void NotificationOrchestratorService::RegisterNotification(const DateTime& time, int priority) {
    auto [it, inserted] = _scheduledNotificationsByHour.emplace(ClockHour(time), priority);
    // emplace leaves an existing entry alone, so a smaller number has to be written by hand; a
    // larger one never replaces it.
    if (!inserted && it->second > priority) it->second = priority;
}

void NotificationOrchestratorService::ScheduleNotificationsInPriorityOrder() {
    // Hours left from an earlier run would otherwise block the same hours now.
    _scheduledNotificationsByHour.clear();
    if (_dailyQuestNotificationManager && _dailyQuestNotificationManager->IsActive()) _dailyQuestNotificationManager->OnPauseStatus();
    if (_dailyPuzzleNotificationManager && _dailyPuzzleNotificationManager->IsActive()) _dailyPuzzleNotificationManager->OnPauseStatus();
    if (_progressiveMissionNotificationManager && _progressiveMissionNotificationManager->IsActive())
        _progressiveMissionNotificationManager->OnPauseStatus();
    if (_gameNotificationManager && _gameNotificationManager->IsActive()) _gameNotificationManager->OnPauseStatus();
}

void NotificationOrchestratorService::OnApplicationPause(bool paused) {
    // The whole plan is made afresh at each pause. On resume just the map of hours is emptied.
    if (paused) ScheduleNotificationsInPriorityOrder();
    else _scheduledNotificationsByHour.clear();
}
