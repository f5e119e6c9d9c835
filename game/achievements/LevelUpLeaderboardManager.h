// Second games service's leaderboards. Stand-in: the subsystem "Achievements, profile and settings" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

class ILevelUpLeaderboardManager {
public:
    virtual ~ILevelUpLeaderboardManager() = default;
};

class LevelUpLeaderboardManager : public ILevelUpLeaderboardManager {
public:
    virtual ~LevelUpLeaderboardManager() = default;
};

LEXORA_TYPE(ILevelUpLeaderboardManager, "ILevelUpLeaderboardManager") { t.NoFactory(); }
LEXORA_TYPE(LevelUpLeaderboardManager, "LevelUpLeaderboardManager") { t.Interface<ILevelUpLeaderboardManager>(); }
