// Local notifications. Stand-in: the subsystem "Platform services, Android bridges, notifications and sharing" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

class GameNotificationManager {
public:
    virtual ~GameNotificationManager() = default;
};

LEXORA_TYPE(GameNotificationManager, "GameNotificationManager") {}
