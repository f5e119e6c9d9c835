// Builds <out>/<LANG>/dawg_data.bin from word lists: keeps the language's plain words, upper-cased by its
// rules, less the words of any --exclude list (slurs). Every source is read in its own encoding; a line that
// does not decode stops the build.
//
//   lexora_dictionary_builder <LANG> <out-dir> [--exclude <file>]... <source>...
//   source: words:<file>[:<encoding>]      one word per line (UTF-8 unless named)
//           hunspell:<dic>:<aff>[:max=<n>][:affixed=<n>][:single]
//                                          every form of a hunspell dictionary (encoding from its SET line)
//                                          up to n letters (default: the played board's cells), affixed forms
//                                          up to affixed=n, with "single" one affix at a time (Hungarian: its
//                                          combined forms run to tens of millions)
//           dictindex:<file>[:<encoding>]  a dictd index: the headword before the first tab
//           cspelltrie:<file>              the word list of a cspell dictionary package (.trie or .trie.gz)
#include "game/gameplay/DictionaryService.h"
#include "game/gameplay/Utf.h"
#include "tools/Inflections.h"
#include "tools/LanguageRules.h"
#include "tools/LevelRules.h"
#include "tools/WordSources.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <set>
#include <sstream>
#include <vector>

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
        // Sorted and made unique now and then as it grows: far less memory and time than a hash set
        // for the tens of millions of forms a hunspell dictionary expands to.
        std::vector<std::u16string> words;
        size_t sortedUpTo = 0;
        auto compact = [&] {
            std::sort(words.begin() + static_cast<std::ptrdiff_t>(sortedUpTo), words.end());
            std::inplace_merge(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(sortedUpTo), words.end());
            words.erase(std::unique(words.begin(), words.end()), words.end());
            sortedUpTo = words.size();
        };
        std::set<std::u16string> excluded;
        size_t seen = 0, removed = 0;
        auto emit = [&](const std::u16string& raw) {
            ++seen;
            if (auto w = rules->Normalise(raw)) {
                words.push_back(std::move(*w));
                if (words.size() - sortedUpTo >= 4'000'000) compact();
            }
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
                    else if (parts[k].rfind("affixed=", 0) == 0) options.maxAffixedLength = std::stoul(parts[k].substr(8));
                    else throw std::runtime_error("unknown hunspell option " + parts[k]);
                }
                auto stats = WordSources::ExpandHunspell(parts[1], parts[2], options, emit);
                hunspellNote = " (" + std::to_string(stats.stems) + " stems)";
                continue;
            }
            if (parts.size() >= 2 && parts[0] == "words") WordSources::ReadWordList(parts[1], encoding, emit);
            else if (parts.size() >= 2 && parts[0] == "dictindex") WordSources::ReadDictIndex(parts[1], encoding, emit);
            else if (parts.size() == 2 && parts[0] == "cspelltrie") WordSources::ReadCspellTrie(parts[1], emit);
            else throw std::runtime_error("unknown source " + spec);
        }
        compact();
        // The slurs go with their inflected forms.
        InflectedList slurs(*rules, [&](const std::u16string& w) { return std::binary_search(words.begin(), words.end(), w); },
                            InflectedList::Reach::Precise);
        for (const auto& w : excluded) slurs.Add(w);
        std::vector<char> drop(words.size(), 0);
        for (size_t i = 0; i < words.size(); ++i) drop[i] = slurs.Matches(words[i]);
        std::string dropped;   // in the log, for whoever checks what the forms took out
        size_t kept = 0;
        for (size_t i = 0; i < words.size(); ++i) {
            if (drop[i]) {
                ++removed;
                dropped += " " + Utf::ToUtf8(words[i]);
            } else {
                if (kept != i) words[kept] = std::move(words[i]);
                ++kept;
            }
        }
        words.resize(kept);
        if (words.empty()) throw std::runtime_error("no words left for " + rules->id);
        DictionaryService::DawgBuilder builder;
        uint32_t root = builder.BuildSorted(words);
        auto dir = std::filesystem::path(argv[2]) / rules->id;
        std::filesystem::create_directories(dir);
        DictionaryService::DawgSerializer serializer;
        auto temp = dir / "dawg_data.bin.tmp";
        serializer.Serialize(builder, root, temp, 1);
        std::filesystem::rename(temp, dir / "dawg_data.bin");
        if (!dropped.empty()) std::cout << rules->id << ": excluded" << dropped << "\n";
        std::cout << rules->id << ": " << seen << " source words" << hunspellNote << ", " << words.size() << " kept, "
                  << removed << " excluded, " << serializer.nodesList.size() << " nodes, "
                  << std::filesystem::file_size(dir / "dawg_data.bin") << " bytes\n";
    } catch (const std::exception& e) {
        std::cerr << rules->id << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
