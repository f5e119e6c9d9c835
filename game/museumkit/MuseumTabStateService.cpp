#include "game/museumkit/MuseumTabStateService.h"
#include "engine/core/TypeRegistry.h"

// Type descriptions of MuseumTabStateService.h.
LEXORA_TYPE(MuseumTabStateService, "MuseumTabStateService") {}
