// One reward: a currency type word ("coin", "ruby", "hint") and an amount. Every feature that grants
// currency describes its rewards with it; other type words pass through and get no icon or item type.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
struct TypeInfo;
}

class CurrencyInfo {
public:
    static constexpr const char* COIN = "coin";
    static constexpr const char* RUBY = "ruby";
    static constexpr const char* HINT = "hint";

    CurrencyInfo() = default;
    CurrencyInfo(std::string type, int amount) : Type(std::move(type)), Amount(amount) {}

    std::string Type;
    int Amount = 0;

    // Rubies and hints read "x5"; coins the plain number.
    bool IsMultiplierType() const;
    std::string GetAmountText() const;
    // The inventory item of the type word (Coin, Ruby, Hint); null for any other word.
    const Engine::TypeInfo* GetCurrencyType() const;

    // Pairs the lists index by index; none when either is none; lists of different lengths throw
    // std::runtime_error "Length of types is not the same as length of amounts".
    static std::optional<std::vector<CurrencyInfo>> GenerateArray(const std::optional<std::vector<std::string>>& types,
                                                                  const std::optional<std::vector<int>>& amounts);
    // One record per type word in the order each first appears, its amounts summed; none for none.
    static std::optional<std::vector<CurrencyInfo>> GroupAndSumPerType(const std::optional<std::vector<CurrencyInfo>>& claims);

    bool operator==(const CurrencyInfo& other) const { return Type == other.Type && Amount == other.Amount; }
    std::size_t Hash() const;
    // "(coin: 480)"
    std::string ToString() const;
};

template <> struct std::hash<CurrencyInfo> {
    std::size_t operator()(const CurrencyInfo& info) const { return info.Hash(); }
};
