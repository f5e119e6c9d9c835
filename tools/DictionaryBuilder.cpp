// Builds <out>/<LANG>/dawg_data.bin from word lists: keeps the language's plain words, upper-cased by its rules.
//
//   lexora_dictionary_builder <LANG> <out-dir> <source>...
//   source: words:<file>            one word per line (UTF-8)
//           hunspell-num:<dic>:<aff> a dictionary whose numbered flags each append one suffix
//           dictindex:<file>        a dictd index: the headword before the first tab
#include "game/gameplay/DictionaryService.h"
#include "game/gameplay/Utf.h"
#include "tools/LanguageRules.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

namespace {
void ForEachLine(const std::string& path, const auto& f) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        f(line);
    }
}

std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::stringstream in(s);
    std::string part;
    while (std::getline(in, part, sep)) out.push_back(part);
    return out;
}

// Suffix-only affix files whose every rule strips nothing and has no condition.
void ExpandHunspellNum(const std::string& dic, const std::string& aff, const auto& emit) {
    std::map<std::string, std::vector<std::string>> suffixes;
    ForEachLine(aff, [&](const std::string& line) {
        std::istringstream in(line);
        std::string kind, flag, strip, add, cond;
        if (!(in >> kind >> flag >> strip >> add >> cond) || kind != "SFX") return;
        if (strip != "0" || cond != ".") throw std::runtime_error("unsupported affix rule: " + line);
        suffixes[flag].push_back(add == "0" ? std::string() : add.substr(0, add.find('/')));
    });
    bool first = true;
    ForEachLine(dic, [&](const std::string& line) {
        if (first) {  // the entry count
            first = false;
            return;
        }
        size_t slash = line.find('/');
        std::string stem = line.substr(0, slash);
        emit(stem);
        if (slash == std::string::npos) return;
        for (const auto& flag : Split(line.substr(slash + 1), ','))
            if (auto it = suffixes.find(flag); it != suffixes.end())
                for (const auto& s : it->second) emit(stem + s);
    });
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: lexora_dictionary_builder <LANG> <out-dir> <source>...\n";
        return 2;
    }
    const LanguageRules* rules = LanguageRules::Find(argv[1]);
    if (!rules) {
        std::cerr << "unknown language " << argv[1] << "\n";
        return 2;
    }
    try {
        std::vector<std::u16string> words;
        size_t seen = 0;
        auto emit = [&](const std::string& raw) {
            ++seen;
            if (Utf::HasSupplementary(raw)) return;
            if (auto w = rules->Normalise(Utf::ToUtf16(raw))) words.push_back(std::move(*w));
        };
        for (int i = 3; i < argc; ++i) {
            std::string spec = argv[i];
            auto parts = Split(spec, ':');
            if (parts.size() == 2 && parts[0] == "words") ForEachLine(parts[1], emit);
            else if (parts.size() == 2 && parts[0] == "dictindex")
                ForEachLine(parts[1], [&](const std::string& line) { emit(line.substr(0, line.find('\t'))); });
            else if (parts.size() == 3 && parts[0] == "hunspell-num") ExpandHunspellNum(parts[1], parts[2], emit);
            else throw std::runtime_error("unknown source " + spec);
        }
        std::sort(words.begin(), words.end());
        words.erase(std::unique(words.begin(), words.end()), words.end());
        if (words.empty()) throw std::runtime_error("no words left for " + rules->id);
        DictionaryService::DawgBuilder builder;
        uint32_t root = builder.BuildSorted(words);
        auto dir = std::filesystem::path(argv[2]) / rules->id;
        std::filesystem::create_directories(dir);
        DictionaryService::DawgSerializer serializer;
        serializer.Serialize(builder, root, dir / "dawg_data.bin", 1);
        std::cout << rules->id << ": " << seen << " source words, " << words.size() << " kept, "
                  << serializer.nodesList.size() << " nodes, " << std::filesystem::file_size(dir / "dawg_data.bin")
                  << " bytes\n";
    } catch (const std::exception& e) {
        std::cerr << rules->id << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
