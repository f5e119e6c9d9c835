#include "game/museumkit/IRoomElement.h"
#include "engine/core/TypeRegistry.h"

// Type descriptions of IRoomElement.h.
LEXORA_TYPE(IRoomElement, "IRoomElement") { t.NoFactory(); }
LEXORA_TYPE(IRoomElementPreview, "IRoomElementPreview") { t.NoFactory(); }
