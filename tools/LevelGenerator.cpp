// Makes every language's levels from its word graph: normal levels 1..9000, daily levels 1..366 and the
// first level's tutorial word, into one pack per language. Deterministic: each level's random generator is
// seeded by language and number. Placed words are common, inoffensive dictionary words (tools/WordLists.h).
//
//   lexora_level_generator <data-dir> <lists-dir> [LANG...]
// reads <data-dir>/streaming/<LANG>/dawg_data.bin, the lists and the themes, writes <data-dir>/spgamedata/<LANG>.pack
// (entries "1" … "9000", "_daily/1" … "_daily/366", "tutorial_word"). A daily level
// places only the words of its theme (tools/data/themes/<LANG>.txt) and is named after it. LEXORA_DATA_THREADS caps the threads.
#include "game/gameplay/BoardData.h"
#include "game/gameplay/DailyLevelDataBinary.h"
#include "game/gameplay/NormalLevelDataBinary.h"
#include "game/gameplay/Utf.h"
#include "tools/LanguageRules.h"
#include "tools/LevelRules.h"
#include "tools/WordLists.h"

#include "engine/core/ResourcePack.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <thread>

namespace fs = std::filesystem;
using namespace LevelRules;

namespace {
// A SplitMix64 generator: the state moves on by a fixed step and the output is a mix of it, so the
// seed alone fixes the whole sequence. Changing the mixing, or the number or order of draws,
// changes the generated levels.
struct Rng {
    uint64_t state;
    uint64_t Next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1; n must be above zero because it is the divisor.
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
};

// Mixes language, kind and number so that each level can be made alone and in any order. The kind,
// 0 for normal and 1 for daily, keeps normal level 5 and daily level 5 of a language on different
// seeds.
uint64_t Seed(const std::string& lang, int kind, int level) {
    uint64_t h = 1469598103934665603ull;
    for (char c : lang) h = (h ^ static_cast<uint8_t>(c)) * 1099511628211ull;
    return h ^ (static_cast<uint64_t>(kind) << 40) ^ (static_cast<uint64_t>(level) * 0x2545F4914F6CDD1Dull);
}

// What the level makers need for one language. Load fills it, and after that the worker threads
// share it through const references, so it must not change while they run.
struct Language {
    const LanguageRules* rules;
    std::shared_ptr<const DictionaryService::DawgGraph> graph;
    WordLists lists;
    std::vector<std::vector<std::u16string>> byLength;  // words of each length up to 10
    std::vector<std::vector<std::u16string>> placeable;  // those that may be placed, by length
    // Each entry holds the running total up to and including its letter, which lets RandomLetter
    // use a binary search.
    std::vector<std::pair<char16_t, double>> letterWeights;  // cumulative
    std::u16string tutorialWord;
    std::vector<DailyTheme> themes;
};

// Walks the graph depth first and gathers its words of 3 to 10 letters. The one buffer is shared
// by the whole recursion: each edge adds its letter before descending and takes it off after, so
// the caller gets it back unchanged.
void Collect(const DictionaryService::DawgGraph& g, uint32_t node, std::u16string& word, Language& lang) {
    if (g.isEndOfWord[node] && word.size() >= 3) lang.byLength[word.size()].push_back(word);
    // Stops the descent at ten letters, which also keeps the length within the eleven buckets Load
    // prepares.
    if (word.size() >= 10) return;
    // A node's edges lie between its own firstEdge entry and that of the next node.
    for (uint32_t e = g.firstEdge[node]; e < g.firstEdge[node + 1]; ++e) {
        word.push_back(g.labels[e]);
        Collect(g, g.targets[e], word, lang);
        word.pop_back();
    }
}

// Reads the graph first, because both the word lists and the themes are loaded with a dictionary
// lookup into it. Throws when the graph is absent or the tutorial word cannot be used, so a
// language fails before any of its levels is made.
Language Load(const fs::path& data, const fs::path& listDir, const LanguageRules& rules) {
    auto graph = LoadGraph(data / "streaming" / rules.id / "dawg_data.bin");
    if (!graph) throw std::runtime_error("no word graph for " + rules.id);
    // The values follow the order of the struct's members, so a member added or moved there must
    // be matched here.
    Language lang{&rules, graph, WordLists::Load(listDir, rules, [&](const std::u16string& w) { return HasWord(*graph, w); }), {}, {}, {}, {}};
    // Eleven buckets let a word's length, up to 10, serve directly as the index; Collect does not
    // grow them.
    lang.byLength.resize(11);
    lang.placeable.resize(11);
    std::u16string word;
    Collect(*lang.graph, 0, word, lang);
    for (size_t len = 3; len <= 10; ++len)
        for (const auto& w : lang.byLength[len])
            if (lang.lists.IsPlaceable(w)) lang.placeable[len].push_back(w);
    // An ordered map gives the letters a fixed order, which the cumulative weights and so the
    // generated boards depend on.
    std::map<char16_t, double> counts;
    for (size_t len = 3; len <= 8; ++len)
        for (const auto& w : lang.byLength[len])
            for (char16_t c : w) counts[c] += 1;
    double total = 0;
    // With 3 A and 1 B the entries become A 3 and B 4; a draw of 2.5 then finds A and one of 3.5
    // finds B.
    for (const auto& [c, n] : counts) lang.letterWeights.emplace_back(c, total += n);
    lang.tutorialWord = lang.lists.tutorialWord;
    lang.themes = WordLists::LoadThemes(listDir, rules, lang.lists, [&](const std::u16string& w) { return HasWord(*graph, w); });
    // MakeNormal writes this word into the first row without a bounds check of its own, so its
    // length is limited here.
    if (!HasWord(*lang.graph, lang.tutorialWord) || !lang.lists.IsPlaceable(lang.tutorialWord) ||
        lang.tutorialWord.size() > static_cast<size_t>(kNormalWidth))
        throw std::runtime_error("the tutorial word " + Utf::ToUtf8(lang.tutorialWord) +
                                 " is not a common, inoffensive dictionary word of at most five letters");
    return lang;
}

// Picks a letter as often as it occurs in the dictionary words of 3 to 8 letters, by scaling a
// draw to the total weight and taking the first entry that reaches it.
char16_t RandomLetter(const Language& lang, Rng& rng) {
    double r = static_cast<double>(rng.Next() % 1000000) / 1000000.0 * lang.letterWeights.back().second;
    auto it = std::lower_bound(lang.letterWeights.begin(), lang.letterWeights.end(), r,
                               [](const auto& e, double v) { return e.second < v; });
    return it == lang.letterWeights.end() ? lang.letterWeights.back().first : it->first;
}

// Lays the word on a random path of cells that are empty (or already hold the same letter when sharing is allowed).
bool PlaceWord(Board& b, const std::u16string& word, Rng& rng, bool share, std::vector<int>* cellsOut) {
    // The search backtracks: a cell that leads nowhere is released and the next neighbour tried.
    // The board is written only once the whole path is found, so a failed call leaves it as it
    // was, though it has still used up random draws.
    std::vector<int> path;
    std::vector<uint8_t> used(b.cells.size(), 0);
    // A path never uses a cell twice, even when sharing is allowed; sharing concerns only letters
    // already on the board.
    auto fits = [&](int cell, char16_t c) { return !used[cell] && (b.cells[cell] == 0 || (share && b.cells[cell] == c)); };
    std::function<bool(int, size_t)> step = [&](int cell, size_t i) -> bool {
        if (!fits(cell, word[i])) return false;
        used[cell] = 1;
        path.push_back(cell);
        if (i + 1 == word.size()) return true;
        int x = cell % b.width, y = cell / b.width;
        std::vector<int> next;
        // Offsets are asked for each cell because the lookup takes its position; those leading off
        // the board are dropped below.
        for (const auto& o : BoardData::GetNeighbourOffsets(x, y)) {
            int nx = x + o.x, ny = y + o.y;
            if (nx >= 0 && ny >= 0 && nx < b.width && ny < b.height) next.push_back(nx + b.width * ny);
        }
        // A Fisher-Yates shuffle, so that the path takes its turns at random.
        for (size_t k = next.size(); k > 1; --k) std::swap(next[k - 1], next[rng.Below(static_cast<int>(k))]);
        for (int n : next)
            if (step(n, i + 1)) return true;
        // Undone so that another branch can pass through this cell; on success the marks and the
        // path stay.
        used[cell] = 0;
        path.pop_back();
        return false;
    };
    // Only the first start is random. The others follow in order and wrap round, so false means
    // that no start cell gives a path.
    int start = rng.Below(static_cast<int>(b.cells.size()));
    for (int k = 0; k < static_cast<int>(b.cells.size()); ++k) {
        int cell = (start + k) % static_cast<int>(b.cells.size());
        if (step(cell, 0)) {
            for (size_t i = 0; i < path.size(); ++i) b.cells[path[i]] = word[i];
            // The cells are in letter order, which MakeDaily relies on when it writes the tiles.
            if (cellsOut) *cellsOut = path;
            return true;
        }
    }
    return false;
}

// The list for this length must not be empty; MakeNormal tests that before it calls.
const std::u16string& RandomWord(const Language& lang, size_t length, Rng& rng) {
    const auto& list = lang.placeable[length];
    return list[rng.Below(static_cast<int>(list.size()))];
}

// Makes a board by seeding a few words, filling the gaps with random letters and then searching
// for everything it spells. The level's words come from that search, so a seeded word has no
// special standing. A poor board is thrown away and the next attempt goes on with the same random
// sequence, so it gets a different one.
std::vector<uint8_t> MakeNormal(const Language& lang, int level) {
    Rng rng{Seed(lang.rules->id, 0, level)};
    for (int attempt = 0;; ++attempt) {
        if (attempt > 2000) throw std::runtime_error("could not make level " + std::to_string(level));
        Board b{kNormalWidth, kNormalRows, std::vector<char16_t>(kNormalWidth * kNormalRows, 0)};
        if (level == 1) {
            // The tutorial word runs along the bottom row, left to right.
            for (size_t i = 0; i < lang.tutorialWord.size(); ++i) b.cells[i] = lang.tutorialWord[i];
        }
        // Two to four seed words of four to seven letters. One that finds no room is skipped,
        // since the boards are judged later by what they contain.
        int seeds = 2 + rng.Below(3);
        for (int s = 0; s < seeds; ++s) {
            size_t length = 4 + static_cast<size_t>(rng.Below(4));
            if (!lang.placeable[length].empty()) PlaceWord(b, RandomWord(lang, length, rng), rng, true, nullptr);
        }
        for (auto& c : b.cells)
            if (c == 0) c = RandomLetter(lang, rng);
        auto words = FindAllWords(*lang.graph, b, 16);
        // The search covers the whole dictionary, but a level may name only placeable words.
        words.erase(std::remove_if(words.begin(), words.end(), [&](const auto& w) { return !lang.lists.IsPlaceable(w); }),
                    words.end());
        size_t longest = 0;
        for (const auto& w : words) longest = std::max(longest, w.size());
        if (words.size() < kMinPlacedWords || longest < 5) continue;
        // Longest first, so the limit on placed words cuts the short ones. The stable sort keeps
        // words of equal length in the order they were found, which keeps the output repeatable.
        std::stable_sort(words.begin(), words.end(), [](const auto& a, const auto& c) { return a.size() > c.size(); });
        std::vector<std::u16string> placed;
        // First in the list, where ValidateNormal looks for it, and exempt from the cut; the loop
        // below skips it when it turns up again.
        if (level == 1) placed.push_back(lang.tutorialWord);
        for (const auto& w : words)
            if (placed.size() < kMaxPlacedWords && std::find(placed.begin(), placed.end(), w) == placed.end()) placed.push_back(w);

        BoardData grid(kNormalWidth, kNormalRows);
        for (int i = 0; i < kNormalWidth * kNormalRows; ++i) grid.SetLetter(i % kNormalWidth, i / kNormalWidth, b.cells[i]);
        NormalLevelDataBinary file;
        file.version = 2;
        for (int i = 0; i < kNormalWidth * kNormalRows; ++i)
            file.tiles.push_back({b.cells[i], {static_cast<uint8_t>(i % kNormalWidth), static_cast<uint8_t>(i / kNormalWidth)}, false});
        int placedPoints = 0;
        for (const auto& w : placed) {
            auto path = grid.FindTilesForWord(w);
            if (!path) throw std::logic_error("a found word has no path");
            NormalLevelDataBinary::WordData data{Utf::ToUtf8(w), {}};
            for (const auto& c : *path) data.letterCoords.push_back({static_cast<uint8_t>(c.x), static_cast<uint8_t>(c.y)});
            file.placedWords.push_back(std::move(data));
            placedPoints += Score(w.size());
        }
        int difficulty = level <= 3 ? 0 : Difficulty(level);
        // The share grows from 0.3 to 0.6 by level 300 and then stays. Level 150 asks for 0.45 of
        // the placed points, or 0.585 at difficulty 2.
        double share = 0.3 + 0.3 * std::min(1.0, level / 300.0);
        share *= difficulty == 1 ? 1.15 : difficulty == 2 ? 1.3 : 1.0;
        int cap = static_cast<int>(std::floor(placedPoints * kPointsMargin));
        int required = static_cast<int>(std::lround(placedPoints * share));
        // Two points more than the tutorial word scores, so before the clamp below that word alone
        // does not finish the level.
        if (level == 1) required = Score(lang.tutorialWord.size()) + 2;
        required = std::clamp(required, 1, std::min(cap, 511));
        if (required < 1 || cap < 1) continue;
        file.requiredPoints = required;
        file.levelDifficulty = difficulty;
        // Required points of 100 give 320 and 640. From 335 points on both values are held at
        // 1023, so the first is never above the second, as ValidateNormal demands.
        int p25 = std::min(1023, 20 + 3 * required);
        file.durationsForSegmentation = std::vector<int>{p25, std::min(1023, 2 * p25)};
        return file.Serialize();
    }
}

// Builds the board word by word and keeps a word only if every word so far still has exactly one
// path. Cells no word uses stay empty and are not written, so the file holds just the words'
// tiles.
std::vector<uint8_t> MakeDaily(const Language& lang, int level) {
    Rng rng{Seed(lang.rules->id, 1, level)};
    // The level's theme names it and gives every word it places.
    const DailyTheme& theme = ThemeOfDailyLevel(lang.themes, level);
    std::vector<std::u16string> candidates;
    for (const auto& w : theme.words)
        if (w.size() >= 3 && w.size() <= 8) candidates.push_back(w);
    // Fewer than five candidates could not give the five words a level needs, so this fails at
    // once instead of after every attempt.
    if (candidates.size() < 5) throw std::runtime_error("too few words of at most eight letters in the theme " + theme.title);
    for (int attempt = 0;; ++attempt) {
        if (attempt > 500) throw std::runtime_error("could not make daily level " + std::to_string(level));
        Board b{kDailyWidth, kDailyHeight, std::vector<char16_t>(kDailyWidth * kDailyHeight, 0)};
        std::vector<std::pair<std::u16string, std::vector<int>>> words;
        // Aims for six to eight words within 60 tries; an attempt that ends with five is still
        // accepted below.
        int target = 6 + rng.Below(3);
        for (int tries = 0; tries < 60 && static_cast<int>(words.size()) < target; ++tries) {
            const auto& w = candidates[rng.Below(static_cast<int>(candidates.size()))];
            if (std::any_of(words.begin(), words.end(), [&](const auto& e) { return e.first == w; })) continue;
            // The word goes onto a copy, so one that spoils the uniqueness is dropped with its
            // letters.
            Board trial = b;
            std::vector<int> cells;
            if (!PlaceWord(trial, w, rng, false, &cells)) continue;
            // Every word, old and new, must keep exactly one path.
            bool unique = CountPaths(trial, w, 2) == 1;
            // Earlier words are counted again because the new letters may give them a second path.
            for (const auto& e : words) unique = unique && CountPaths(trial, e.first, 2) == 1;
            if (!unique) continue;
            b = trial;
            words.emplace_back(w, cells);
        }
        if (words.size() < 5) continue;
        DailyLevelDataBinary file;
        file.version = 1;
        int points = 0;
        for (const auto& [w, cells] : words) {
            DailyLevelDataBinary::WordData data{Utf::ToUtf8(w), {}};
            for (int c : cells)
                data.tiles.push_back({b.cells[c], {static_cast<uint8_t>(c % kDailyWidth), static_cast<uint8_t>(c / kDailyWidth)}, false});
            file.words.push_back(std::move(data));
            points += Score(w.size());
        }
        // ValidateDaily expects exactly this capped sum, so the two must change together.
        file.requiredPoints = std::min(points, 511);
        file.category = theme.title;
        return file.Serialize();
    }
}

}  // namespace

