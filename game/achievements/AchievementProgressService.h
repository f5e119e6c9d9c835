// Achievement progress. Stand-in: the subsystem "Achievements, profile and settings" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

class IAchievementProgressService {
public:
    virtual ~IAchievementProgressService() = default;
};

class AchievementProgressService : public IAchievementProgressService {
public:
    virtual ~AchievementProgressService() = default;
};

LEXORA_TYPE(IAchievementProgressService, "IAchievementProgressService") { t.NoFactory(); }
LEXORA_TYPE(AchievementProgressService, "AchievementProgressService") { t.Interface<IAchievementProgressService>(); }
