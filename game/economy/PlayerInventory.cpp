#include "game/economy/PlayerInventory.h"

#include "framework/core/PersistentData.h"

namespace {
constexpr const char* kDomain = "PlayerInventory";
}

void PlayerInventory::AddCurrency(const std::string& currency, int amount, const std::string& reason) {
    (void)reason;
    Quenor::Ostrel::PersistentData::Set(currency, GetCurrency(currency) + amount, kDomain);
}

int PlayerInventory::GetCurrency(const std::string& currency) const {
    return Quenor::Ostrel::PersistentData::Get<int>(currency, 0, kDomain);
}
