// The mission center's museum sets. Stand-in: the subsystem "Weekly events" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

class MissionMuseumSetCatalog {
public:
    virtual ~MissionMuseumSetCatalog() = default;
};

LEXORA_TYPE(MissionMuseumSetCatalog, "MissionMuseumSetCatalog") {}
