/*
 * Loads a language's word lists and daily themes, brings the words into the form given by the
 * language's rules and throws when the data breaks a rule. Load comes first: LoadThemes tests
 * theme words against the common and offensive sets that Load has filled. ThemeOfDailyLevel then
 * picks a theme by level number, and LoadThemes uses that same function to test neighbouring days,
 * so the check and the later choice cannot drift apart.
 */
#include "tools/WordLists.h"

#include "game/gameplay/Utf.h"
#include "tools/WordSources.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace {
std::unordered_set<std::u16string> ReadList(const std::filesystem::path& file, const LanguageRules& rules) {
    if (!std::filesystem::is_regular_file(file)) throw std::runtime_error("missing word list " + file.string());
    std::unordered_set<std::u16string> out;
    WordSources::ReadWordList(file.string(), "UTF-8", [&](const std::u16string& w) {
        // Lists write sentence-initial words capitalised too: take the word in lower case as well.
        if (auto n = rules.Normalise(w)) out.insert(*n);
        std::u16string lower;
        for (char16_t c : w) lower += Utf::ToLowerInvariant(c);
        if (auto n = rules.Normalise(lower)) out.insert(*n);
    });
    return out;
}
}  // namespace

WordLists WordLists::Load(const std::filesystem::path& dir, const LanguageRules& rules, const InflectedList::InDictionary& inDictionary) {
    WordLists lists;
    lists.common = ReadList(dir / "common" / (rules.id + ".txt"), rules);
    lists.offensive = ReadList(dir / "offensive" / (rules.id + ".txt"), rules);
    InflectedList forms(rules, inDictionary);
    // The listed offensive words are all added before a common word is matched. Common words found
    // this way join the set but not forms, so they do not pull in further words.
    for (const auto& w : lists.offensive) forms.Add(w);
    for (const auto& w : lists.common)
        if (forms.Matches(w)) lists.offensive.insert(w);
    std::ifstream in(dir / "tutorial_words.txt");
    if (!in) throw std::runtime_error("missing " + (dir / "tutorial_words.txt").string());
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string id, word;
        // A line with fewer than two fields is passed over, and if a language has two lines the
        // later one wins.
        if (fields >> id >> word && id == rules.id) lists.tutorialWord = Utf::ToUtf16(word);
    }
    if (lists.tutorialWord.empty()) throw std::runtime_error("no tutorial word for " + rules.id);
    return lists;
}

std::vector<DailyTheme> WordLists::LoadThemes(const std::filesystem::path& dir, const LanguageRules& rules, const WordLists& lists,
                                              const InflectedList::InDictionary& inDictionary) {
    const std::filesystem::path file = dir / "themes" / (rules.id + ".txt");
    std::ifstream in(file);
    if (!in) throw std::runtime_error("missing theme list " + file.string());
    std::vector<DailyTheme> themes;
    std::string faults;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const size_t colon = line.find(':');
        if (colon == std::string::npos || colon == 0) throw std::runtime_error(file.string() + ": a line without a title: " + line);
        DailyTheme theme{line.substr(0, colon), {}};
        const std::string where = rules.id + " theme \"" + theme.title + "\"";
        if (Utf::ToUtf16(theme.title).size() > 31) throw std::runtime_error(where + ": the title is longer than 31 UTF-16 units");
        std::istringstream words(line.substr(colon + 1));
        for (std::string word; words >> word;) {
            std::optional<std::u16string> normal = rules.Normalise(Utf::ToUtf16(word));
            // The order of the tests matters: normal must hold a value before the others
            // dereference it. A word with several faults is reported with the first.
            const char* fault = !normal || !inDictionary(*normal)     ? "is not in the dictionary"
                                : !lists.common.count(*normal)        ? "is not in the familiar-word list"
                                : lists.offensive.count(*normal) != 0 ? "is offensive"
                                                                      : nullptr;
            // Every bad word of the file is named at once, so that one run finds them all.
            if (fault) faults += (faults.empty() ? "" : "\n") + where + ": " + word + " " + fault;
            else if (std::find(theme.words.begin(), theme.words.end(), *normal) == theme.words.end()) theme.words.push_back(*normal);
        }
        // Once a fault is noted the file is going to be rejected, so later themes are still read
        // for bad words but no longer counted or stored.
        if (!faults.empty()) continue;
        if (theme.words.size() < kMinThemeWords)
            throw std::runtime_error(where + ": fewer than " + std::to_string(kMinThemeWords) + " words");
        themes.push_back(std::move(theme));
    }
    if (!faults.empty()) throw std::runtime_error(faults);
    if (themes.size() < 2) throw std::runtime_error(file.string() + ": fewer than two themes");
    // Level 365 is followed by level 1, and 29 February (366) lies between levels 59 and 60.
    auto same = [&](int a, int b) { return &ThemeOfDailyLevel(themes, a) == &ThemeOfDailyLevel(themes, b); };
    if (same(365, 1) || same(59, 366) || same(366, 60))
        throw std::runtime_error(file.string() + ": with " + std::to_string(themes.size()) + " themes neighbouring days repeat a theme");
    return themes;
}

const DailyTheme& ThemeOfDailyLevel(const std::vector<DailyTheme>& themes, int level) {
    // Level 1 takes the first theme, and level 0 or below is treated like level 1. The list must
    // not be empty, because its size is the divisor.
    return themes[static_cast<size_t>(std::max(level - 1, 0)) % themes.size()];
}

const DailyTheme* FindTheme(const std::vector<DailyTheme>& themes, const std::string& title) {
    // Titles are compared exactly, and of two themes with one title the earlier is returned. The
    // pointer leads into the caller's vector and lasts as long as that element does.
    for (const DailyTheme& theme : themes)
        if (theme.title == title) return &theme;
    return nullptr;
}
