/*
 * Describes the two Game Center interfaces to the type registry, without a factory since abstract
 * classes cannot be created.
 */
#include "game/achievements/GameCenterInterfaces.h"
#include "engine/core/TypeRegistry.h"

// Type descriptions of GameCenterInterfaces.h.
LEXORA_TYPE(IGameCenterAchievementManager, "IGameCenterAchievementManager") { t.NoFactory(); }
LEXORA_TYPE(IGameCenterLeaderboardManager, "IGameCenterLeaderboardManager") { t.NoFactory(); }
