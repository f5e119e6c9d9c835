// The nickname catalogue. Stand-in: the subsystem "Achievements, profile and settings" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

class NicknameCatalog {
public:
    virtual ~NicknameCatalog() = default;
};

LEXORA_TYPE(NicknameCatalog, "NicknameCatalog") {}
