// Progressive-mission progress. Stand-in: the subsystem "Weekly events" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

class ProgressiveMissionService {
public:
    virtual ~ProgressiveMissionService() = default;
};

LEXORA_TYPE(ProgressiveMissionService, "ProgressiveMissionService") {}
