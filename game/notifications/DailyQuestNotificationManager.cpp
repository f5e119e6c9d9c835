/*
 * Registers the daily quest manager's type with its base, and describes its private quest service
 * field as one to resolve.
 */
#include "game/notifications/DailyQuestNotificationManager.h"
#include "engine/core/TypeRegistry.h"

// Type descriptions of DailyQuestNotificationManager.h.
LEXORA_TYPE(DailyQuestNotificationManager, "DailyQuestNotificationManager") {
    t.Base<BaseNotificationManager>();
    LEXORA_FIELD(_dailyQuestService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
