// Games-service achievement reports. Stand-in: the subsystem "Achievements, profile and settings" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

class IGameCenterAchievementManager {
public:
    virtual ~IGameCenterAchievementManager() = default;
};

class GameCenterAchievementManager : public IGameCenterAchievementManager {
public:
    virtual ~GameCenterAchievementManager() = default;
};

LEXORA_TYPE(IGameCenterAchievementManager, "IGameCenterAchievementManager") { t.NoFactory(); }
LEXORA_TYPE(GameCenterAchievementManager, "GameCenterAchievementManager") { t.Interface<IGameCenterAchievementManager>(); }
