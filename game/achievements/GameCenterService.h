// The games-service achievements. Stand-in: the subsystem "Achievements, profile and settings" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

class GameCenterService {
public:
    virtual ~GameCenterService() = default;
    virtual void UpdateLevelLeaderboard() {}
};

LEXORA_TYPE(GameCenterService, "GameCenterService") {}
