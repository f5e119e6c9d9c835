// The second games service's sign-in. Stand-in: the subsystem "Achievements, profile and settings" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

class LevelUpManager {
public:
    virtual ~LevelUpManager() = default;
};

LEXORA_TYPE(LevelUpManager, "LevelUpManager") {}
