#include "game/core/services/IGameModeManager.h"
#include "engine/core/TypeRegistry.h"

// Type descriptions of IGameModeManager.h.
LEXORA_TYPE(IGameModeManager, "IGameModeManager") { t.NoFactory(); }
