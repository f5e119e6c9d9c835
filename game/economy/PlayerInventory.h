// The player's currencies and items. Stand-in: the subsystem "Currency, inventory, shop and purchases" replaces it.
#pragma once

#include <string>

#include "engine/core/TypeRegistry.h"

class PlayerInventory {
public:
    virtual ~PlayerInventory() = default;
    // Balances by currency name ("Coin", "Ruby"), stored so that a grant survives a restart.
    virtual void AddCurrency(const std::string& currency, int amount, const std::string& reason);
    virtual int GetCurrency(const std::string& currency) const;
};

LEXORA_TYPE(PlayerInventory, "PlayerInventory") {}
