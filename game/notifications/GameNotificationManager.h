// The generic reminder: ten daily ones at the time of day of the latest launch, kept out of the night.
#pragma once

#include "game/notifications/BaseNotificationManager.h"

class GameNotificationManager : public BaseNotificationManager {
public:
    static constexpr int NOTIFICATION_REPEAT_TIME = 10;
    static constexpr const char* NOTIFICATION_TITLE = "GenericNotificationTitle";
    static constexpr const char* NOTIFICATION_DESCRIPTION = "GenericNotificationDescription";
    static constexpr const char* NOTIFICATION_REASON = "GeneralGameNotification";
    static constexpr const char* DATE_KEY = "GameNotificationDate";

    // Stores the launch time under "GameNotificationDate".
    void OnInitialize() override;
    int Priority() const override { return 3; }
    void OnPauseStatus() override;
    void SetAllNotifications(const Engine::DateTime& start);
    // 23:00 and the small hours move to 22:00, the early morning to 07:00.
    static Engine::DateTime OutOfTheNight(const Engine::DateTime& time);
};

LEXORA_DECLARE_TYPE(GameNotificationManager);
