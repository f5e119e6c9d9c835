/*
 * Registers the play button and the panel view as component types with the type registry.
 */
#include "game/daily/DailyPuzzlePanelView.h"
#include "engine/core/TypeRegistry.h"

// Type descriptions of DailyPuzzlePanelView.h.
LEXORA_TYPE(DailyPuzzlePlayButton, "DailyPuzzlePlayButton") { t.Base<Engine::Component>(); }
LEXORA_TYPE(DailyPuzzlePanelView, "DailyPuzzlePanelView") { t.Base<Engine::Component>(); }
