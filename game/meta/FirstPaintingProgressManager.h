// The first painting's progress override. Stand-in: the subsystem "Meta progression" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

class FirstPaintingProgressManager {
public:
    virtual ~FirstPaintingProgressManager() = default;
};

LEXORA_TYPE(FirstPaintingProgressManager, "FirstPaintingProgressManager") {}
