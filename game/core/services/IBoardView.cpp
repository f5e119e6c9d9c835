#include "game/core/services/IBoardView.h"

// Type descriptions of IBoardView.h.
LEXORA_TYPE(IBoardView, "IBoardView") { t.NoFactory(); }
