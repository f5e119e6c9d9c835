// Today's daily puzzle, while it is unsolved: at 09:00 when the player leaves before nine, and at
// 20:00 when the player leaves before eight in the evening.
#pragma once

#include "game/daily/DailyPuzzleService.h"
#include "game/notifications/BaseNotificationManager.h"

class DailyPuzzleNotificationManager : public BaseNotificationManager {
    LEXORA_REFLECT(DailyPuzzleNotificationManager)

public:
    static constexpr int MORNING_NOTIFICATION_HOUR = 9;
    static constexpr int EVENING_NOTIFICATION_HOUR = 20;
    static constexpr const char* MORNING_HEADER_TEXT_KEY = "DailyPuzzleNotificationTitle1";
    static constexpr const char* MORNING_BODY_TEXT_KEY = "DailyPuzzleNotificationDescription1";
    static constexpr const char* EVENING_HEADER_TEXT_KEY = "DailyPuzzleNotificationTitle2";
    static constexpr const char* EVENING_BODY_TEXT_KEY = "DailyPuzzleNotificationDescription2";
    static constexpr const char* NOTIFICATION_REASON = "DailyPuzzleNotification";

    void OnInitialize() override { _isActive = true; }
    int Priority() const override { return 2; }
    void OnPauseStatus() override;
    // Today at that hour while it is still ahead, else tomorrow.
    static Engine::DateTime GetNextNotificationTime(int hour);

private:
    bool SolvedToday() const;

    std::shared_ptr<DailyPuzzleService> _dailyPuzzleService;
};

LEXORA_DECLARE_TYPE(DailyPuzzleNotificationManager);
