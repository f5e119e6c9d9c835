// The second games service's achievements. Stand-in: the subsystem "Achievements, profile and settings" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

class LevelUpService {
public:
    virtual ~LevelUpService() = default;
    virtual void UpdateLevelLeaderboard() {}
};

LEXORA_TYPE(LevelUpService, "LevelUpService") {}
