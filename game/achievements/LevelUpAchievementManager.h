// Second games service's achievement reports. Stand-in: the subsystem "Achievements, profile and settings" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

class ILevelUpAchievementManager {
public:
    virtual ~ILevelUpAchievementManager() = default;
};

class LevelUpAchievementManager : public ILevelUpAchievementManager {
public:
    virtual ~LevelUpAchievementManager() = default;
};

LEXORA_TYPE(ILevelUpAchievementManager, "ILevelUpAchievementManager") { t.NoFactory(); }
LEXORA_TYPE(LevelUpAchievementManager, "LevelUpAchievementManager") { t.Interface<ILevelUpAchievementManager>(); }
