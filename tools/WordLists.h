// The pinned word lists the level generator and validator read (tools/data/): the language's most common
// words, its offensive words and the tutorial words. A placed word (what hints reveal and win pages show)
// must be common and never offensive, nor an inflected form of an offensive word.
#pragma once

#include "tools/Inflections.h"
#include "tools/LanguageRules.h"

#include <filesystem>
#include <string>
#include <unordered_set>
#include <vector>

// One theme of the daily levels: its title (the level's category) and the words it may place.
struct DailyTheme {
    std::string title;
    std::vector<std::u16string> words;
};

struct WordLists {
    std::unordered_set<std::u16string> common;     // upper-cased by the language's rules
    // The listed offensive words and every common word that is one of their forms.
    std::unordered_set<std::u16string> offensive;
    std::u16string tutorialWord;

    bool IsPlaceable(const std::u16string& word) const { return common.count(word) != 0 && offensive.count(word) == 0; }

    // <dir>/common/<LANG>.txt, <dir>/offensive/<LANG>.txt and the language's line of <dir>/tutorial_words.txt
    // ("EN CAT"); throws when a list is missing. Forms are matched through the language's dictionary.
    static WordLists Load(const std::filesystem::path& dir, const LanguageRules& rules, const InflectedList::InDictionary& inDictionary);

    // <dir>/themes/<LANG>.txt, one theme a line: "Title: word word …" ('#' starts a comment line). Throws,
    // naming the theme and the word, when a word is not a placeable dictionary word; also for a title
    // longer than 31 UTF-16 units, a theme of fewer than kMinThemeWords words, fewer than two themes, or
    // a count of themes that gives neighbouring days (across the year's turn or 29 February) the same theme.
    static std::vector<DailyTheme> LoadThemes(const std::filesystem::path& dir, const LanguageRules& rules, const WordLists& lists,
                                              const InflectedList::InDictionary& inDictionary);
    static constexpr size_t kMinThemeWords = 8;
};

// The daily level's theme: themes cycle with the level number, so neighbouring days differ.
const DailyTheme& ThemeOfDailyLevel(const std::vector<DailyTheme>& themes, int level);
const DailyTheme* FindTheme(const std::vector<DailyTheme>& themes, const std::string& title);
