// The mission center's maps. Stand-in: the subsystem "Weekly events" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

class MissionMapCatalog {
public:
    virtual ~MissionMapCatalog() = default;
};

LEXORA_TYPE(MissionMapCatalog, "MissionMapCatalog") {}
