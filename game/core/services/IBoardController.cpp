#include "game/core/services/IBoardController.h"
#include "engine/core/TypeRegistry.h"

// Type descriptions of IBoardController.h.
LEXORA_TYPE(IBoardController, "IBoardController") { t.NoFactory(); }
