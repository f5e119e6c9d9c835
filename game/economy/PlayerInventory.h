// The player's currencies and items. Stand-in: the subsystem "Currency, inventory, shop and purchases" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

// Finished daily-quest steps not yet seen.
struct DailyQuestTaskItem {};

class PlayerInventory {
public:
    virtual ~PlayerInventory() = default;
    // Nothing is held until the economy keeps amounts.
    template <class T> int Get() const { return 0; }
    template <class T> bool Has() const { return Get<T>() > 0; }
};

LEXORA_TYPE(PlayerInventory, "PlayerInventory") {}
