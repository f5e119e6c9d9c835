// The shop's product set-up. Stand-in: the subsystem "Currency, inventory, shop and purchases" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

class ShopService {
public:
    virtual ~ShopService() = default;
};

LEXORA_TYPE(ShopService, "ShopService") {}
