// The weekly curators' selection. Stand-in: the subsystem "Weekly events" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

class CuratorsSelectionService {
public:
    virtual ~CuratorsSelectionService() = default;
};

LEXORA_TYPE(CuratorsSelectionService, "CuratorsSelectionService") {}
