#include "game/achievements/GameCenterInterfaces.h"

// Type descriptions of GameCenterInterfaces.h.
LEXORA_TYPE(IGameCenterAchievementManager, "IGameCenterAchievementManager") { t.NoFactory(); }
LEXORA_TYPE(IGameCenterLeaderboardManager, "IGameCenterLeaderboardManager") { t.NoFactory(); }
