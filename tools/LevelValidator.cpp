// Checks every level of the built packs against the generator's promises; exits non-zero on the first broken
// level. Placed words must be dictionary words, among the language's common words and not offensive.
//
//   lexora_level_validator <data-dir> <lists-dir> [LANG...]   validate data/spgamedata/<LANG>.pack
//   lexora_level_validator --dump <file> [daily]              print one level file
#include "game/gameplay/DailyLevelDataBinary.h"
#include "game/gameplay/LevelDataError.h"
#include "game/gameplay/NormalLevelDataBinary.h"
#include "game/gameplay/Utf.h"
#include "tools/LanguageRules.h"
#include "tools/LevelRules.h"
#include "tools/WordLists.h"

#include "engine/core/ResourcePack.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <thread>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>

namespace fs = std::filesystem;
using namespace LevelRules;

namespace {
std::vector<uint8_t> Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("missing");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Check(bool ok, const std::string& what) {
    if (!ok) throw std::runtime_error(what);
}

bool Adjacent(TileCoordinate a, TileCoordinate b) {
    try {
        LevelDataBinaryUtilities::CoordinateDifferenceToOffsetID(a, b);
        return true;
    } catch (const LevelDataError&) {
        return false;
    }
}

void CheckWordPath(const std::vector<TileCoordinate>& cells, std::string_view what) {
    std::set<std::pair<int, int>> seen;
    for (size_t i = 0; i < cells.size(); ++i) {
        Check(seen.insert({cells[i].x, cells[i].y}).second, std::string(what) + ": a cell is used twice");
        if (i > 0) Check(Adjacent(cells[i - 1], cells[i]), std::string(what) + ": cells are not neighbours");
    }
}

void CheckPlaceable(const DictionaryService::DawgGraph& g, const WordLists& lists, const std::u16string& word,
                    const std::string& text) {
    Check(word.size() >= 3, text + ": shorter than 3 letters");
    Check(HasWord(g, word), text + ": not in the dictionary");
    Check(lists.common.count(word) != 0, text + ": not a common word");
    Check(lists.offensive.count(word) == 0, text + ": an offensive word");
}

void ValidateNormal(const DictionaryService::DawgGraph& g, const LanguageRules& rules, const WordLists& lists,
                    const std::vector<uint8_t>& bytes, int level, const std::u16string& tutorialWord) {
    NormalLevelDataBinary file;
    file.Deserialize(bytes);
    Check(file.Serialize() == bytes, "does not write back to the same bytes");
    Check(file.version == 2, "version is not 2");
    Check(file.levelDifficulty >= 0 && file.levelDifficulty <= 2, "difficulty out of range");
    Check(file.durationsForSegmentation && file.durationsForSegmentation->size() == 2, "no durations");
    Check((*file.durationsForSegmentation)[0] <= (*file.durationsForSegmentation)[1], "p25 above p75");
    Check(file.tiles.size() == static_cast<size_t>(kNormalWidth * kNormalRows), "the board is not full");
    std::set<std::pair<int, int>> cells;
    for (const auto& t : file.tiles) {
        Check(t.coordinate.x < kNormalWidth && t.coordinate.y < kNormalRows, "a tile outside the played rows");
        Check(cells.insert({t.coordinate.x, t.coordinate.y}).second, "two tiles on one cell");
        Check(rules.InAlphabet(t.letter), "a letter outside the alphabet");
    }
    Check(!file.placedWords.empty() && file.placedWords.size() <= kMaxPlacedWords, "placed word count");
    int points = 0;
    std::set<std::string> distinct;
    for (const auto& w : file.placedWords) {
        std::u16string word = Utf::ToUtf16(w.word);
        CheckPlaceable(g, lists, word, w.word);
        Check(distinct.insert(w.word).second, w.word + ": placed twice");
        CheckWordPath(w.letterCoords, w.word);
        points += Score(word.size());
    }
    Check(file.requiredPoints >= 1, "no required points");
    Check(file.requiredPoints <= static_cast<int>(std::floor(points * kPointsMargin)), "required points not reachable with margin");
    if (level == 1) Check(Utf::ToUtf16(file.placedWords[0].word) == tutorialWord, "the first level does not hold the tutorial word");
}

void ValidateDaily(const DictionaryService::DawgGraph& g, const LanguageRules& rules, const WordLists& lists,
                   const std::vector<uint8_t>& bytes) {
    DailyLevelDataBinary file;
    file.Deserialize(bytes);
    Check(file.Serialize() == bytes, "does not write back to the same bytes");
    Check(file.version == 1, "version is not 1");
    Check(!file.words.empty(), "no words");
    Check(!file.category.empty() && Utf::ToUtf16(file.category).size() <= 31, "category");
    Board board{kDailyWidth, kDailyHeight, std::vector<char16_t>(kDailyWidth * kDailyHeight, 0)};
    int points = 0;
    for (const auto& w : file.words) {
        std::vector<TileCoordinate> cells;
        for (const auto& t : w.tiles) {
            int index = t.coordinate.x + kDailyWidth * t.coordinate.y;
            Check(board.cells[index] == 0, w.word + ": shares a cell with another word");
            Check(rules.InAlphabet(t.letter), "a letter outside the alphabet");
            board.cells[index] = t.letter;
            cells.push_back(t.coordinate);
        }
        CheckWordPath(cells, w.word);
        std::u16string word = Utf::ToUtf16(w.word);
        CheckPlaceable(g, lists, word, w.word);
        points += Score(word.size());
    }
    for (const auto& w : file.words) Check(CountPaths(board, Utf::ToUtf16(w.word), 2) == 1, w.word + ": more than one path");
    Check(file.requiredPoints == std::min(points, 511), "required points are not the words' points");
}

int Dump(const fs::path& file, bool daily) {
    auto bytes = Read(file);
    if (daily) {
        DailyLevelDataBinary level;
        level.Deserialize(bytes);
        std::cout << level.ToString() << "\n";
        return 0;
    }
    NormalLevelDataBinary level;
    level.Deserialize(bytes);
    std::cout << level.ToString() << "\nDifficulty: " << level.levelDifficulty << "\n";
    std::u16string rows[kNormalRows];
    for (auto& r : rows) r.assign(kNormalWidth, u'.');
    for (const auto& t : level.tiles)
        if (t.coordinate.y < kNormalRows) rows[t.coordinate.y][t.coordinate.x] = t.letter;
    for (int y = kNormalRows - 1; y >= 0; --y) std::cout << Utf::ToUtf8(rows[y]) << "\n";
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == "--dump") return Dump(argv[2], argc >= 4);
    if (argc < 3) {
        std::cerr << "usage: lexora_level_validator <data-dir> <lists-dir> [LANG...]\n";
        return 2;
    }
    fs::path data = argv[1];
    fs::path listDir = argv[2];
    std::vector<const LanguageRules*> langs;
    for (int i = 3; i < argc; ++i)
        if (const auto* r = LanguageRules::Find(argv[i])) langs.push_back(r);
        else {
            std::cerr << "unknown language " << argv[i] << "\n";
            return 2;
        }
    if (langs.empty())
        for (const auto& r : LanguageRules::All()) langs.push_back(&r);
    int normalCount = kNormalLevelCount;
    if (const char* n = std::getenv("LEXORA_LEVEL_COUNT")) normalCount = std::max(1, std::atoi(n));
    std::atomic<size_t> checked{0};
    std::atomic<size_t> next{0};
    std::mutex lock;
    std::string failure;
    auto validate = [&](const LanguageRules* rules) {
        std::string current;
        try {
            current = (data / "streaming" / rules->id / "dawg_data.bin").string();
            auto graph = LoadGraph(current);
            Check(graph != nullptr, "no word graph");
            WordLists lists = WordLists::Load(listDir, *rules);
            current = (data / "spgamedata" / (rules->id + ".pack")).string();
            std::string error;
            auto pack = Engine::ResourcePack::Open(current, &error);
            Check(pack != nullptr, error);
            Check(pack->Entries().size() == static_cast<size_t>(normalCount + kDailyLevelCount + 1),
                  "holds " + std::to_string(pack->Entries().size()) + " entries");
            auto read = [&](const std::string& name) {
                current = (data / "spgamedata" / rules->id / name).string();
                auto bytes = pack->Read(name);
                Check(bytes.has_value(), "missing");
                return *bytes;
            };
            auto word = read(kTutorialWordFile);
            std::string tutorial(word.begin(), word.end());
            Check(!tutorial.empty() && tutorial.back() == '\n', "no line");
            tutorial.pop_back();
            std::u16string tutorialWord = Utf::ToUtf16(tutorial);
            CheckPlaceable(*graph, lists, tutorialWord, tutorial);
            Check(tutorialWord == lists.tutorialWord, "not the pinned tutorial word");
            for (int n = 1; n <= normalCount; ++n, ++checked)
                ValidateNormal(*graph, *rules, lists, read(std::to_string(n)), n, tutorialWord);
            for (int n = 1; n <= kDailyLevelCount; ++n, ++checked)
                ValidateDaily(*graph, *rules, lists, read("_daily/" + std::to_string(n)));
        } catch (const std::exception& e) {
            std::lock_guard guard(lock);
            if (failure.empty()) failure = current + ": " + e.what();
        }
    };
    auto work = [&] {
        for (size_t i; (i = next++) < langs.size();) validate(langs[i]);
    };
    std::vector<std::thread> pool;
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    if (const char* t = std::getenv("LEXORA_DATA_THREADS")) threads = static_cast<unsigned>(std::clamp(std::atoi(t), 1, 64));
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
    for (auto& t : pool) t.join();
    if (!failure.empty()) {
        std::cerr << failure << "\n";
        return 1;
    }
    std::cout << "levels valid: " << checked.load() << "\n";
    return 0;
}
