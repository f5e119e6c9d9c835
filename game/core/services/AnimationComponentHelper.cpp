#include "game/core/services/AnimationComponentHelper.h"

// Type descriptions of AnimationComponentHelper.h.
LEXORA_TYPE(AnimationComponentHelper, "AnimationComponentHelper") {}
LEXORA_TYPE(TutorialComponentHelper, "TutorialComponentHelper") {}
