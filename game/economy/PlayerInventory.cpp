#include "game/economy/PlayerInventory.h"

#include <algorithm>

#include "framework/core/PersistentData.h"

namespace {
constexpr const char* kDomain = "PlayerInventory";

int StartingAmount(const std::string& currency) {
    if (currency == Coin::Name) return PlayerInventory::PlaceholderCoins;
    if (currency == Hint::Name) return PlayerInventory::PlaceholderHints;
    return 0;
}
}  // namespace

void PlayerInventory::AddCurrency(const std::string& currency, int amount, const std::string& reason) {
    Quenor::Ostrel::PersistentData::Set(currency, std::max(0, GetCurrency(currency) + amount), kDomain);
    _lastReason = reason;
}

int PlayerInventory::GetCurrency(const std::string& currency) const {
    return Quenor::Ostrel::PersistentData::Get<int>(currency, StartingAmount(currency), kDomain);
}
