// Per-language letter rules of the data builders: alphabet and upper-casing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct LanguageRules {
    std::string id;
    std::u16string alphabet;      // the upper-case letters a word may use
    bool keepsCapitalised = false;  // nouns are written capitalised (German): keep them
    bool writesMarksPlain = false;  // a marked letter outside the alphabet is written as its base letter

    // The source word upper-cased by the language's rules, or nothing when it is not a plain word
    // of the alphabet (proper noun, abbreviation, hyphen, apostrophe, digit, foreign letter).
    std::optional<std::u16string> Normalise(std::u16string_view source) const;
    // One source letter as the language writes it in a word (upper case, maybe two letters, maybe outside
    // the alphabet). Marks come off by canonical decomposition, never by a hand-kept table.
    std::u16string Letter(char16_t c) const;
    bool InAlphabet(char16_t c) const { return alphabet.find(c) != std::u16string::npos; }

    static const LanguageRules* Find(std::string_view id);
    static const std::vector<LanguageRules>& All();
};
