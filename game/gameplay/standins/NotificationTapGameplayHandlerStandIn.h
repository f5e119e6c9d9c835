// Routes a notification tapped during a level. Stand-in: the subsystem "Platform services, Android bridges, notifications and sharing" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

class NotificationTapGameplayHandler {};

LEXORA_TYPE(NotificationTapGameplayHandler, "NotificationTapGameplayHandler") {}
