// The player's currencies and items. Stand-in: the subsystem "Currency, inventory, shop and purchases" replaces it.
#pragma once

#include <string>

#include "engine/core/TypeRegistry.h"

// Item types of the inventory, by their stored names.
struct Coin {
    static constexpr const char* Name = "Coin";
};
struct Hint {
    static constexpr const char* Name = "Hint";
};
// Finished daily-quest steps not yet seen.
struct DailyQuestTaskItem {
    static constexpr const char* Name = "DailyQuestTaskItem";
};

class PlayerInventory {
public:
    // What a new player holds until the economy grants the configured amounts.
    static constexpr int PlaceholderCoins = 250;
    static constexpr int PlaceholderHints = 0;

    virtual ~PlayerInventory() = default;

    template <class T> int Get() const { return GetCurrency(T::Name); }
    // Nothing is held back for claim animations here: the same as Get.
    template <class T> bool Has() const { return Get<T>() > 0; }
    template <class T> int GetCurrency() const { return GetCurrency(T::Name); }
    // Adds `amount` (negative to spend; never below 0).
    template <class T> void AddCurrency(int amount, const std::string& reason, bool /*isAnimationValue*/) {
        AddCurrency(std::string(T::Name), amount, reason);
    }

    // Balances by currency name ("Coin", "Hint", "Ruby"), stored so that a grant survives a restart.
    virtual void AddCurrency(const std::string& currency, int amount, const std::string& reason);
    virtual int GetCurrency(const std::string& currency) const;

    // The reason of the last change, for the admin log and tests.
    const std::string& LastReason() const { return _lastReason; }

private:
    std::string _lastReason;
};

LEXORA_TYPE(PlayerInventory, "PlayerInventory") {}
