#include "game/ui/widgets/MetaTutorialSlide.h"
#include "engine/core/TypeRegistry.h"

// Type descriptions of MetaTutorialSlide.h.
LEXORA_TYPE(MetaTutorialPiece, "MetaTutorialPiece") { t.Base<Engine::Component>(); }
