/*
 * Registers both abstract interfaces without a factory, since neither can be created by itself.
 */
#include "game/achievements/LevelUpInterfaces.h"
#include "engine/core/TypeRegistry.h"

// Type descriptions of LevelUpInterfaces.h.
LEXORA_TYPE(ILevelUpAchievementManager, "ILevelUpAchievementManager") { t.NoFactory(); }
LEXORA_TYPE(ILevelUpLeaderboardManager, "ILevelUpLeaderboardManager") { t.NoFactory(); }