// Returns 2 for wrong arguments and 1 when a language fails. Languages are done one after another,
// so packs written before a failure stay on disk.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: lexora_level_generator <data-dir> <lists-dir> [LANG...]\n";
        return 2;
    }
    fs::path data = argv[1];
    fs::path listDir = argv[2];
    std::vector<const LanguageRules*> langs;
    // Names are resolved before any work starts, so an unknown one stops the run with nothing
    // written.
    for (int i = 3; i < argc; ++i) {
        const LanguageRules* r = LanguageRules::Find(argv[i]);
        if (!r) {
            std::cerr << "unknown language " << argv[i] << "\n";
            return 2;
        }
        langs.push_back(r);
    }
    if (langs.empty())
        for (const auto& r : LanguageRules::All()) langs.push_back(&r);
    int normalCount = kNormalLevelCount;
    // Text that is not a number reads as 0 and is raised to 1, so level 1 is made in any case.
    if (const char* n = std::getenv("LEXORA_LEVEL_COUNT")) normalCount = std::max(1, std::atoi(n));
    try {
        for (const auto* rules : langs) {
            Language lang = Load(data, listDir, *rules);
            const int total = normalCount + kDailyLevelCount;
            // Slot 0 holds the tutorial word, then come the normal and the daily levels. With 9000
            // normal levels, job 9000 is the last of them and job 9001 becomes "_daily/1".
            std::vector<std::pair<std::string, std::vector<uint8_t>>> files(static_cast<size_t>(total) + 1);
            std::string word = Utf::ToUtf8(lang.tutorialWord) + "\n";
            files[0] = {kTutorialWordFile, {word.begin(), word.end()}};
            // Each job number goes to one thread, which writes only its own slot. The vector has
            // its full size beforehand, so slots do not move, and the thread count does not affect
            // a level's content.
            std::atomic<int> next{1};
            std::mutex errorLock;
            std::string error;
            auto work = [&] {
                try {
                    for (int job; (job = next++) <= total && error.empty();) {
                        auto& slot = files[static_cast<size_t>(job)];
                        if (job <= normalCount) slot = {std::to_string(job), MakeNormal(lang, job)};
                        else slot = {"_daily/" + std::to_string(job - normalCount), MakeDaily(lang, job - normalCount)};
                    }
                } catch (const std::exception& e) {
                    std::lock_guard lock(errorLock);
                    error = e.what();
                }
            };
            // hardware_concurrency may return 0 when the count is unknown; the lower bound still
            // gives one worker.
            unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
            if (const char* t = std::getenv("LEXORA_DATA_THREADS")) threads = static_cast<unsigned>(std::clamp(std::atoi(t), 1, 64));
            std::vector<std::thread> pool;
            for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
            // The workers refer to locals of this loop pass, so they must end before the error is
            // read and the files are moved away.
            for (auto& t : pool) t.join();
            // Thrown before the pack is written, so a failed level leaves no partly filled pack
            // for its language.
            if (!error.empty()) throw std::runtime_error(rules->id + ": " + error);
            fs::create_directories(data / "spgamedata");
            fs::path pack = data / "spgamedata" / (rules->id + ".pack");
            std::string packError;
            if (!Engine::ResourcePack::Write(pack, std::move(files), &packError)) throw std::runtime_error(rules->id + ": " + packError);
            std::cout << rules->id << ": " << normalCount << " levels, " << kDailyLevelCount << " daily levels, "
                      << fs::file_size(pack) << " bytes\n";
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
