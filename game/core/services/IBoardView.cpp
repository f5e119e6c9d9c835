#include "game/core/services/IBoardView.h"
#include "engine/core/TypeRegistry.h"

// Type descriptions of IBoardView.h.
LEXORA_TYPE(IBoardView, "IBoardView") { t.NoFactory(); }
