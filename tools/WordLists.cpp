#include "tools/WordLists.h"

#include "game/gameplay/Utf.h"
#include "tools/WordSources.h"

#include <fstream>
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
    for (const auto& w : lists.offensive) forms.Add(w);
    for (const auto& w : lists.common)
        if (forms.Matches(w)) lists.offensive.insert(w);
    std::ifstream in(dir / "tutorial_words.txt");
    if (!in) throw std::runtime_error("missing " + (dir / "tutorial_words.txt").string());
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string id, word;
        if (fields >> id >> word && id == rules.id) lists.tutorialWord = Utf::ToUtf16(word);
    }
    if (lists.tutorialWord.empty()) throw std::runtime_error("no tutorial word for " + rules.id);
    return lists;
}
