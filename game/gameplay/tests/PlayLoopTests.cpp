// The level loop on fakes: level files in a temporary data folder, a fake remote configuration, the real
// bootstrap and project contexts, and the board controller in its own child context.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <fstream>
#include <string>
#include <vector>

#include "architecture/Context.h"
#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/core/PersistentData.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/tests/RemoteConfigTestSupport.h"
#include "engine/core/GamesService.h"
#include "framework/core/MainThreadDispatcher.h"
#include "game/achievements/LevelUpAchievementManager.h"
#include "game/achievements/LevelUpLeaderboardManager.h"
#include "game/gameplay/BoardInstaller.h"
#include "game/gameplay/DailyLevelDataBinary.h"
#include "game/daily/DailyPuzzleService.h"
#include "game/gameplay/DailyPuzzleGameBoardController.h"
#include "game/gameplay/DictionaryService.h"
#include "game/gameplay/GameDictionaryService.h"
#include "game/core/signals/GameSignals.h"
#include "game/gameplay/GameModeManager.h"
#include "game/gameplay/LevelLoopMapper.h"
#include "game/gameplay/LevelService.h"
#include "game/gameplay/LevelTracker.h"
#include "game/gameplay/NormalGameBoardController.h"
#include "game/gameplay/NormalLevelDataBinary.h"
#include "game/gameplay/PlayerSegmentationService.h"
#include "game/economy/PlayerInventory.h"
#include "game/gameplay/SavedLevel.h"
#include "game/gameplay/Utf.h"
#include "game/gameplay/board/BoardViewController.h"
#include "game/gameplay/tests/BoardControllerOnly.h"
#include "game/core/signals/GameStreams.h"
#include "game/composition/GameContextTemplates.h"
#include "game/composition/tests/ShellTestSupport.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "engine/core/TypeRegistry.h"

// Test installer: the gameplay scene's level tracker alone.
class TrackerOnly : public Quenor::Kelvar::MonoInstaller {
public:
    // ToSelf registers the tracker under its own type, the type by which Tracker() in
    // BoardLoopTest resolves it.
    void Install(Quenor::Kelvar::Context& context) override { context.Register<LevelTracker>().FromNew().ToSelf().NonLazy(); }
};
// Tracker() adds this installer to a game object as a component; the entry names the type and its
// base.
LEXORA_TYPE(TrackerOnly, "TrackerOnly") { t.Base<Quenor::Kelvar::MonoInstaller>(); }

