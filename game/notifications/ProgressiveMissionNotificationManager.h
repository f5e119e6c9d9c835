// The start of the next progressive-mission event: Monday or Friday at 10:00.
#pragma once

#include "game/notifications/BaseNotificationManager.h"

class ProgressiveMissionNotificationManager : public BaseNotificationManager {
public:
    static constexpr int NOTIFICATION_HOUR = 10;
    // The numbers run against the order of the week: the Monday to Thursday title belongs to
    // mission 2, the Friday to Sunday title to mission 1. Both share one body text.
    static constexpr const char* HEADER_TEXT_KEY_MONDAY_THURSDAY = "ProgressiveMission2StartNotificationTitle";
    static constexpr const char* HEADER_TEXT_KEY_FRIDAY_SUNDAY = "ProgressiveMission1StartNotificationTitle";
    static constexpr const char* BODY_TEXT_KEY = "ProgressiveMissionGeneralStartNotificationInfo";
    static constexpr const char* NOTIFICATION_REASON = "ProgressiveMissionNotification";

    // Activation is unconditional; no configuration or saved state is consulted here.
    void OnInitialize() override { _isActive = true; }
    int Priority() const override { return 2; }
    void OnPauseStatus() override;
    static Engine::DateTime GetNextMondayAt10AM();
    static Engine::DateTime GetNextFridayAt10AM();
};

LEXORA_DECLARE_TYPE(ProgressiveMissionNotificationManager);
