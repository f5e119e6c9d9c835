#include "game/core/services/IGameModeManager.h"

// Type descriptions of IGameModeManager.h.
LEXORA_TYPE(IGameModeManager, "IGameModeManager") { t.NoFactory(); }
