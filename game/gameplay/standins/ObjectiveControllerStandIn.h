// The level's objectives for the reward holder. Stand-in: the reward holder and objectives (game/levelend) replace it.
#pragma once

#include "engine/core/TypeRegistry.h"

class IObjectiveController {
public:
    virtual ~IObjectiveController() = default;
};

class ObjectiveController : public IObjectiveController {};

LEXORA_TYPE(IObjectiveController, "IObjectiveController") { t.NoFactory(); }
LEXORA_TYPE(ObjectiveController, "ObjectiveController") { t.Interface<IObjectiveController>(); }
