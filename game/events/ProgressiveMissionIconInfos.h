// The progressive-mission icon catalogue. Stand-in: the subsystem "Weekly events" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

class ProgressiveMissionIconInfos {
public:
    virtual ~ProgressiveMissionIconInfos() = default;
};

LEXORA_TYPE(ProgressiveMissionIconInfos, "ProgressiveMissionIconInfos") {}
