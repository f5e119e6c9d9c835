#include "game/core/services/ISceneManager.h"
#include "engine/core/TypeRegistry.h"

// Type descriptions of ISceneManager.h.
LEXORA_TYPE(ISceneManager, "ISceneManager") { t.NoFactory(); }
