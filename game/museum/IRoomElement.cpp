#include "game/museum/IRoomElement.h"

// Type descriptions of IRoomElement.h.
LEXORA_TYPE(IRoomElement, "IRoomElement") { t.NoFactory(); }
LEXORA_TYPE(IRoomElementPreview, "IRoomElementPreview") { t.NoFactory(); }
