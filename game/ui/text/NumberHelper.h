// Roman numerals for tiers and levels, and store prices written as symbol plus amount.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The store's price of a product, from the purchase flow: its price text and its number (below zero
// for a product the store does not offer).
class ProductPrices {
public:
    static std::string GetProductPriceString(const std::string& productId);
    static double GetProductPrice(const std::string& productId);
};

class NumberHelper {
public:
    struct Currency {
        const char* code;
        std::vector<std::string> markers;
        const char* symbol;
    };

    static const std::vector<std::string>& RomanNumerals();
    static const std::vector<int>& Numerals();
    static const std::array<Currency, 3>& CurrencyMap();

    // Empty below 1; no upper limit (4000 is "MMMM").
    static std::string ToRomanNumeral(int number);
    // Empty for a product the store does not offer.
    static std::string GetProductPriceText(const std::string& productId);
    // The price text for a store text and price: symbol and "0.##" amount in the current culture when
    // the currency is known, else the store's text unchanged.
    static std::string FormatPriceText(const std::string& localizedPrice, double price);
    // "USD", "EUR", "GBP" or empty. A "$" counts only when it stands alone or as "US$": "R$", "A$",
    // "C$", "NZ$" name other dollars, whose texts stay as the store wrote them.
    static std::string GetProductCurrencyCode(std::string_view localizedPrice);
    static std::string GetCurrencySymbol(std::string_view code);
};
