/*
 * Registers the objective controller and its interface, which gets no factory, with the type
 * registry.
 */
#include "game/levelend/Objectives.h"
#include "engine/core/TypeRegistry.h"

// Type descriptions of Objectives.h.
LEXORA_TYPE(IObjectiveController, "IObjectiveController") { t.NoFactory(); }
LEXORA_TYPE(ObjectiveController, "ObjectiveController") { t.Interface<IObjectiveController>(); }
