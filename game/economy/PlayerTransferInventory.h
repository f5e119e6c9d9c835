// The transfer inventory. Stand-in: the subsystem "Currency, inventory, shop and purchases" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

class PlayerTransferInventory {
public:
    virtual ~PlayerTransferInventory() = default;
};

LEXORA_TYPE(PlayerTransferInventory, "PlayerTransferInventory") {}
