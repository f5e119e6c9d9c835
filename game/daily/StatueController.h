// The monthly statues. Stand-in: the subsystem "Daily puzzle and daily quests" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

class StatueController {
public:
    virtual ~StatueController() = default;
};

LEXORA_TYPE(StatueController, "StatueController") {}