namespace {

using Quenor::Kelvar::Callback;
using Quenor::Kelvar::Context;
namespace fs = std::filesystem;

// A normal file: C A T S up column 0 of the 5 x 6 grid, the words CAT and CATS.
std::vector<uint8_t> NormalFile(int requiredPoints, int difficulty = -1, const char* letters = "CATS") {
    NormalLevelDataBinary f;
    // Difficulty and durations exist in version 2 and not in version 0, so the sign of the
    // argument picks the version. Without a difficulty the level gets neither.
    f.version = difficulty >= 0 ? 2 : 0;
    f.requiredPoints = requiredPoints;
    if (difficulty >= 0) {
        f.levelDifficulty = difficulty;
        f.durationsForSegmentation = std::vector<int>{40, 90};
    }
    // Four characters are read from letters, so the text must have at least four. Row y of column
    // 0 gets letter y.
    for (uint8_t y = 0; y < 4; ++y) f.tiles.push_back({static_cast<char16_t>(letters[y]), {0, y}, false});
    // The word texts can stay empty: the file keeps the cells, and the reader spells CAT and CATS
    // from the tiles.
    f.placedWords.push_back({"", {{0, 0}, {0, 1}, {0, 2}}});
    f.placedWords.push_back({"", {{0, 0}, {0, 1}, {0, 2}, {0, 3}}});
    return f.Serialize();
}

// A daily file: SUN up column 0 and NUS up column 2, so SUN can be traced twice (down column 2).
std::vector<uint8_t> DailyFile() {
    DailyLevelDataBinary f;
    f.version = 1;
    f.category = "Sky";
    // Unlike a normal file, each word brings its own tiles. No cell may belong to two words, so
    // SUN and NUS have a column each.
    f.words.push_back({"SUN", {{u'S', {0, 0}, false}, {u'U', {0, 1}, false}, {u'N', {0, 2}, false}}});
    f.words.push_back({"NUS", {{u'N', {2, 0}, false}, {u'U', {2, 1}, false}, {u'S', {2, 2}, false}}});
    return f.Serialize();
}

std::vector<uint8_t> GraphBytes(std::initializer_list<const char*> list) {
    std::vector<std::u16string> words;
    for (const char* w : list) words.push_back(Utf::ToUtf16(w));
    DictionaryService::DawgBuilder builder;
    // The root returned by Build is what the serializer starts from, and it belongs to this
    // builder; both go in together.
    uint32_t root = builder.Build(words);
    DictionaryService::DawgSerializer serializer;
    return serializer.SerializeToBytes(builder, root, 1);
}

bool Holds(const std::vector<std::string>& words, const std::string& word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

class PlayLoopTest : public ShellTesting::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // The configuration values are cached statically, so those of an earlier test are dropped
        // before the fake backend is installed.
        RCService::Reset();
        fake = Quenor::Ostrel::Testing::InstallFetchedFake();
        // The process id and the test name keep test processes that run side by side out of each
        // other's folder. Leftovers of an earlier run with the same id are removed below.
        dir = fs::temp_directory_path() / ("lexora_playloop_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        Engine::Application::SetDataPath(dir.string());
        PersistentDataService::SetString("Language", "EN");
        // The board extension state is static as well; no value means that no level is loaded.
        LevelBoardExtendedService::OnLevelLoaded(std::nullopt);
    }
    void TearDown() override {
        // The data path is cleared before its folder is deleted, so nothing points into a folder
        // that is gone. The static state is reset here too, for fixtures that do not do so
        // themselves.
        Engine::Application::SetDataPath("");
        fs::remove_all(dir);
        Quenor::Ostrel::RemoteConfigManager::Reset();
        RCService::Reset();
        LevelBoardExtendedService::OnLevelLoaded(std::nullopt);
        ShellFixture::TearDown();
    }
    void Put(const std::string& path, const std::vector<uint8_t>& bytes) {
        fs::create_directories((dir / path).parent_path());
        // The file is truncated when opened and closed when the function returns, so a second Put
        // to the same path replaces the first and the content is complete for the next reader.
        std::ofstream out(dir / path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // A level service outside any context, on a mode manager of its own.
    LevelService& Service(GameMode mode = GameMode::Normal) {
        // Each call builds a new mode manager and a new service, so nothing loaded earlier carries
        // over. The manager is handed in by assignment, as no context injects it here; the
        // dictionary stays unset unless a test assigns one. Call this before Start, which uses the
        // service member.
        modes = std::make_shared<GameModeManager>();
        modes->Initialize();
        modes->SetGameMode(mode);
        service = std::make_shared<LevelService>();
        service->_gameModeManager = modes;
        return *service;
    }
    std::shared_ptr<LevelStartStream> Start(int level, GameMode mode = GameMode::Normal) {
        auto stream = std::make_shared<LevelStartStream>(level, mode);
        // The service fills the stream in directly. The stream is not played, so no follower sees
        // it and the test reads the outcome from its fields.
        service->CreateLevelModel(*stream);
        return stream;
    }
    // An English word graph of these bytes under the test's folder, not loaded yet.
    std::shared_ptr<DictionaryService> Graph(const std::vector<uint8_t>& bytes) {
        // The service looks for the graph in a folder named after the language, below the root it
        // is given; the language comes from the callback, here a constant EN.
        Put("graph/EN/dawg_data.bin", bytes);
        return std::make_shared<DictionaryService>([] { return std::string("EN"); }, dir / "graph");
    }
    static void Load(DictionaryService& dictionary) {
        dictionary.Initialize();
        // The file is read away from this call. WaitUntilRead blocks until the reading is done,
        // and the frame step after it lets the finished load take effect; both are needed before
        // the graph can be asked for a word.
        dictionary.CurrentLoad()->WaitUntilRead();
        Engine::FrameLoop::Instance().Step();
    }

    std::shared_ptr<Quenor::Ostrel::Testing::FakeRemoteConfigBackend> fake;
    fs::path dir;
    std::shared_ptr<GameModeManager> modes;
    std::shared_ptr<LevelService> service;
};

TEST_F(PlayLoopTest, FolderFallbacks) {
    struct Row {
        const char* name;
        GameMode mode;
        std::map<std::string, std::string> config;
        std::vector<std::string> files;
        bool found;
        int number;
        const char* suffix;
        bool skippable;
    };
    const std::string dda = "dynamic_difficulty_adjustment_parameters_v3", ab = "level_ab_test_key",
                      skip = "level_skippable_test_key", dailyAb = "daily_level_ab_test_key";
    // The rows fix the order of the folders. In normal mode an active segmentation test is tried
    // first, with _v2 when its configuration names no folder, then an A/B folder or else a
    // skippable one, then the plain folder. An active A/B test shuts out the skippable folder even
    // when its own file is missing. In daily mode the normal A/B key is ignored and the default is
    // _daily.
    const std::vector<Row> rows = {
        {"plain", GameMode::Normal, {}, {"EN/12"}, true, 12, "", false},
        {"segmentation folder first", GameMode::Normal, {{dda, R"({"isActive":true})"}, {ab, R"({"isActive":true,"suffix":"_b"})"}},
         {"EN/_v2/12", "EN/_b/12", "EN/12"}, true, 12, "_v2", false},
        {"segmentation miss falls back", GameMode::Normal, {{dda, R"({"isActive":true})"}}, {"EN/12"}, true, 12, "", false},
        {"A/B folder", GameMode::Normal, {{ab, R"({"isActive":true,"suffix":"_b"})"}}, {"EN/_b/12", "EN/12"}, true, 12, "_b", false},
        {"A/B miss takes the default", GameMode::Normal, {{ab, R"({"isActive":true,"suffix":"_b"})"}}, {"EN/12"}, true, 12, "", false},
        {"skippable", GameMode::Normal, {{skip, R"({"isActive":true,"suffix":"_s"})"}}, {"EN/_s/12", "EN/12"}, true, 12, "_s", true},
        {"A/B candidate beats skippable", GameMode::Normal,
         {{ab, R"({"isActive":true,"suffix":"_b"})"}, {skip, R"({"isActive":true,"suffix":"_s"})"}}, {"EN/_s/12", "EN/12"}, true, 12, "", false},
        {"refused suffix counts as no file", GameMode::Normal, {{ab, R"({"isActive":true,"suffix":"_b/../../x"})"}}, {"EN/12"}, true, 12, "", false},
        {"refused suffix of the segmentation", GameMode::Normal, {{dda, R"({"isActive":true,"levelFolderSuffix":"../EN"})"}}, {"EN/12"}, true, 12, "", false},
        {"nothing anywhere", GameMode::Normal, {}, {}, false, 12, "", false},
        {"daily folder", GameMode::DailyPuzzle, {{ab, R"({"isActive":true,"suffix":"_b"})"}}, {"EN/_daily/12", "EN/_b/12"}, true, 12, "_daily", false},
        {"daily A/B", GameMode::DailyPuzzle, {{dailyAb, R"({"isActive":true,"suffix":"_d2"})"}}, {"EN/_d2/12", "EN/_daily/12"}, true, 12, "_d2", false},
        {"daily A/B miss", GameMode::DailyPuzzle, {{dailyAb, R"({"isActive":true,"suffix":"_d2"})"}}, {"EN/_daily/12"}, true, 12, "_daily", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Files of the previous row would turn a miss into a hit, and cached settings would hide
        // the new configuration, so both go before the row is set up.
        fs::remove_all(dir / "spgamedata");
        RCService::Reset();
        fake->live = row.config;
        for (const auto& f : row.files)
            Put("spgamedata/" + f, row.mode == GameMode::DailyPuzzle ? DailyFile() : NormalFile(10));
        Service(row.mode);
        auto stream = Start(12, row.mode);
        EXPECT_EQ(stream->levelModel != nullptr, row.found);
        if (!row.found) {
            EXPECT_TRUE(EngineLogHas("[LevelService] Failed to load level file for level 12"));
            continue;
        }
        // The suffix is that of the folder the file came from, not of the folder tried first: a
        // fallback to the plain folder reports an empty one.
        EXPECT_EQ(service->levelData, (LevelService::LoadedLevelData{row.number, std::string(row.suffix), row.skippable}));
    }
    // The log gathers the messages of all rows, so these two can be looked up after the loop.
    EXPECT_TRUE(EngineLogHas("[LevelService] Segmentation test active but level 12 not found in _v2 folder, falling back to default!"));
    EXPECT_TRUE(EngineLogHas("[LevelService] Refused level path for language 'EN', folder '_b/../../x', level 12"));
}

TEST_F(PlayLoopTest, ARefusedLanguageFindsNoFileAndTheExtendedFolderGivesTheTallBoard) {
    // Both folders get the same bytes, so the difference in height below can only come from the
    // folder.
    Put("spgamedata/EN/12", NormalFile(10));
    Put("spgamedata/EN/_extended/12", NormalFile(10));
    Service();
    PersistentDataService::SetString("Language", "../EN");
    EXPECT_FALSE(Start(12)->levelModel);
    EXPECT_TRUE(EngineLogHas("Refused level path for language '../EN'"));

    PersistentDataService::SetString("Language", "EN");
    // The letters reach up to y = 3, and a level from the plain folder gets a board of height 4.
    EXPECT_EQ(Start(12)->levelModel->height, 4);
    fake->live["level_ab_test_key"] = R"({"isActive":true,"suffix":"_extended"})";
    // The A/B setting has to be read again: the starts above may have cached the configuration
    // without it.
    RCService::Reset();
    auto model = Start(12)->levelModel;
    EXPECT_EQ(model->width, 5);
    EXPECT_EQ(model->height, 6);
}

TEST_F(PlayLoopTest, RequiredPointsScaleWithHalvesToEven) {
    // 25 * 1.5 = 37.5 goes up to 38 and 27 * 1.5 = 40.5 goes down to 40: a half goes to the even
    // neighbour. Rounding halves up would give 41 for the second.
    EXPECT_EQ(LevelService::ScalePoints(25, 1.5f), 38);
    EXPECT_EQ(LevelService::ScalePoints(27, 1.5f), 40);
    EXPECT_EQ(LevelService::ScalePoints(10, 1.0f), 10);
    Put("spgamedata/EN/30", NormalFile(25));
    fake->live["level_required_point_multiplier_parameters"] = R"({"isActive":true,"multiplier":1.5,"minLevel":20})";
    Service();
    auto stream = Start(30);
    // Level 30 is past minLevel 20, so the 25 points of the file are scaled. The stream, the model
    // in play and the original model must agree on 38.
    EXPECT_EQ(stream->requiredPoints, 38);
    EXPECT_EQ(stream->originalLevelModel->requiredPoints, 38);  // the same model when the level starts fresh
    EXPECT_TRUE(stream->isLevelModelOriginal);
}

TEST_F(PlayLoopTest, DifficultyBadge) {
    fake->live["difficulty_badge_parameters"] = R"({"isActive":true,"hardFirstLevel":10})";
    // The files of 14, 19 and 20 are identical and carry no difficulty, so their different badges
    // follow from the level number. The file of 21 has difficulty 2 and decides for itself.
    Put("spgamedata/EN/14", NormalFile(10));
    Put("spgamedata/EN/19", NormalFile(10));
    Put("spgamedata/EN/20", NormalFile(10));
    Put("spgamedata/EN/21", NormalFile(10, 2));
    PersistentDataService::SetInt("CurrentLevel", 14);
    Service();
    EXPECT_EQ(service->GetNextLevelDifficulty(14), Difficulty::Hard);
    EXPECT_EQ(service->GetNextLevelDifficulty(19), Difficulty::VeryHard);
    EXPECT_EQ(service->GetNextLevelDifficulty(20), Difficulty::Normal);
    EXPECT_EQ(service->GetNextLevelDifficulty(21), Difficulty::VeryHard);
    EXPECT_EQ(service->GetNextLevelDifficulty(4), Difficulty::Normal);
    // Level 15 has no file: the answer is Normal together with a log line, not an exception.
    EXPECT_EQ(service->GetNextLevelDifficulty(15), Difficulty::Normal);
    EXPECT_TRUE(EngineLogHas("[LevelService] Failed to load level file for difficulty check, level 15"));
    auto model = Start(21)->levelModel;
    // The tag is the short form of the difficulty, and p joins the file's two durations, 40 and
    // 90.
    EXPECT_EQ(model->tag, "VH");
    EXPECT_EQ(model->p, "40-90");
}

TEST_F(PlayLoopTest, RestoreAndItsRejections) {
    Put("spgamedata/EN/7", NormalFile(10));
    PersistentDataService::SetInt("CurrentLevel", 7);
    Service();
    // Nothing is saved yet, so this start gives the untouched level; every row below alters a copy
    // of a save that fits it.
    auto fresh = Start(7)->levelModel;
    LevelModel good = *fresh;
    good.foundWords = {"CAT"};
    good.currentPoints = 1;
    good.savedAtCurrentLevel = 7;
    // The file sets no multiplier, so this 2 shows whose value wins after a restore: the check in
    // the loop expects 1, the file's.
    good.tilesModels[0].multiplier = 2;

    struct Row {
        const char* name;
        std::function<void(LevelModel&)> change;
        bool flag;
        bool restored;
        bool flagAfter;
    };
    // A save is taken when its flag is set and its level number, letters, height, tile count and
    // required points all match the file. A mismatch in one of them starts the level fresh and
    // clears the flag, so the same save is not tried again.
    const std::vector<Row> rows = {
        {"fits", [](LevelModel&) {}, true, true, true},
        {"flag false: ignored", [](LevelModel&) {}, false, false, false},
        {"another level", [](LevelModel& m) { m.savedAtCurrentLevel = 6; }, true, false, false},
        {"another letter", [](LevelModel& m) { m.tilesModels[1].letter = "E"; }, true, false, false},
        {"another board height", [](LevelModel& m) { m.height = 6; }, true, false, false},
        {"another tile count", [](LevelModel& m) { m.tilesModels.pop_back(); }, true, false, false},
        {"other required points", [](LevelModel& m) { m.requiredPoints = 11; }, true, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        LevelModel saved = good;
        row.change(saved);
        SavedLevel::Write(GameMode::Normal, saved);
        PersistentDataService::SetBool("IsLevelUnfinished", row.flag);
        auto stream = Start(7);
        EXPECT_EQ(!stream->isLevelModelOriginal, row.restored);
        EXPECT_EQ(stream->levelModel->foundWords.size(), row.restored ? 1u : 0u);
        EXPECT_EQ(PersistentDataService::GetBool("IsLevelUnfinished"), row.flagAfter);
        EXPECT_TRUE(SavedLevel::Read(GameMode::Normal)) << "the stored text stays until overwritten";
        if (row.restored) {
            EXPECT_EQ(stream->levelModel->tilesModels[0].multiplier, 1);
            EXPECT_EQ(stream->currentPoints, 1);
            // Even after a restore the original model is the level without progress; the found
            // word belongs to the model in play alone.
            EXPECT_EQ(stream->originalLevelModel->foundWords.size(), 0u);
        }
    }
    EXPECT_TRUE(EngineLogHas("[LevelLoop] Discarding unfinished blob: saved at level 6, currentLevel is 7"));

    // Broken saved text: read as nothing, the level starts fresh, the text stays.
    Quenor::Ostrel::PersistentData::Set<std::string>("LevelModel", "{\"width\":", "LevelModel");
    PersistentDataService::SetBool("IsLevelUnfinished", true);
    EXPECT_TRUE(Start(7)->isLevelModelOriginal);
    EXPECT_EQ(Quenor::Ostrel::PersistentData::Get<std::string>("LevelModel", std::string(), "LevelModel"), "{\"width\":");
}

// A save that fits the board comes back with only what its level allows: found words that can be
// traced on the board and are words (the length rule alone while no word graph is in), the file's
// placed words and the points they make; a save that cannot be an unfinished level is refused.
TEST_F(PlayLoopTest, ARestoredLevelKeepsOnlyTheProgressItsLevelAllows) {
    Put("spgamedata/EN/7", NormalFile(10));
    Put("spgamedata/EN/8", NormalFile(4));
    Put("spgamedata/EN/_daily/1", DailyFile());
    auto dictionary = Graph(GraphBytes({"CAT", "CATS", "STAC"}));
    Load(*dictionary);
    // The word list mixes the cases: CAT twice, ZZZZZ not on the board, TAC on the board but not
    // in the graph, STAC valid and traced downwards. Points and hint amount are below zero, and
    // ZZZ is no placed word of the file.
    const auto crafted = [](LevelModel& m) {
        m.foundWords = {"CAT", "ZZZZZ", "TAC", "CAT", "STAC"};
        m.currentPoints = -100000;
        m.placedWords.push_back("ZZZ");
        m.hintBoughtAmount = -3;
    };
    // In a daily puzzle the tiles of a found word leave the board, so a believable save lacks
    // column 0 once SUN is found and column 2 once NUS is. With keepFoundTiles the save
    // contradicts itself.
    const auto dailyLeft = [](LevelModel& m, std::vector<std::string> found, bool keepFoundTiles) {
        m.foundWords = std::move(found);
        if (!keepFoundTiles)
            std::erase_if(m.tilesModels, [&](const HexagonTileModel& t) {
                return (t.x == 0 && Holds(m.foundWords, "SUN")) || (t.x == 2 && Holds(m.foundWords, "NUS"));
            });
    };
    struct Row {
        const char* name;
        GameMode mode;
        int level;
        bool withGraph;
        std::function<void(LevelModel&)> change;
        bool restored;
        std::vector<std::string> found;
        int points;
    };
    // A normal save is filtered and its points are counted again: CAT 1 + STAC 3 = 4, and without
    // the graph TAC adds 1 more, which makes 5. A daily save is not filtered but refused as a
    // whole when a word is not the puzzle's, when no word is left to find or when the tiles do not
    // match the found words.
    const std::vector<Row> rows = {
        {"made-up words, repeats and points", GameMode::Normal, 7, true, crafted, true, {"CAT", "STAC"}, 4},
        {"before the word graph is in", GameMode::Normal, 7, false, crafted, true, {"CAT", "TAC", "STAC"}, 5},
        {"points that already won", GameMode::Normal, 8, true,
         [](LevelModel& m) {
             m.foundWords = {"CAT", "CATS"};
             m.currentPoints = 4;
         },
         false, {}, 0},
        {"daily: one word found", GameMode::DailyPuzzle, 1, true, [&](LevelModel& m) { dailyLeft(m, {"SUN"}, false); }, true, {"SUN"}, 0},
        {"daily: a word not the puzzle's", GameMode::DailyPuzzle, 1, true, [&](LevelModel& m) { dailyLeft(m, {"SUN", "ZZZ"}, false); },
         false, {}, 0},
        {"daily: every word found", GameMode::DailyPuzzle, 1, true, [&](LevelModel& m) { dailyLeft(m, {"SUN", "NUS"}, false); }, false,
         {}, 0},
        {"daily: tiles that do not add up", GameMode::DailyPuzzle, 1, true, [&](LevelModel& m) { dailyLeft(m, {"SUN"}, true); }, false,
         {}, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Service(row.mode);
        // No dictionary stands for the time before the graph has loaded. The words must still be
        // traceable then, which is why ZZZZZ is dropped in that row too.
        service->_dictionaryService = row.withGraph ? dictionary : nullptr;
        PersistentDataService::SetInt("CurrentLevel", row.level);
        const char* flag = row.mode == GameMode::DailyPuzzle ? "IsDailyLevelUnfinished" : "IsLevelUnfinished";
        // The flag is cleared first, so that this start ignores the save of the previous row and
        // returns a fresh level to alter. It is set again after the altered save has been written.
        PersistentDataService::SetBool(flag, false);
        LevelModel saved = *Start(row.level, row.mode)->levelModel;
        saved.savedAtCurrentLevel = row.level;
        row.change(saved);
        SavedLevel::Write(row.mode, saved);
        PersistentDataService::SetBool(flag, true);
        auto stream = Start(row.level, row.mode);
        EXPECT_EQ(!stream->isLevelModelOriginal, row.restored);
        // A refused save loses its flag and a restored one keeps it, so both outcomes are checked
        // against the same field.
        EXPECT_EQ(PersistentDataService::GetBool(flag), row.restored);
        if (!row.restored) continue;
        EXPECT_EQ(stream->levelModel->foundWords, row.found);
        EXPECT_EQ(stream->levelModel->currentPoints, row.points);
        EXPECT_EQ(stream->currentPoints, row.points);
        EXPECT_EQ(stream->levelModel->placedWords, stream->originalLevelModel->placedWords) << "only the file's placed words";
        EXPECT_GE(stream->levelModel->hintBoughtAmount, 0);
    }
    // The points are counted from the words, CAT 1 + CATS 3 = 4. That already meets level 8's
    // requirement, and a won level is not an unfinished one.
    EXPECT_TRUE(EngineLogHas("[LevelService] Saved level not restored: 4 points already reach the 4 required"));
}

// The board saves the required points it plays, after the multiplier: a save is compared with the
// same and restored as it was, never scaled a second time.
TEST_F(PlayLoopTest, TheRequiredPointsMultiplierIsComparedLikeWithLikeAndAppliedOnce) {
    Put("spgamedata/EN/30", NormalFile(25));
    fake->live["level_required_point_multiplier_parameters"] = R"({"isActive":true,"multiplier":1.5,"minLevel":20})";
    PersistentDataService::SetInt("CurrentLevel", 30);
    Service();
    LevelModel saved = *Start(30)->levelModel;
    ASSERT_EQ(saved.requiredPoints, 38);
    saved.savedAtCurrentLevel = 30;
    saved.foundWords = {"CAT"};
    saved.currentPoints = 1;
    // 38 is the scaled requirement and matches; 25 is the file's raw number and must not. A second
    // scaling of the restored value would give 57 instead of the 38 expected below.
    for (auto [required, restored] : {std::pair{38, true}, std::pair{25, false}}) {
        SCOPED_TRACE(required);
        saved.requiredPoints = required;
        SavedLevel::Write(GameMode::Normal, saved);
        PersistentDataService::SetBool("IsLevelUnfinished", true);
        auto stream = Start(30);
        EXPECT_EQ(!stream->isLevelModelOriginal, restored);
        EXPECT_EQ(stream->requiredPoints, 38);
        EXPECT_EQ(stream->levelModel->requiredPoints, 38);
        EXPECT_EQ(stream->currentPoints, restored ? 1 : 0);
    }
}

// A level file that is missing or does not read gives way to the next readable level; the level asked
// stays the one the stream names.
TEST_F(PlayLoopTest, AnUnreadableLevelFileGivesWayToTheNextReadableLevel) {
    struct Row {
        const char* name;
        GameMode mode;
        std::map<std::string, std::vector<uint8_t>> files;
        int played;   // 0: none
        const char* log;
    };
    DailyLevelDataBinary shared;
    shared.version = 1;
    shared.category = "Sky";
    shared.words.push_back({"SUN", {{u'S', {0, 0}, false}, {u'U', {0, 1}, false}, {u'N', {0, 2}, false}}});
    shared.words.push_back({"NUT", {{u'N', {0, 2}, false}, {u'U', {1, 2}, false}, {u'T', {2, 2}, false}}});
    // The search moves upwards one level at a time from the level asked for and stops at 21, so
    // level 40 in the last row is out of its reach. A daily file whose words share cell (0, 2)
    // reads without error but still counts as unplayable.
    const std::vector<Row> rows = {
        {"garbage", GameMode::Normal, {{"EN/12", {0xFF, 0x13, 0x07}}, {"EN/13", NormalFile(10)}}, 13,
         "[LevelService] Level file for level 12 does not read"},
        {"missing", GameMode::Normal, {{"EN/14", NormalFile(10)}}, 14, "[LevelService] Level 12 cannot be played: playing level 14"},
        {"daily with a shared cell", GameMode::DailyPuzzle, {{"EN/_daily/12", shared.Serialize()}, {"EN/_daily/13", DailyFile()}}, 13,
         "used by two words"},
        {"nothing readable near", GameMode::Normal, {{"EN/12", {0xFF}}, {"EN/40", NormalFile(10)}}, 0,
         "[LevelService] Failed to load level file for level 21"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(dir / "spgamedata");
        // The messages of the earlier rows are dropped, since a row with the same text would
        // otherwise satisfy the check.
        engineLog.clear();
        for (const auto& [path, bytes] : row.files) Put("spgamedata/" + path, bytes);
        Service(row.mode);
        auto stream = Start(12, row.mode);
        EXPECT_TRUE(EngineLogHas(row.log));
        if (!row.played) {
            EXPECT_FALSE(stream->levelModel);
            continue;
        }
        ASSERT_TRUE(stream->levelModel);
        // Two numbers are kept apart: levelData names the file that was read, the stream the level
        // the player is on. Progress continues from 12 even though 13 is on the board.
        EXPECT_EQ(service->levelData.LevelNumber, row.played);
        EXPECT_EQ(stream->levelNumber, 12);
        EXPECT_FALSE(stream->levelModel->tilesModels.empty());
        if (row.mode == GameMode::DailyPuzzle) {
            EXPECT_EQ(stream->levelModel->levelId, row.played);
        }
    }
}

TEST_F(PlayLoopTest, SavedFormReadsBackTheSameModel) {
    LevelModel m;
    m.width = 5;
    m.height = 4;
    // The fields get values of many kinds, among them a letter outside ASCII, a multiplier, enums
    // and lists, so that one lost or mixed up on the way through JSON shows in the comparison of
    // the whole models.
    m.tilesModels = {{"Ş", 0, 0, true, 2}, {"A", 1, 0, false, 1}};
    m.difficulty = Difficulty::VeryHard;
    m.requiredPoints = 38;
    m.placedWords = {"ŞA"};
    m.tag = "VH";
    m.p = "40-90";
    m.totalWords = m.placedWords;
    m.foundWords = {"ŞA"};
    m.hintUsageCount = 2;
    m.lastHintedWord = "AB";
    m.rewardedHintWasUsed = true;
    m.rewardedHintVariant = RewardedHintVariant::RevealLetters;
    auto back = SavedLevel::FromJson(SavedLevel::ToJson(m));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, m);
    // Text that is no complete JSON object is refused, and so is an enum number without a value,
    // such as difficulty 7 or variant -1; it is not clamped.
    for (const char* text : {"", "{", "[]", R"({"difficulty":7})", R"({"rewardedHintVariant":-1})"})
        EXPECT_FALSE(SavedLevel::FromJson(text)) << "[" << text << "]";
}

// The board context of the gameplay scene, under the project context.
class BoardLoopTest : public PlayLoopTest {
protected:
    void SetUp() override {
        PlayLoopTest::SetUp();
        Follow();
    }
    // The shell's contexts with the test's followers of the submitted words and the level end.
    void Follow() {
        project = Project();
        // The daily puzzle plays the calendar's first day: puzzle 1.
        auto calendar = project->Resolve<DailyPuzzleService>();
        Engine::DateTime first = calendar->GetCurrentDate();
        // The search walks back day by day from the current date, at most 366 days, until the
        // calendar answers with puzzle 1. The ASSERT below catches a search that ended without
        // finding it.
        for (int back = 0; back < 366 && calendar->GetDailyPuzzleLevel(first) != 1; ++back) first = first.AddDays(-1);
        calendar->SetSelectedPuzzleDate(first);
        ASSERT_EQ(calendar->GetCurrentOrSelectedPuzzleLevel(), 1);
        bootstrap = Bootstrap();
        bootstrap->FollowStream<WordSubmitStream>(Callback<WordSubmitStream&>([this](WordSubmitStream& s) {
                                                      // An entry is the number of the submit type followed
                                                      // by the word, so the tests can compare a whole game
                                                      // as a list: 0 for a correct word, 1 for one already
                                                      // found, 2 for a rejected one.
                                                      submits.push_back(std::to_string(static_cast<int>(s.WordSubmitType)) + s.word +
                                                                        (s.isLevelWon ? " won" : ""));
                                                      // The save is read back while the submit is still
                                                      // running, so the entry shows what had been stored
                                                      // for this very word. Refused words add an entry
                                                      // too, which keeps saved and submits at equal
                                                      // length.
                                                      saved.push_back(SavedLevel::Read(s.gameMode));
                                                      s.End();
                                                  }),
                                                  nullptr, 1);
        bootstrap->FollowStream<LevelEndStream>(Callback<LevelEndStream&>([this](LevelEndStream& s) {
                                                    // The finished model is kept here because the tests
                                                    // look at it after the level has ended.
                                                    finished = s.finishedLevel;
                                                    s.End();
                                                }),
                                                nullptr, 5);
    }
    template <class T> std::shared_ptr<T> Board(GameMode mode) {
        PersistentDataService::SetInt("GameMode", mode == GameMode::DailyPuzzle ? 1 : 0);
        // The mode is set before the context is built, since the controller that the context
        // resolves depends on it. The stored GameMode is set to the same mode.
        bootstrap->Resolve<IGameModeManager>()->SetGameMode(mode);
        auto* context = Engine::GameObject::Create("Board")->AddComponent<Context>();
        context->AddInstaller(Quenor::Kelvar::ClassTypeReference::Of<BoardInstaller>());
        context->AddMonoInstaller(context->GameObject()->AddComponent<BoardControllerOnly>());
        // With the project registered, the board context can reach the services that the project
        // holds, and the test sees the same instances.
        context->Register(project);
        children.push_back(context->GameObject());
        // The cast gives null when the controller built for the mode is not a T, so the tests
        // check the result before they use it.
        return std::dynamic_pointer_cast<T>(context->Resolve<IBoardController>());
    }
    // The level started as the game flow starts it; with no drawn board here, the cues its appearance
    // gives (the tiles risen, the restored hint filled in) follow at once.
    void StartLevel(BaseBoardController& board, int level, GameMode mode) {
        // The stream is played on the bootstrap context, where the game flow prepares the level
        // before the board gets its model. The two calls after it need that model in place.
        bootstrap->PlayStream(std::make_shared<LevelStartStream>(level, mode), nullptr);
        board.OnLoadTilesAppeared();
        board.OnLoadHintDone();
    }
    // The gameplay scene's level tracker in a child context of the project, its events kept in `sent`.
    std::shared_ptr<LevelTracker> Tracker() {
        auto* context = Engine::GameObject::Create("Tracker")->AddComponent<Context>();
        context->AddMonoInstaller(context->GameObject()->AddComponent<TrackerOnly>());
        context->Register(project);
        children.push_back(context->GameObject());
        auto tracker = context->Resolve<LevelTracker>();
        // The sink replaces the way out of the tracker. Create the tracker before StartLevel, or
        // its start event is missing from the list.
        tracker->sink = [this](const LevelTracker::SentEvent& e) { sent.push_back(e); };
        return tracker;
    }
    // Takes the board and tracker contexts down.
    void DropChildren() {
        for (auto* go : children) Engine::DestroyImmediate(go);
        // The list is emptied so that a later call does not destroy the same objects again.
        children.clear();
    }
    // A new run over the stored data: every context and cache gone, the stored values read again.
    void Restart() {
        // The order matters: the stored values are written out before the memory copy is dropped,
        // and the child contexts go before the shell they hang on. Follow() then fetches the new
        // contexts, because project and bootstrap still point to the old ones. The fake backend
        // and its live values stay, so the next run sees the same configuration.
        Quenor::Ostrel::PersistentData::SaveAll();
        DropChildren();
        ResetShell();
        Quenor::Ostrel::PersistentData::Reset();
        RCService::Reset();
        GameContextTemplates::Register();
        Follow();
    }
    void Trace(IBoardController& board, const std::vector<std::pair<int, int>>& cells) {
        auto* base = dynamic_cast<BaseBoardController*>(&board);
        // TileAt gives null for a cell whose tile has left the board, so trace cells that still
        // hold one. The clicks go in the order of the list, which makes the direction of the trace
        // part of the word.
        for (auto [x, y] : cells) board.OnHexTileClicked(base->TileAt(x, y));
        board.SubmitWord();
    }

    Context* project = nullptr;
    Context* bootstrap = nullptr;
    std::vector<Engine::GameObject*> children;
    std::vector<LevelTracker::SentEvent> sent;
    std::vector<std::string> submits;
    std::vector<std::shared_ptr<LevelModel>> saved;
    std::shared_ptr<LevelModel> finished;
};

TEST_F(BoardLoopTest, ANormalLevelIsWonByPointsAndSavedAfterEachWord) {
    Put("spgamedata/EN/5", NormalFile(4));
    PersistentDataService::SetInt("CurrentLevel", 5);
    auto board = Board<NormalGameBoardController>(GameMode::Normal);
    ASSERT_TRUE(board);
    auto dictionary = Graph(GraphBytes({"CAT", "CATS"}));
    // The test's own graph takes the place of the injected dictionary, and does so before the
    // level starts.
    board->dictionaryService = dictionary;
    dictionary->Initialize();
    StartLevel(*board, 5, GameMode::Normal);
    ASSERT_TRUE(board->LiveLevelModel());
    EXPECT_EQ(board->FilledTiles().size(), 4u);
    EXPECT_FALSE(board->IsBoardInteractable()) << "closed while the word graph loads";
    Trace(*board, {{0, 0}, {0, 1}, {0, 2}});
    // The clicks on a closed board must leave nothing behind: neither a submit now nor selected
    // tiles that would join the next word.
    EXPECT_TRUE(submits.empty());

    dictionary->CurrentLoad()->WaitUntilRead();
    Engine::FrameLoop::Instance().Step();
    ASSERT_TRUE(board->IsBoardInteractable());

    Trace(*board, {{0, 0}, {0, 1}, {0, 2}});                  // CAT: 1 point
    Trace(*board, {{0, 2}, {0, 1}, {0, 0}});                  // TAC: not a word
    Trace(*board, {{0, 0}, {0, 1}, {0, 2}});                  // CAT again
    EXPECT_EQ(board->Score(), 1);
    Trace(*board, {{0, 0}, {0, 1}, {0, 2}, {0, 3}});          // CATS: 3 points, 4 needed
    // The second CAT is reported as a repeat and gives no points. 1 + 3 = 4 meets the requirement,
    // and the win arrives with CATS itself, not in a later step.
    EXPECT_EQ(submits, (std::vector<std::string>{"0CAT", "2TAC", "1CAT", "0CATS won"}));
    ASSERT_EQ(saved.size(), 4u);
    ASSERT_TRUE(saved[0]);
    EXPECT_EQ(saved[0]->foundWords, (std::vector<std::string>{"CAT"}));
    EXPECT_EQ(saved[0]->currentPoints, 1);
    EXPECT_EQ(saved[0]->savedAtCurrentLevel, 5);
    // The winning word is saved as well before the level end clears the flag.
    EXPECT_EQ(saved[3]->foundWords, (std::vector<std::string>{"CAT", "CATS"}));
    EXPECT_FLOAT_EQ(board->GetCompletionPercent(), 1.0f);
    EXPECT_FALSE(board->IsBoardInteractable());
    // The game flow ended the level: the board handed over the finished model, the flag is cleared.
    ASSERT_TRUE(finished);
    EXPECT_EQ(finished->currentPoints, 4);
    // The win moves the player from level 5 to 6.
    EXPECT_EQ(PersistentDataService::GetInt("CurrentLevel"), 6);
    EXPECT_FALSE(PersistentDataService::GetBool("IsLevelUnfinished"));
}

TEST_F(BoardLoopTest, ACorrectWordReportsTheWordTiersAndTheSevenPlusScoreToTheGamesService) {
    fake->live["level_up_parameter"] = R"({"isActive":true})";
    fs::create_directories(dir / "achievements");
    // The ids come from the source tree's data file and must be in the data folder before Restart,
    // because the services look for them while they start.
    fs::copy_file(fs::path(LEXORA_SOURCE_DIR) / "data" / PlayGamesIds::Path, dir / PlayGamesIds::Path);
    Restart();   // the services read the switch and the build's ids at their start
    Quenor::Ostrel::MainThreadDispatcher::Init();
    // Sign-in needs several frames to complete; a report made earlier would find nobody signed in.
    for (int i = 0; i < 4; ++i) Engine::FrameLoop::Instance().Step();   // signed in
    Put("spgamedata/EN/5", NormalFile(4));
    PersistentDataService::SetInt("CurrentLevel", 5);
    auto board = Board<NormalGameBoardController>(GameMode::Normal);
    ASSERT_TRUE(board);
    auto dictionary = Graph(GraphBytes({"CAT", "CATS"}));
    board->dictionaryService = dictionary;
    dictionary->Initialize();
    StartLevel(*board, 5, GameMode::Normal);
    dictionary->CurrentLoad()->WaitUntilRead();
    Engine::FrameLoop::Instance().Step();
    Trace(*board, {{0, 2}, {0, 1}, {0, 0}});   // TAC: not a word, nothing is sent
    // The frames give a report time to arrive. Without them the empty list below would prove
    // nothing about the rejected word.
    for (int i = 0; i < 4; ++i) Engine::FrameLoop::Instance().Step();
    EXPECT_TRUE(Engine::GamesServices::DesktopGamesService::StoredAchievements().empty());
    Trace(*board, {{0, 0}, {0, 1}, {0, 2}});   // CAT
    for (int i = 0; i < 4; ++i) Engine::FrameLoop::Instance().Step();
    const auto records = Engine::GamesServices::DesktopGamesService::StoredAchievements();
    EXPECT_EQ(records.size(), 19u);   // the word and long-word categories
    // CAT is far shorter than seven letters, so this expects an entry on that leaderboard after a
    // short correct word too.
    EXPECT_TRUE(Engine::GamesServices::DesktopGamesService::BestScore(LevelUpLeaderboardManager::SEVEN_PLUS_WORDS_LEADERBOARD_ID()));
}

TEST_F(BoardLoopTest, AWinInAverageTimePlacesThePlayerByTheCoinsAndHintsTheyHold) {
    // Thresholds 60 / 180 s for English normal levels, wealth limits 100 and 1000, a hint worth 50.
    fake->live["dynamic_difficulty_adjustment_parameters_v3"] =
        R"({"isActive":true,"levelFolderSuffix":"","evaluationMinLevel":0,)"
        R"("firstXLevelActions":{"x":50,"expert":1,"avgWealthy":1,"avg":1,"avgPoor":1,"struggler":1},)"
        R"("restActions":{"expert":1,"avgWealthy":1,"avg":1,"avgPoor":1,"struggler":1},)"
        R"("wealthTiers":{"mid":{"min":100},"wealthy":{"min":1000}},"complexConfigParameters":{"isActive":false},)"
        R"("simpleConfigParameters":{"isActive":true,"thresholds":{"EN":{"normal":{"expertDuration":60,"strugglerDuration":180}}}}})";
    fake->live["hint_coin_parity_v3"] = R"({"values":[50,75]})";
    fs::create_directories(dir / "graph" / "EN");
    {
        auto bytes = GraphBytes({"CAT", "CATS"});
        std::ofstream out(dir / "graph" / "EN" / "dawg_data.bin", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    struct Case {
        int coins, hints;
        PlayerSegment expected;
    };
    // Wealth is coins plus 50 for each hint: 50 + 50 = 100 just reaches the middle tier and 1000
    // the wealthy one, so the limits belong to the upper tier. 940 + 50 = 990 falls just short of
    // it.
    const Case cases[] = {{0, 0, PlayerSegment::AvgPoor}, {50, 1, PlayerSegment::Avg}, {1000, 0, PlayerSegment::AvgWealthy}, {940, 1, PlayerSegment::Avg}};
    auto inventory = project->Resolve<PlayerInventory>();
    auto segmentation = project->Resolve<PlayerSegmentationService>();
    segmentation->Start();   // the configuration is read when a run starts: this one's
    int level = 5;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + " coins, " + std::to_string(c.hints) + " hints");
        // AddCurrency takes a difference, so the amount held now is subtracted; the result may be
        // negative when the previous case left more.
        inventory->AddCurrency<Coin>(c.coins - inventory->GetCurrency<Coin>(), "test", false);
        inventory->AddCurrency<Hint>(c.hints - inventory->GetCurrency<Hint>(), "test", false);
        // CATS is worth 3 points, exactly the requirement, so one trace ends the level. Difficulty
        // 0 selects the "normal" thresholds in the configuration.
        Put("spgamedata/EN/" + std::to_string(level), NormalFile(3, 0));   // CATS alone wins
        PersistentDataService::SetInt("CurrentLevel", level);
        auto board = Board<NormalGameBoardController>(GameMode::Normal);
        ASSERT_TRUE(board);
        auto dictionary = std::make_shared<DictionaryService>([] { return std::string("EN"); }, dir / "graph");
        board->dictionaryService = dictionary;
        dictionary->Initialize();
        dictionary->CurrentLoad()->WaitUntilRead();
        StartLevel(*board, level, GameMode::Normal);
        Engine::FrameLoop::Instance().Step();
        // 100 seconds lie between the limits of 60 and 180, so the time is average in every case
        // and wealth alone decides the segment.
        clock->Tick(100);
        Trace(*board, {{0, 0}, {0, 1}, {0, 2}, {0, 3}});   // CATS wins
        ASSERT_EQ(PersistentDataService::GetInt("CurrentLevel"), level + 1);
        EXPECT_EQ(segmentation->GetCurrentSegment(), c.expected);
        // The win has moved the player on, so the next case plays the next level with a file of
        // its own.
        ++level;
    }
}

// Without a word graph (refused) the level is still played: the board takes a finger and rejects the
// words, instead of waiting for a graph that never comes.
TEST_F(BoardLoopTest, ARefusedWordGraphLeavesTheBoardPlayableWithItsWordsRejected) {
    Put("spgamedata/EN/5", NormalFile(4));
    PersistentDataService::SetInt("CurrentLevel", 5);
    auto board = Board<NormalGameBoardController>(GameMode::Normal);
    ASSERT_TRUE(board);
    auto dictionary = Graph({1, 0, 0, 0, 0, 0, 0, 0});   // no nodes
    board->dictionaryService = dictionary;
    Load(*dictionary);
    EXPECT_TRUE(EngineLogHas("Failed to load DAWG."));
    StartLevel(*board, 5, GameMode::Normal);
    // Open for play does not mean that the graph is usable, only that its load is over, here with
    // a failure.
    ASSERT_TRUE(board->IsBoardInteractable());
    Trace(*board, {{0, 0}, {0, 1}, {0, 2}});
    // CAT is one of the file's placed words, but without a graph it is rejected like any other:
    // type 2 and no points.
    EXPECT_EQ(submits, (std::vector<std::string>{"2CAT"}));
    EXPECT_EQ(board->Score(), 0);
}

// Each save writes what describes the level in play, also over the stored object of another level.
TEST_F(BoardLoopTest, ASaveKeepsTheLevelsTagPointsKeyIdAndCategory) {
    Put("spgamedata/EN/5", NormalFile(10, 2));
    // Each field differs from what level 5 should save, so a value left over from this object
    // shows below. Level id 0 and no category are the values of a normal level.
    LevelModel other;
    other.tag = "N";
    other.p = "1-2";
    other.levelId = 9;
    other.category = "Old";
    SavedLevel::Write(GameMode::Normal, other);
    PersistentDataService::SetInt("CurrentLevel", 5);
    auto board = Board<NormalGameBoardController>(GameMode::Normal);
    auto dictionary = Graph(GraphBytes({"CAT", "CATS"}));
    board->dictionaryService = dictionary;
    Load(*dictionary);
    StartLevel(*board, 5, GameMode::Normal);
    Trace(*board, {{0, 0}, {0, 1}, {0, 2}});
    ASSERT_EQ(saved.size(), 1u);
    ASSERT_TRUE(saved[0]);
    EXPECT_EQ(saved[0]->tag, "VH");
    EXPECT_EQ(saved[0]->p, "40-90");
    EXPECT_EQ(saved[0]->levelId, 0);
    EXPECT_EQ(saved[0]->category, std::nullopt);
    // The service is built outside the contexts and has no dictionary. The restore works from the
    // stored data alone, which shows that tag and durations were really written.
    Service();
    auto restored = Start(5);
    ASSERT_FALSE(restored->isLevelModelOriginal);
    EXPECT_EQ(restored->levelModel->tag, "VH");
    EXPECT_EQ(restored->levelModel->p, "40-90");
}

// Save, restart, restore with the required-points multiplier on: the level comes back with its word
// and the board plays the same required points.
TEST_F(BoardLoopTest, AnUnfinishedLevelComesBackAfterARestartWithTheRequiredPointsMultiplierOn) {
    Put("spgamedata/EN/30", NormalFile(25));
    fake->live["level_required_point_multiplier_parameters"] = R"({"isActive":true,"multiplier":1.5,"minLevel":20})";
    PersistentDataService::SetInt("CurrentLevel", 30);
    auto dictionary = Graph(GraphBytes({"CAT", "CATS"}));
    Load(*dictionary);
    // The second round runs over what the first one stored. The board handle is local to a round,
    // so none is held across Restart(), while the dictionary belongs to the test and serves both
    // rounds.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "first run" : "after the restart");
        if (run == 1) Restart();
        auto board = Board<NormalGameBoardController>(GameMode::Normal);
        ASSERT_TRUE(board);
        board->dictionaryService = dictionary;
        StartLevel(*board, 30, GameMode::Normal);
        // Round 0 scales the file's 25 points to 38; round 1 restores a save that already says 38.
        // A second scaling would show as 57.
        EXPECT_EQ(board->MaxScore(), 38) << "25 points scaled once";
        if (run == 0) {
            Trace(*board, {{0, 0}, {0, 1}, {0, 2}});
            ASSERT_EQ(saved.size(), 1u);
            EXPECT_EQ(saved[0]->requiredPoints, 38);
            continue;
        }
        // The word and its point come from the save, as nothing has been traced since the restart.
        EXPECT_EQ(board->FoundWords(), (std::vector<std::string>{"CAT"}));
        EXPECT_EQ(board->Score(), 1);
        EXPECT_TRUE(PersistentDataService::GetBool("IsLevelUnfinished"));
    }
}

// The level tracker's end event names the folder the level was read from, whether it is skippable,
// and for a daily puzzle its own number, from the gameplay services themselves.
TEST_F(BoardLoopTest, TheLevelTrackerNamesTheLoadedLevelsFolderAndTheDailyPuzzlesNumber) {
    Put("spgamedata/EN/5", NormalFile(4));
    Put("spgamedata/EN/_s/5", NormalFile(4));
    Put("spgamedata/EN/_daily/1", DailyFile());
    fake->live["level_skippable_test_key"] = R"({"isActive":true,"suffix":"_s"})";
    auto dictionary = Graph(GraphBytes({"CAT", "CATS"}));
    Load(*dictionary);
    struct Row {
        const char* name;
        GameMode mode;
        int currentLevel;
        std::vector<std::vector<std::pair<int, int>>> traces;
        int level;
        const char* params;
    };
    // The daily row starts with current level 42, but the calendar has puzzle 1 selected: the file
    // read is _daily/1, and both events must carry 1, not 42.
    const std::vector<Row> rows = {
        {"a normal level from the skippable folder", GameMode::Normal, 5, {{{0, 0}, {0, 1}, {0, 2}}, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}}, 5,
         "is_skippable=true;level_path_suffix=_s;"},
        {"a daily puzzle", GameMode::DailyPuzzle, 42, {{{0, 0}, {0, 1}, {0, 2}}, {{2, 0}, {2, 1}, {2, 2}}}, 1,
         "is_skippable=false;level_path_suffix=_daily;"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The tracker of the previous row would follow this level too and add its events to the
        // same list.
        DropChildren();
        sent.clear();
        PersistentDataService::SetInt("CurrentLevel", row.currentLevel);
        auto tracker = Tracker();
        auto board = Board<BaseBoardController>(row.mode);
        ASSERT_TRUE(board);
        // Only the normal board takes a dictionary; the daily board judges words by the puzzle's
        // own list.
        if (auto normal = std::dynamic_pointer_cast<NormalGameBoardController>(board)) normal->dictionaryService = dictionary;
        StartLevel(*board, row.currentLevel, row.mode);
        for (const auto& cells : row.traces) Trace(*board, cells);
        ASSERT_EQ(sent.size(), 2u) << "a start and an end";
        const char* mode = row.mode == GameMode::DailyPuzzle ? "daily_puzzle" : "standard";
        for (const auto& e : sent) {
            EXPECT_EQ(e.mode, mode);
            EXPECT_EQ(e.level, row.level) << (e.isStart ? "start" : "end");
        }
        std::string params;
        // Other parameters are left out of the comparison, and the two kept ones stay in the order
        // in which they were sent.
        for (const auto& p : sent[1].params)
            if (p.Key() == "is_skippable" || p.Key() == "level_path_suffix") params += p.Key() + "=" + p.ValueText() + ";";
        EXPECT_EQ(params, row.params);
    }
}

TEST_F(BoardLoopTest, ADailyPuzzleIsWonByCountAndARepeatedWordCountsOnce) {
    Put("spgamedata/EN/_daily/1", DailyFile());
    auto board = Board<DailyPuzzleGameBoardController>(GameMode::DailyPuzzle);
    ASSERT_TRUE(board);
    StartLevel(*board, 1, GameMode::DailyPuzzle);
    ASSERT_TRUE(board->LiveLevelModel());
    EXPECT_EQ(board->FilledTiles().size(), 6u);
    Trace(*board, {{0, 0}, {0, 1}, {0, 2}});  // SUN
    // A found word takes its three tiles off the board, unlike in a normal level, where the tiles
    // stay for further words.
    EXPECT_EQ(board->FilledTiles().size(), 3u);
    EXPECT_EQ(board->TileAt(0, 1), nullptr);
    // Hints never point at tiles that left the board: the path now runs down the other column.
    const auto& path = board->FindTilesForWord("SUN");
    ASSERT_TRUE(path);
    for (auto* tile : *path) EXPECT_EQ(tile->Coordinate().x, 2);
    Trace(*board, {{2, 2}, {2, 1}, {2, 0}});  // SUN once more, down the other column
    // One of two words is found: the second SUN is spelled correctly with tiles still on the
    // board, yet it neither counts nor removes them. NUS below needs these same tiles.
    EXPECT_FLOAT_EQ(board->GetCompletionPercent(), 0.5f);
    ASSERT_TRUE(saved[0]);
    EXPECT_EQ(saved[0]->tilesModels.size(), 3u);
    Trace(*board, {{2, 0}, {2, 1}, {2, 2}});  // NUS
    // The daily board reports the repeated word with type 2, the one for a rejected word, and not
    // with type 1 as the normal board does.
    EXPECT_EQ(submits, (std::vector<std::string>{"0SUN", "2SUN", "0NUS won"}));
    ASSERT_TRUE(finished);
    EXPECT_EQ(finished->tilesModels.size(), 6u) << "the level end carries the whole puzzle";
    EXPECT_EQ(finished->levelId, 1);
    EXPECT_FALSE(PersistentDataService::GetBool("IsDailyLevelUnfinished"));
}

TEST_F(BoardLoopTest, ADailyFileWithASharedCellAndAMissingFileBuildNoBoard) {
    DailyLevelDataBinary f;
    f.version = 1;
    f.category = "Sky";
    f.words.push_back({"SUN", {{u'S', {0, 0}, false}, {u'U', {0, 1}, false}, {u'N', {0, 2}, false}}});
    // NUT begins on the cell where SUN ends, (0, 2). The file can be written and read, but the
    // level cannot be built: taking one word off would break the other.
    f.words.push_back({"NUT", {{u'N', {0, 2}, false}, {u'U', {1, 2}, false}, {u'T', {2, 2}, false}}});
    Put("spgamedata/EN/_daily/1", f.Serialize());
    auto board = Board<DailyPuzzleGameBoardController>(GameMode::DailyPuzzle);
    // The stream is played without the appearance cues of StartLevel, as there are no tiles to
    // appear. No later puzzle file exists, so the search for another level ends empty as well.
    bootstrap->PlayStream(std::make_shared<LevelStartStream>(1, GameMode::DailyPuzzle), nullptr);
    EXPECT_FALSE(board->LiveLevelModel());
    EXPECT_TRUE(EngineLogHas("used by two words"));
    EXPECT_TRUE(EngineLogHas("[BoardController] Level start without a level model"));
}

TEST_F(BoardLoopTest, TheProjectDictionaryFollowsLoadDictionarySignal) {
    auto dictionary = project->Resolve<DictionaryService>();
    fs::create_directories(dir / "graph" / "DE");
    {
        auto bytes = GraphBytes({"HAUS"});
        // The inner block closes the file before the signal starts the load; otherwise the last
        // bytes could still sit in the stream's buffer.
        std::ofstream out(dir / "graph" / "DE" / "dawg_data.bin", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    Engine::Application::SetStreamingAssetsPath((dir / "graph").string());
    // Language and path are set before the signal, because the load it starts looks them up.
    PersistentDataService::SetString("Language", "DE");
    bootstrap->SendEvent(std::make_shared<LoadDictionarySignal>(), nullptr);
    ASSERT_TRUE(dictionary->CurrentLoad());
    dictionary->CurrentLoad()->WaitUntilRead();
    // The word can be checked only after this frame step, which takes in the graph that has been
    // read.
    Engine::FrameLoop::Instance().Step();
    EXPECT_TRUE(dictionary->CheckIsWordValid("HAUS"));
    Engine::Application::SetStreamingAssetsPath("");
}

TEST_F(PlayLoopTest, LevelLoopMapsAndCaps) {
    LevelLoopMapper loop;
    // Without a loop configuration, 9000 is the last playable level.
    EXPECT_EQ(loop.GetPlayableLevelNumber(9000), 9000);
    EXPECT_FALSE(loop.IsCapReached(9000));
    EXPECT_TRUE(loop.IsCapReached(9001));
    fake->live["level_loop_parameters"] = R"({"isActive":true,"firstLoopLevel":1001,"lastLoopLevel":9000,"extraLevelCount":500})";
    EXPECT_FALSE(loop.IsLoopActive(9000));
    EXPECT_TRUE(loop.IsLoopActive(9001));
    // The loop covers 8000 levels: 9001 maps to 1001, and 9500 to 1001 + (9500 - 9001) = 1500.
    // With 500 extra levels, 9500 is the last one before the cap.
    EXPECT_EQ(loop.GetPlayableLevelNumber(9001), 1001);
    EXPECT_EQ(loop.GetPlayableLevelNumber(9500), 1500);
    EXPECT_FALSE(loop.IsCapReached(9500));
    EXPECT_TRUE(loop.IsCapReached(9501));
    // No cache reset is needed here: the mapper reads the new document on its next call. With no
    // extra levels the loop is not entered, and 51 stays 51.
    fake->live["level_loop_parameters"] = R"({"isActive":true,"firstLoopLevel":50,"lastLoopLevel":50,"extraLevelCount":0})";
    EXPECT_TRUE(loop.IsCapReached(51));
    EXPECT_EQ(loop.GetPlayableLevelNumber(51), 51);
    GameModeManager modes;
    modes.Initialize();
    EXPECT_EQ(modes.CurrentGameMode(), GameMode::Normal);
    // A mode strategy is made anew on each call, so nobody may rely on its identity or on state
    // kept in it; the loading strategy is one shared object.
    EXPECT_NE(modes.GetGameModeStrategy(), modes.GetGameModeStrategy());
    EXPECT_EQ(modes.GetLevelLoadingStrategy(), modes.GetLevelLoadingStrategy());
    EXPECT_EQ(BaseBoardController::ScoreOfLength(20), 307);
    EXPECT_EQ(BaseBoardController::ScoreOfLength(21), 343);
}

// Numbers from the remote document that do not name a range of level files, or whose sum overflows.
TEST_F(PlayLoopTest, LevelLoopNumbersFromOutsideAreRangeChecked) {
    LevelLoopMapper loop;
    const struct {
        const char* json;
        int level, playable;
        bool capReached;
    } cases[] = {
        {R"({"isActive":true,"firstLoopLevel":1001,"lastLoopLevel":9000,"extraLevelCount":2147483647})", 2147483647, 1000 + (2147483647 - 9001) % 8000 + 1, false},
        {R"({"isActive":true,"firstLoopLevel":1001,"lastLoopLevel":9000,"extraLevelCount":2147483647})", 9001, 1001, false},
        {R"({"isActive":true,"firstLoopLevel":0,"lastLoopLevel":1000,"extraLevelCount":5})", 1001, 1001, false},
        {R"({"isActive":true,"firstLoopLevel":-2147483648,"lastLoopLevel":-2147483647,"extraLevelCount":5})", 9000, 9000, false},
        {R"({"isActive":true,"firstLoopLevel":-2147483648,"lastLoopLevel":-2147483647,"extraLevelCount":5})", 9001, 9001, true},
    };
    for (const auto& c : cases) {
        fake->live["level_loop_parameters"] = c.json;
        EXPECT_EQ(loop.GetPlayableLevelNumber(c.level), c.playable) << c.json << " at " << c.level;
        EXPECT_EQ(loop.IsCapReached(c.level), c.capReached) << c.json << " at " << c.level;
    }
}

}  // namespace

// The class comes from a test header; its type entry, which Board() needs to add it as a
// component, is made once here, outside the unnamed namespace.
LEXORA_TYPE(BoardControllerOnly, "BoardControllerOnly") { t.Base<Quenor::Kelvar::MonoInstaller>(); }
