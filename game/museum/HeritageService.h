// Heritage artifacts. Stand-in: the subsystem "Museum, statues and heritage artifacts" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

class HeritageService {
public:
    virtual ~HeritageService() = default;
};

LEXORA_TYPE(HeritageService, "HeritageService") {}
