// Asks the four notification managers to schedule when the application goes to the background, the
// most important first, and lets at most one notification take each clock hour of the absence.
#pragma once

#include <map>
#include <memory>

#include "architecture/Injection.h"
#include "architecture/Lifecycle.h"
#include "engine/core/DateTime.h"
#include "engine/core/TypeDeclare.h"
#include "game/core/services/MonoActionService.h"
#include "game/notifications/DailyPuzzleNotificationManager.h"
#include "game/notifications/DailyQuestNotificationManager.h"
#include "game/notifications/GameNotificationManager.h"
#include "game/notifications/ProgressiveMissionNotificationManager.h"

// All members are private. Outside code sees the result only through the const query and the
// read-only view of the map.
class NotificationOrchestratorService : public Quenor::Kelvar::IInitializable, public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(NotificationOrchestratorService)

public:
    void Initialize() override;
    void Dismiss() override;

    // Asking is const and so cannot take the hour; that is left to the non-const
    // RegisterNotification.
    bool CanScheduleNotification(const Engine::DateTime& time, int priority) const;
    void RegisterNotification(const Engine::DateTime& time, int priority);
    void ScheduleNotificationsInPriorityOrder();
    // Hands out the live map by const reference. It follows later registrations and must not be
    // kept longer than the service.
    const std::map<Engine::DateTime, int>& ScheduledHours() const { return _scheduledNotificationsByHour; }

    static Engine::DateTime ClockHour(const Engine::DateTime& time);

private:
    void OnApplicationPause(bool paused);

    // These shared pointers start out null and have to be filled before scheduling can reach the
    // managers.
    std::shared_ptr<MonoActionService> _monoActionService;
    std::shared_ptr<DailyQuestNotificationManager> _dailyQuestNotificationManager;
    std::shared_ptr<DailyPuzzleNotificationManager> _dailyPuzzleNotificationManager;
    std::shared_ptr<ProgressiveMissionNotificationManager> _progressiveMissionNotificationManager;
    std::shared_ptr<GameNotificationManager> _gameNotificationManager;
    // A std::map keeps one value per key, so an hour holds a single priority, and iteration runs
    // from the earliest hour to the latest.
    std::map<Engine::DateTime, int> _scheduledNotificationsByHour;
};

LEXORA_DECLARE_TYPE(NotificationOrchestratorService);
