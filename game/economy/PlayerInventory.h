// The player's currencies and items. Stand-in: the subsystem "Currency, inventory, shop and purchases" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

class PlayerInventory {
public:
    virtual ~PlayerInventory() = default;
};

LEXORA_TYPE(PlayerInventory, "PlayerInventory") {}
