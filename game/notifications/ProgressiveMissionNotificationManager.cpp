#include "game/notifications/ProgressiveMissionNotificationManager.h"

// Type descriptions of ProgressiveMissionNotificationManager.h.
LEXORA_TYPE(ProgressiveMissionNotificationManager, "ProgressiveMissionNotificationManager") { t.Base<BaseNotificationManager>(); }
