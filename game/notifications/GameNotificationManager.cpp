#include "game/notifications/GameNotificationManager.h"
#include "engine/core/TypeRegistry.h"

// Type descriptions of GameNotificationManager.h.
LEXORA_TYPE(GameNotificationManager, "GameNotificationManager") { t.Base<BaseNotificationManager>(); }
