// One reward of a currency: its type name ("coin", "ruby", "hint") and amount. Stand-in: the subsystem "Currency, inventory, shop and purchases" replaces it.
#pragma once

#include <string>

class CurrencyInfo {
public:
    CurrencyInfo() = default;
    CurrencyInfo(std::string type_, int amount_) : type(std::move(type_)), amount(amount_) {}
    std::string type;
    int amount = 0;
};
