// The pinned word lists the level generator and validator read (tools/data/): the language's most common
// words, its offensive words and the tutorial words. A placed word (what hints reveal and win pages show)
// must be common and never offensive, nor an inflected form of an offensive word.
#pragma once

#include "tools/Inflections.h"
#include "tools/LanguageRules.h"

#include <filesystem>
#include <string>
#include <unordered_set>

struct WordLists {
    std::unordered_set<std::u16string> common;     // upper-cased by the language's rules
    // The listed offensive words and every common word that is one of their forms.
    std::unordered_set<std::u16string> offensive;
    std::u16string tutorialWord;

    bool IsPlaceable(const std::u16string& word) const { return common.count(word) != 0 && offensive.count(word) == 0; }

    // <dir>/common/<LANG>.txt, <dir>/offensive/<LANG>.txt and the language's line of <dir>/tutorial_words.txt
    // ("EN CAT"); throws when a list is missing. Forms are matched through the language's dictionary.
    static WordLists Load(const std::filesystem::path& dir, const LanguageRules& rules, const InflectedList::InDictionary& inDictionary);
};
