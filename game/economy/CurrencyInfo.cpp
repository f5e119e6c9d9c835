/*
 * Maps a reward's type word to its item type and display text, and builds or merges lists of
 * rewards. Words outside the three known ones are still paired, summed and hashed, but have no
 * item type and read as a plain number.
 */
#include "game/economy/CurrencyInfo.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "game/economy/PlayerInventory.h"

bool CurrencyInfo::IsMultiplierType() const { return Type == RUBY || Type == HINT; }

std::string CurrencyInfo::GetAmountText() const {
    return IsMultiplierType() ? "x" + std::to_string(Amount) : std::to_string(Amount);
}

const Engine::TypeInfo* CurrencyInfo::GetCurrencyType() const {
    if (Type == COIN) return &Engine::TypeOf<Coin>();
    if (Type == RUBY) return &Engine::TypeOf<Ruby>();
    if (Type == HINT) return &Engine::TypeOf<Hint>();
    return nullptr;
}

std::optional<std::vector<CurrencyInfo>> CurrencyInfo::GenerateArray(const std::optional<std::vector<std::string>>& types,
                                                                     const std::optional<std::vector<int>>& amounts) {
    if (!types || !amounts) return std::nullopt;
    // The loop below indexes both lists by the length of the first, so unequal lengths must stop
    // here. Two empty lists pass and give an empty list, which differs from none.
    if (types->size() != amounts->size()) throw std::runtime_error("Length of types is not the same as length of amounts");
    std::vector<CurrencyInfo> result;
    result.reserve(types->size());
    for (std::size_t i = 0; i < types->size(); ++i) result.emplace_back((*types)[i], (*amounts)[i]);
    return result;
}

std::optional<std::vector<CurrencyInfo>> CurrencyInfo::GroupAndSumPerType(const std::optional<std::vector<CurrencyInfo>>& claims) {
    if (!claims) return std::nullopt;
    std::vector<CurrencyInfo> result;
    for (const CurrencyInfo& claim : *claims) {
        // Searching the result keeps the order of first appearance: coin 100, ruby 5, coin 50
        // becomes coin 150, ruby 5.
        auto it = std::find_if(result.begin(), result.end(), [&](const CurrencyInfo& r) { return r.Type == claim.Type; });
        if (it == result.end())
            result.push_back(claim);
        else
            it->Amount += claim.Amount;
    }
    return result;
}

std::size_t CurrencyInfo::Hash() const {
    // The hash uses the same two fields as operator==, so equal rewards hash alike; keep the two
    // in step.
    const std::size_t h = std::hash<std::string>{}(Type);
    return h ^ (std::hash<int>{}(Amount) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
}

std::string CurrencyInfo::ToString() const { return "(" + Type + ": " + std::to_string(Amount) + ")"; }
