// An hour after the player leaves with a daily quest half claimed: come back and finish it.
#pragma once

#include "game/daily/DailyQuestService.h"
#include "game/notifications/BaseNotificationManager.h"

class DailyQuestNotificationManager : public BaseNotificationManager {
    LEXORA_REFLECT(DailyQuestNotificationManager)

public:
    static constexpr int NOTIFICATION_HOUR = 1;   // the delay in hours
    static constexpr const char* HEADER_TEXT_KEY = "DailyQuestNotificationTitle";
    static constexpr const char* BODY_TEXT_KEY = "DailyQuestNotificationDescription";
    static constexpr const char* NOTIFICATION_REASON = "DailyQuestNotification";

    void OnInitialize() override { _isActive = true; }
    int Priority() const override { return 1; }
    void OnPauseStatus() override;

private:
    std::shared_ptr<DailyQuestService> _dailyQuestService;
};

LEXORA_DECLARE_TYPE(DailyQuestNotificationManager);
