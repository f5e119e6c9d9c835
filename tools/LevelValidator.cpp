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
#include "tools/LevelChecks.h"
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
using namespace LevelChecks;

namespace {
// The whole file; throws naming what is wrong with it.
std::vector<uint8_t> Read(const fs::path& file) {
    std::error_code ec;
    auto status = fs::status(file, ec);
    // Missing files, folders and unreadable files get their own messages here, because opening a
    // stream alone would not tell them apart.
    if (ec || !fs::exists(status)) throw std::runtime_error("no such file");
    if (fs::is_directory(status)) throw std::runtime_error("a directory, not a level file");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot be read");
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Reading through iterators stops silently on an I/O error as it does at the end of the file;
    // badbit is what separates a cut-off read from a complete one.
    if (in.bad()) throw std::runtime_error("cannot be read");
    if (bytes.empty()) throw std::runtime_error("empty");
    return bytes;
}

int Dump(const fs::path& file, bool daily) {
    try {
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
        // Tiles in rows above the played ones are left out, which also keeps the index inside
        // rows.
        for (const auto& t : level.tiles)
            if (t.coordinate.y < kNormalRows) rows[t.coordinate.y][t.coordinate.x] = t.letter;
        // Rows are printed from y = 3 down to 0, so y grows upwards on the screen and row 0 is the
        // bottom line.
        for (int y = kNormalRows - 1; y >= 0; --y) std::cout << Utf::ToUtf8(rows[y]) << "\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << file.string() << ": not a " << (daily ? "daily" : "normal") << " level file: " << e.what() << "\n";
        return 1;
    }
}

int Usage() {
    std::cerr << "usage: lexora_level_validator <data-dir> <lists-dir> [LANG...]\n"
                 "       lexora_level_validator --dump <file> [daily]\n";
    return 2;
}

int Validate(int argc, char** argv);
}  // namespace

int main(int argc, char** argv) {
    try {
        // Tested before the argument count, since "--dump file" would otherwise pass for a data
        // folder and a list folder.
        if (argc >= 2 && std::string(argv[1]) == "--dump") {
            if (argc == 3) return Dump(argv[2], false);
            if (argc == 4 && std::string(argv[3]) == "daily") return Dump(argv[2], true);
            return Usage();
        }
        if (argc < 3) return Usage();
        return Validate(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "lexora_level_validator: " << e.what() << "\n";
        return 1;
    }
}

namespace {
// Checks each language as one unit of work on a small thread pool. The arguments are resolved
// before a thread starts, so an unknown language returns 2 without any checking. The threads share
// just the two counters, the failure text and the read-only inputs.
int Validate(int argc, char** argv) {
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
    // Lets a smaller build be checked: with 50 the pack must hold 50 + 366 + 1 = 417 entries. Text
    // that is no number becomes 0 in atoi and is raised to 1.
    if (const char* n = std::getenv("LEXORA_LEVEL_COUNT")) normalCount = std::max(1, std::atoi(n));
    std::atomic<size_t> checked{0};
    std::atomic<size_t> next{0};
    std::mutex lock;
    std::string failure;
    auto validate = [&](const LanguageRules* rules) {
        // The path of what is being worked on; the catch block puts it in front of the message, so
        // it has to be set before each step that can fail.
        std::string current;
        try {
            current = (data / "streaming" / rules->id / "dawg_data.bin").string();
            auto graph = LoadGraph(current);
            // LoadGraph gives null for a file it cannot open, and the lambda below dereferences
            // the graph.
            Check(graph != nullptr, "no word graph");
            auto inDictionary = [&](const std::u16string& w) { return HasWord(*graph, w); };
            WordLists lists = WordLists::Load(listDir, *rules, inDictionary);
            current = (listDir / "themes" / (rules->id + ".txt")).string();
            const std::vector<DailyTheme> themes = WordLists::LoadThemes(listDir, *rules, lists, inDictionary);
            current = (data / "spgamedata" / (rules->id + ".pack")).string();
            std::string error;
            auto pack = Engine::ResourcePack::Open(current, &error);
            Check(pack != nullptr, error);
            // The total is compared exactly, so surplus entries are noticed too, which reading the
            // expected names alone would miss. The 1 is the tutorial word: 9000 + 366 + 1 = 9367.
            Check(pack->Entries().size() == static_cast<size_t>(normalCount + kDailyLevelCount + 1),
                  "holds " + std::to_string(pack->Entries().size()) + " entries");
            auto read = [&](const std::string& name) {
                // The message names the entry as a path below the language's folder, although the
                // bytes come out of the pack.
                current = (data / "spgamedata" / rules->id / name).string();
                auto bytes = pack->Read(name);
                Check(bytes.has_value(), "missing");
                return *bytes;
            };
            auto word = read(kTutorialWordFile);
            std::string tutorial(word.begin(), word.end());
            // The entry must end in a line feed, and exactly one is cut off; a second one or a
            // carriage return would stay in the word and make the comparison with the pinned word
            // fail.
            Check(!tutorial.empty() && tutorial.back() == '\n', "no line");
            tutorial.pop_back();
            std::u16string tutorialWord = Utf::ToUtf16(tutorial);
            CheckPlaceable(*graph, lists, tutorialWord, tutorial);
            Check(tutorialWord == lists.tutorialWord, "not the pinned tutorial word");
            // checked is raised after a level has passed and is shared by all threads, so the
            // final figure covers normal and daily levels of every language.
            for (int n = 1; n <= normalCount; ++n, ++checked)
                ValidateNormal(*graph, *rules, lists, read(std::to_string(n)), n, tutorialWord);
            for (int n = 1; n <= kDailyLevelCount; ++n, ++checked)
                ValidateDaily(*graph, *rules, lists, themes, read("_daily/" + std::to_string(n)), n);
        } catch (const std::exception& e) {
            // The first failure to get the lock is kept and later ones are dropped. It ends this
            // language alone; the other threads carry on, so which failure is reported can differ
            // between runs.
            std::lock_guard guard(lock);
            if (failure.empty()) failure = current + ": " + e.what();
        }
    };
    auto work = [&] {
        // The atomic increment hands each index to one thread, so no language is checked twice. A
        // thread that draws an index past the end leaves the loop, which makes surplus threads
        // harmless.
        for (size_t i; (i = next++) < langs.size();) validate(langs[i]);
    };
    std::vector<std::thread> pool;
    // hardware_concurrency may return 0 when the count is unknown; the lower bound still gives one
    // thread.
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    if (const char* t = std::getenv("LEXORA_DATA_THREADS")) threads = static_cast<unsigned>(std::clamp(std::atoi(t), 1, 64));
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
    // After the joins no thread can write failure any more, so it is read below without the lock.
    for (auto& t : pool) t.join();
    if (!failure.empty()) {
        std::cerr << failure << "\n";
        return 1;
    }
    std::cout << "levels valid: " << checked.load() << "\n";
    return 0;
}
}  // namespace
