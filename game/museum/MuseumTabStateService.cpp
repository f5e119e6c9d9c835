#include "game/museum/MuseumTabStateService.h"

// Type descriptions of MuseumTabStateService.h.
LEXORA_TYPE(MuseumTabStateService, "MuseumTabStateService") {}
