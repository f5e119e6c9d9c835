/*
 * Registers the daily puzzle manager's type with its base, and describes its private puzzle
 * service field as one to resolve.
 */
#include "game/notifications/DailyPuzzleNotificationManager.h"
#include "engine/core/TypeRegistry.h"

// Type descriptions of DailyPuzzleNotificationManager.h.
LEXORA_TYPE(DailyPuzzleNotificationManager, "DailyPuzzleNotificationManager") {
    t.Base<BaseNotificationManager>();
    LEXORA_FIELD(_dailyPuzzleService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
