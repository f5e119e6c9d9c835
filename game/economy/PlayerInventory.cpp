#include "game/economy/PlayerInventory.h"

#include <algorithm>

int PlayerInventory::Amount(std::type_index type) const {
    auto it = _amounts.find(type);
    return it == _amounts.end() ? 0 : it->second;
}

void PlayerInventory::Add(std::type_index type, int amount, const std::string& reason, bool) {
    int& held = _amounts[type];
    held = std::max(0, held + amount);
    _lastReason = reason;
}
