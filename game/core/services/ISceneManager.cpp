#include "game/core/services/ISceneManager.h"

// Type descriptions of ISceneManager.h.
LEXORA_TYPE(ISceneManager, "ISceneManager") { t.NoFactory(); }
