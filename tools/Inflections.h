// A word list matched with the inflected forms of its words. The offensive and slur lists name words;
// their plurals, pasts and participles must not slip through, nor the word a listed form is a form of
// ("pissing" holds back PISS). A form's base is the form less one of the language's endings, perhaps
// with the base's own ending put back ("IES>Y", "GE+T>EN"); only bases the dictionary holds count.
// Endings are no dictionary of meanings: a word that merely looks like a form of a listed word matches
// too (DEL holds back DELEN). That only keeps it off the board; a list that takes words out of the
// dictionary asks for the precise reach, where a form's base is the one that keeps the most of it, so
// SPICES is a form of SPICE and not of SPIC.
#pragma once

#include "tools/LanguageRules.h"

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

class InflectedList {
public:
    using InDictionary = std::function<bool(const std::u16string&)>;

    // One ending: a form is prefix + stem + suffix and its base is stem + base; `doubled` forms
    // double the stem's last letter first (SCATTED, RIMMING).
    struct Ending {
        std::u16string prefix, suffix, base;
        bool doubled = false;
    };

    enum class Reach { Broad, Precise };
    InflectedList(const LanguageRules& rules, InDictionary inDictionary, Reach reach = Reach::Broad);

    // A listed word (as the language writes it, upper case): it and the words it is a form of.
    void Add(const std::u16string& listed);
    // The word is listed, or a form of a listed word or of a word a listed word is a form of.
    bool Matches(const std::u16string& word) const;
    // The dictionary words the word is a form of, as many steps as the language stacks endings.
    std::vector<std::u16string> Bases(const std::u16string& word) const;

    const std::vector<Ending>& Endings() const { return _endings; }

private:
    std::vector<std::u16string> Bases(const std::u16string& word, size_t minBase, size_t maxBase, int steps) const;
    void BasesOf(const std::u16string& word, size_t minBase, size_t maxBase, std::vector<std::u16string>& out) const;

    InDictionary _inDictionary;
    std::vector<Ending> _endings;
    Reach _reach;
    int _depth = 1;
    std::unordered_set<std::u16string> _family;
    std::unordered_set<std::u16string> _heads;   // the first two letters of every family member
};
