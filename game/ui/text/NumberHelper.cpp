/*
 * Builds Roman numerals from two parallel tables, and price labels from the store's text and
 * number. For a price, the currency is recognised from markers in the store's text, its symbol is
 * looked up, and the amount is formatted anew; an unrecognised currency leaves the store's text as
 * it came.
 */
#include "game/ui/text/NumberHelper.h"

#include "framework/purchases/Purchaser.h"
#include "game/core/language/Cultures.h"

namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A "$" that is the US dollar: not preceded by letters, or preceded by exactly "US".
bool HasUnambiguousDollar(std::string_view upper) {
    // Each "$" is judged by the run of ASCII letters right before it: "R$5" gives "R" and is
    // passed over, "US$5" gives "US" and counts, "5 $" gives an empty prefix and counts. A
    // rejected sign does not end the search.
    for (std::size_t at = upper.find('$'); at != std::string_view::npos; at = upper.find('$', at + 1)) {
        std::size_t start = at;
        while (start > 0 && IsAsciiLetter(upper[start - 1])) --start;
        const std::string_view prefix = upper.substr(start, at - start);
        if (prefix.empty() || prefix == "US") return true;
    }
    return false;
}
}  // namespace

std::string ProductPrices::GetProductPriceString(const std::string& productId) {
    return Quenor::Ostrel::Purchaser::GetProductPriceString(productId);
}

double ProductPrices::GetProductPrice(const std::string& productId) { return Quenor::Ostrel::Purchaser::GetProductPrice(productId); }

const std::vector<std::string>& NumberHelper::RomanNumerals() {
    // Paired index by index with Numerals, so both lists must change together. The subtractive
    // pairs such as "CM" and "IV" are entries of their own; without them 4 would come out as
    // "IIII".
    static const std::vector<std::string> v{"M", "CM", "D", "CD", "C", "XC", "L", "XL", "X", "IX", "V", "IV", "I"};
    return v;
}

const std::vector<int>& NumberHelper::Numerals() {
    static const std::vector<int> v{1000, 900, 500, 400, 100, 90, 50, 40, 10, 9, 5, 4, 1};
    return v;
}

const std::array<NumberHelper::Currency, 3>& NumberHelper::CurrencyMap() {
    static const std::array<Currency, 3> map{{
        {"USD", {"USD", "$"}, "$"},
        {"EUR", {"EUR", "€"}, "€"},
        {"GBP", {"GBP", "£"}, "£"},
    }};
    return map;
}

std::string NumberHelper::ToRomanNumeral(int number) {
    std::string out;
    const auto& values = Numerals();
    const auto& letters = RomanNumerals();
    // Takes the largest value that still fits each time: 1994 gives M, CM, XC, IV. The inner
    // search cannot run off the table, because its last value is 1 and number is at least 1 here.
    while (number > 0) {
        std::size_t i = 0;
        while (values[i] > number) ++i;
        number -= values[i];
        out += letters[i];
    }
    return out;
}

std::string NumberHelper::GetProductCurrencyCode(std::string_view localizedPrice) {
    if (localizedPrice.empty()) return std::string();
    const std::string upper = Cultures::ToUpperInvariant(localizedPrice);
    // Map order decides when a text holds markers of several currencies: USD is tested before EUR,
    // and EUR before GBP.
    for (const auto& currency : CurrencyMap()) {
        for (const auto& marker : currency.markers) {
            const bool found = marker == "$" ? HasUnambiguousDollar(upper) : upper.find(marker) != std::string::npos;
            if (found) return currency.code;
        }
    }
    return std::string();
}

std::string NumberHelper::GetCurrencySymbol(std::string_view code) {
    if (code.empty()) return std::string();
    const std::string upper = Cultures::ToUpperInvariant(code);
    for (const auto& currency : CurrencyMap())
        if (upper == currency.code) return currency.symbol;
    return std::string();
}

std::string NumberHelper::FormatPriceText(const std::string& localizedPrice, double price) {
    const std::string code = GetProductCurrencyCode(localizedPrice);
    const std::string symbol = GetCurrencySymbol(code);
    if (code.empty() || symbol.empty()) return localizedPrice;
    // The pattern drops trailing zeros: 4.99 in dollars becomes "$4.99" under an English culture,
    // but 5.00 becomes "$5".
    return symbol + Cultures::FormatNumber(static_cast<float>(price), "0.##", Cultures::Current());
}

std::string NumberHelper::GetProductPriceText(const std::string& productId) {
    const double price = ProductPrices::GetProductPrice(productId);
    // A negative price marks a product that is not offered, so no label is built.
    if (price < 0) return "";
    return FormatPriceText(ProductPrices::GetProductPriceString(productId), price);
}
