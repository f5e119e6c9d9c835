// The games-service sign-in. Stand-in: the subsystem "Achievements, profile and settings" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

class GameCenterManager {
public:
    virtual ~GameCenterManager() = default;
};

LEXORA_TYPE(GameCenterManager, "GameCenterManager") {}
