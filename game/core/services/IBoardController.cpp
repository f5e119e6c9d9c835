#include "game/core/services/IBoardController.h"

// Type descriptions of IBoardController.h.
LEXORA_TYPE(IBoardController, "IBoardController") { t.NoFactory(); }
