// Builds <out>/<LANG>/dawg_data.bin from word lists: keeps the language's plain words, upper-cased by its
// rules, less the words of any --exclude list (slurs). Every source is read in its own encoding; a line that
// does not decode stops the build.
//
//   lexora_dictionary_builder <LANG> <out-dir> [--exclude <file>]... <source>...
//   source: words:<file>[:<encoding>]      one word per line (UTF-8 unless named)
//           hunspell:<dic>:<aff>[:max=<n>][:single]
//                                          every form of a hunspell dictionary (encoding from its SET line)
//                                          up to n letters (the played board's cells), with "single" one
//                                          affix at a time (Hungarian: its combined forms run to tens of millions)
//           dictindex:<file>[:<encoding>]  a dictd index: the headword before the first tab
#include "game/gameplay/DictionaryService.h"
#include "game/gameplay/Utf.h"
#include "tools/LanguageRules.h"
#include "tools/LevelRules.h"
#include "tools/WordSources.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <set>
#include <sstream>
#include <unordered_set>

namespace {
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::stringstream in(s);
    std::string part;
    while (std::getline(in, part, sep)) out.push_back(part);
    return out;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: lexora_dictionary_builder <LANG> <out-dir> [--exclude <file>]... <source>...\n";
        return 2;
    }
    const LanguageRules* rules = LanguageRules::Find(argv[1]);
    if (!rules) {
        std::cerr << "unknown language " << argv[1] << "\n";
        return 2;
    }
    try {
        std::unordered_set<std::u16string> words;
        std::set<std::u16string> excluded;
        size_t seen = 0, removed = 0;
        auto emit = [&](const std::u16string& raw) {
            ++seen;
            if (auto w = rules->Normalise(raw)) words.insert(std::move(*w));
        };
        std::string hunspellNote;
        for (int i = 3; i < argc; ++i) {
            std::string spec = argv[i];
            if (spec == "--exclude" && i + 1 < argc) {
                WordSources::ReadWordList(argv[++i], "UTF-8", [&](const std::u16string& w) {
                    if (auto n = rules->Normalise(w)) excluded.insert(*n);
                });
                continue;
            }
            auto parts = Split(spec, ':');
            std::string encoding = parts.size() == 3 ? parts[2] : "UTF-8";
            if (parts.size() >= 3 && parts[0] == "hunspell") {
                WordSources::HunspellOptions options;
                options.maxLength = LevelRules::kMaxTraceableLength;
                for (size_t k = 3; k < parts.size(); ++k) {
                    if (parts[k] == "single") options.combine = false;
                    else if (parts[k].rfind("max=", 0) == 0) options.maxLength = std::stoul(parts[k].substr(4));
                    else throw std::runtime_error("unknown hunspell option " + parts[k]);
                }
                auto stats = WordSources::ExpandHunspell(parts[1], parts[2], options, emit);
                hunspellNote = " (" + std::to_string(stats.stems) + " stems)";
                continue;
            }
            if (parts.size() >= 2 && parts[0] == "words") WordSources::ReadWordList(parts[1], encoding, emit);
            else if (parts.size() >= 2 && parts[0] == "dictindex") WordSources::ReadDictIndex(parts[1], encoding, emit);
            else throw std::runtime_error("unknown source " + spec);
        }
        for (const auto& w : excluded) removed += words.erase(w);
        std::vector<std::u16string> sorted(words.begin(), words.end());
        words.clear();
        std::sort(sorted.begin(), sorted.end());
        if (sorted.empty()) throw std::runtime_error("no words left for " + rules->id);
        DictionaryService::DawgBuilder builder;
        uint32_t root = builder.BuildSorted(sorted);
        auto dir = std::filesystem::path(argv[2]) / rules->id;
        std::filesystem::create_directories(dir);
        DictionaryService::DawgSerializer serializer;
        auto temp = dir / "dawg_data.bin.tmp";
        serializer.Serialize(builder, root, temp, 1);
        std::filesystem::rename(temp, dir / "dawg_data.bin");
        std::cout << rules->id << ": " << seen << " source words" << hunspellNote << ", " << sorted.size() << " kept, "
                  << removed << " excluded, " << serializer.nodesList.size() << " nodes, "
                  << std::filesystem::file_size(dir / "dawg_data.bin") << " bytes\n";
    } catch (const std::exception& e) {
        std::cerr << rules->id << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
