/*
 * Registers the two view holders by name, with no fields described for either.
 */
#include "game/core/services/AnimationComponentHelper.h"
#include "engine/core/TypeRegistry.h"

// Type descriptions of AnimationComponentHelper.h.
LEXORA_TYPE(AnimationComponentHelper, "AnimationComponentHelper") {}
LEXORA_TYPE(TutorialComponentHelper, "TutorialComponentHelper") {}
