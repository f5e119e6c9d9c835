#include "game/ui/widgets/MetaTutorialSlide.h"

// Type descriptions of MetaTutorialSlide.h.
LEXORA_TYPE(MetaTutorialPiece, "MetaTutorialPiece") { t.Base<Engine::Component>(); }
