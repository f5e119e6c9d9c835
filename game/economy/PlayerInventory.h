// The player's currencies and items. Stand-in: the subsystem "Currency, inventory, shop and purchases" replaces it.
#pragma once

#include <map>
#include <string>
#include <typeindex>

#include "engine/core/TypeRegistry.h"

// Item types of the inventory.
struct Coin {};
struct Hint {};

class PlayerInventory {
public:
    // What a new player holds until the economy grants the configured amounts.
    static constexpr int PlaceholderCoins = 250;
    static constexpr int PlaceholderHints = 0;

    virtual ~PlayerInventory() = default;

    template <class T> int Get() const { return Amount(typeid(T)); }
    // Nothing is held back for claim animations here: the same as Get.
    template <class T> int GetCurrency() const { return Amount(typeid(T)); }
    // Adds `amount` (negative to spend; never below 0).
    template <class T> void AddCurrency(int amount, const std::string& reason, bool isAnimationValue) {
        Add(typeid(T), amount, reason, isAnimationValue);
    }

    // The reason of the last change, for the admin log and tests.
    const std::string& LastReason() const { return _lastReason; }

private:
    int Amount(std::type_index type) const;
    void Add(std::type_index type, int amount, const std::string& reason, bool isAnimationValue);

    std::map<std::type_index, int> _amounts{{typeid(Coin), PlaceholderCoins}, {typeid(Hint), PlaceholderHints}};
    std::string _lastReason;
};

LEXORA_TYPE(PlayerInventory, "PlayerInventory") {}
