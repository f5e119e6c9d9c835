#include "game/notifications/GameNotificationManager.h"

// Type descriptions of GameNotificationManager.h.
LEXORA_TYPE(GameNotificationManager, "GameNotificationManager") { t.Base<BaseNotificationManager>(); }
