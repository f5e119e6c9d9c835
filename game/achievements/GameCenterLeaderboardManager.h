// Games-service leaderboards. Stand-in: the subsystem "Achievements, profile and settings" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

class IGameCenterLeaderboardManager {
public:
    virtual ~IGameCenterLeaderboardManager() = default;
};

class GameCenterLeaderboardManager : public IGameCenterLeaderboardManager {
public:
    virtual ~GameCenterLeaderboardManager() = default;
};

LEXORA_TYPE(IGameCenterLeaderboardManager, "IGameCenterLeaderboardManager") { t.NoFactory(); }
LEXORA_TYPE(GameCenterLeaderboardManager, "GameCenterLeaderboardManager") { t.Interface<IGameCenterLeaderboardManager>(); }
