#include "game/notifications/ProgressiveMissionNotificationManager.h"
#include "engine/core/TypeRegistry.h"

// Type descriptions of ProgressiveMissionNotificationManager.h.
LEXORA_TYPE(ProgressiveMissionNotificationManager, "ProgressiveMissionNotificationManager") { t.Base<BaseNotificationManager>(); }
