// The game's admin-panel back end. Stand-in: the subsystem "Admin and developer tools" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

class AdminUtility {
public:
    virtual ~AdminUtility() = default;
};

LEXORA_TYPE(AdminUtility, "AdminUtility") {}
