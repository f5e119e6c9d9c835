// The level loop on fakes: level files in a temporary data folder, a fake remote configuration, the real
// bootstrap and project contexts, and the board controller in its own child context.
#include <gtest/gtest.h>

#include <unistd.h>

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
#include "framework/core/PersistentData.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/tests/RemoteConfigTestSupport.h"
#include "game/gameplay/BoardInstaller.h"
#include "game/gameplay/DailyLevelDataBinary.h"
#include "game/gameplay/DailyPuzzleGameBoardController.h"
#include "game/gameplay/DictionaryService.h"
#include "game/gameplay/GameDictionaryService.h"
#include "game/core/signals/GameSignals.h"
#include "game/gameplay/GameModeManager.h"
#include "game/gameplay/LevelLoopMapper.h"
#include "game/gameplay/LevelService.h"
#include "game/gameplay/NormalGameBoardController.h"
#include "game/gameplay/NormalLevelDataBinary.h"
#include "game/gameplay/SavedLevel.h"
#include "game/gameplay/Utf.h"
#include "game/gameplay/board/BoardViewController.h"
#include "game/gameplay/tests/BoardControllerOnly.h"
#include "game/core/signals/GameStreams.h"
#include "game/composition/tests/ShellTestSupport.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"

namespace {

using Quenor::Kelvar::Callback;
using Quenor::Kelvar::Context;
namespace fs = std::filesystem;

// A normal file: C A T S up column 0 of the 5 x 6 grid, the words CAT and CATS.
std::vector<uint8_t> NormalFile(int requiredPoints, int difficulty = -1, const char* letters = "CATS") {
    NormalLevelDataBinary f;
    f.version = difficulty >= 0 ? 2 : 0;
    f.requiredPoints = requiredPoints;
    if (difficulty >= 0) {
        f.levelDifficulty = difficulty;
        f.durationsForSegmentation = std::vector<int>{40, 90};
    }
    for (uint8_t y = 0; y < 4; ++y) f.tiles.push_back({static_cast<char16_t>(letters[y]), {0, y}, false});
    f.placedWords.push_back({"", {{0, 0}, {0, 1}, {0, 2}}});
    f.placedWords.push_back({"", {{0, 0}, {0, 1}, {0, 2}, {0, 3}}});
    return f.Serialize();
}

// A daily file: SUN up column 0 and NUS up column 2, so SUN can be traced twice (down column 2).
std::vector<uint8_t> DailyFile() {
    DailyLevelDataBinary f;
    f.version = 1;
    f.category = "Sky";
    f.words.push_back({"SUN", {{u'S', {0, 0}, false}, {u'U', {0, 1}, false}, {u'N', {0, 2}, false}}});
    f.words.push_back({"NUS", {{u'N', {2, 0}, false}, {u'U', {2, 1}, false}, {u'S', {2, 2}, false}}});
    return f.Serialize();
}

std::vector<uint8_t> GraphBytes(std::initializer_list<const char*> list) {
    std::vector<std::u16string> words;
    for (const char* w : list) words.push_back(Utf::ToUtf16(w));
    DictionaryService::DawgBuilder builder;
    uint32_t root = builder.Build(words);
    DictionaryService::DawgSerializer serializer;
    return serializer.SerializeToBytes(builder, root, 1);
}

class PlayLoopTest : public ShellTesting::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        RCService::Reset();
        fake = Quenor::Ostrel::Testing::InstallFetchedFake();
        dir = fs::temp_directory_path() / ("lexora_playloop_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        Engine::Application::SetDataPath(dir.string());
        PersistentDataService::SetString("Language", "EN");
        LevelBoardExtendedService::OnLevelLoaded(std::nullopt);
    }
    void TearDown() override {
        Engine::Application::SetDataPath("");
        fs::remove_all(dir);
        Quenor::Ostrel::RemoteConfigManager::Reset();
        RCService::Reset();
        LevelBoardExtendedService::OnLevelLoaded(std::nullopt);
        ShellFixture::TearDown();
    }
    void Put(const std::string& path, const std::vector<uint8_t>& bytes) {
        fs::create_directories((dir / path).parent_path());
        std::ofstream out(dir / path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // A level service outside any context, on a mode manager of its own.
    LevelService& Service(GameMode mode = GameMode::Normal) {
        modes = std::make_shared<GameModeManager>();
        modes->Initialize();
        modes->SetGameMode(mode);
        service = std::make_shared<LevelService>();
        service->_gameModeManager = modes;
        return *service;
    }
    std::shared_ptr<LevelStartStream> Start(int level, GameMode mode = GameMode::Normal) {
        auto stream = std::make_shared<LevelStartStream>(level, mode);
        service->CreateLevelModel(*stream);
        return stream;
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
        EXPECT_EQ(service->levelData, (LevelService::LoadedLevelData{row.number, std::string(row.suffix), row.skippable}));
    }
    EXPECT_TRUE(EngineLogHas("[LevelService] Segmentation test active but level 12 not found in _v2 folder, falling back to default!"));
    EXPECT_TRUE(EngineLogHas("[LevelService] Refused level path for language 'EN', folder '_b/../../x', level 12"));
}

TEST_F(PlayLoopTest, ARefusedLanguageFindsNoFileAndTheExtendedFolderGivesTheTallBoard) {
    Put("spgamedata/EN/12", NormalFile(10));
    Put("spgamedata/EN/_extended/12", NormalFile(10));
    Service();
    PersistentDataService::SetString("Language", "../EN");
    EXPECT_FALSE(Start(12)->levelModel);
    EXPECT_TRUE(EngineLogHas("Refused level path for language '../EN'"));

    PersistentDataService::SetString("Language", "EN");
    EXPECT_EQ(Start(12)->levelModel->height, 4);
    fake->live["level_ab_test_key"] = R"({"isActive":true,"suffix":"_extended"})";
    RCService::Reset();
    auto model = Start(12)->levelModel;
    EXPECT_EQ(model->width, 5);
    EXPECT_EQ(model->height, 6);
}

TEST_F(PlayLoopTest, RequiredPointsScaleWithHalvesToEven) {
    EXPECT_EQ(LevelService::ScalePoints(25, 1.5f), 38);
    EXPECT_EQ(LevelService::ScalePoints(27, 1.5f), 40);
    EXPECT_EQ(LevelService::ScalePoints(10, 1.0f), 10);
    Put("spgamedata/EN/30", NormalFile(25));
    fake->live["level_required_point_multiplier_parameters"] = R"({"isActive":true,"multiplier":1.5,"minLevel":20})";
    Service();
    auto stream = Start(30);
    EXPECT_EQ(stream->requiredPoints, 38);
    EXPECT_EQ(stream->originalLevelModel->requiredPoints, 38);  // the same model when the level starts fresh
    EXPECT_TRUE(stream->isLevelModelOriginal);
}

TEST_F(PlayLoopTest, DifficultyBadge) {
    fake->live["difficulty_badge_parameters"] = R"({"isActive":true,"hardFirstLevel":10})";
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
    EXPECT_EQ(service->GetNextLevelDifficulty(15), Difficulty::Normal);
    EXPECT_TRUE(EngineLogHas("[LevelService] Failed to load level file for difficulty check, level 15"));
    auto model = Start(21)->levelModel;
    EXPECT_EQ(model->tag, "VH");
    EXPECT_EQ(model->p, "40-90");
}

TEST_F(PlayLoopTest, RestoreAndItsRejections) {
    Put("spgamedata/EN/7", NormalFile(10));
    PersistentDataService::SetInt("CurrentLevel", 7);
    Service();
    auto fresh = Start(7)->levelModel;
    LevelModel good = *fresh;
    good.foundWords = {"CAT"};
    good.currentPoints = 1;
    good.savedAtCurrentLevel = 7;
    good.tilesModels[0].multiplier = 2;

    struct Row {
        const char* name;
        std::function<void(LevelModel&)> change;
        bool flag;
        bool restored;
        bool flagAfter;
    };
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

TEST_F(PlayLoopTest, SavedFormReadsBackTheSameModel) {
    LevelModel m;
    m.width = 5;
    m.height = 4;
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
    for (const char* text : {"", "{", "[]", R"({"difficulty":7})", R"({"rewardedHintVariant":-1})"})
        EXPECT_FALSE(SavedLevel::FromJson(text)) << "[" << text << "]";
}

// The board context of the gameplay scene, under the project context.
class BoardLoopTest : public PlayLoopTest {
protected:
    void SetUp() override {
        PlayLoopTest::SetUp();
        project = Project();
        bootstrap = Bootstrap();
        bootstrap->FollowStream<WordSubmitStream>(Callback<WordSubmitStream&>([this](WordSubmitStream& s) {
                                                      submits.push_back(std::to_string(static_cast<int>(s.WordSubmitType)) + s.word +
                                                                        (s.isLevelWon ? " won" : ""));
                                                      saved.push_back(SavedLevel::Read(s.gameMode));
                                                      s.End();
                                                  }),
                                                  nullptr, 1);
        bootstrap->FollowStream<LevelEndStream>(Callback<LevelEndStream&>([this](LevelEndStream& s) {
                                                    finished = s.finishedLevel;
                                                    s.End();
                                                }),
                                                nullptr, 5);
    }
    template <class T> std::shared_ptr<T> Board(GameMode mode) {
        PersistentDataService::SetInt("GameMode", mode == GameMode::DailyPuzzle ? 1 : 0);
        bootstrap->Resolve<IGameModeManager>()->SetGameMode(mode);
        auto* context = Engine::GameObject::Create("Board")->AddComponent<Context>();
        context->AddInstaller(Quenor::Kelvar::ClassTypeReference::Of<BoardInstaller>());
        context->AddMonoInstaller(context->GameObject()->AddComponent<BoardControllerOnly>());
        context->Register(project);
        return std::dynamic_pointer_cast<T>(context->Resolve<IBoardController>());
    }
    // The level started as the game flow starts it; with no drawn board here, the cues its appearance
    // gives (the tiles risen, the restored hint filled in) follow at once.
    void Start(BaseBoardController& board, int level, GameMode mode) {
        bootstrap->PlayStream(std::make_shared<LevelStartStream>(level, mode), nullptr);
        board.OnLoadTilesAppeared();
        board.OnLoadHintDone();
    }
    void Trace(IBoardController& board, std::initializer_list<std::pair<int, int>> cells) {
        auto* base = dynamic_cast<BaseBoardController*>(&board);
        for (auto [x, y] : cells) board.OnHexTileClicked(base->TileAt(x, y));
        board.SubmitWord();
    }

    Context* project = nullptr;
    Context* bootstrap = nullptr;
    std::vector<std::string> submits;
    std::vector<std::shared_ptr<LevelModel>> saved;
    std::shared_ptr<LevelModel> finished;
};

TEST_F(BoardLoopTest, ANormalLevelIsWonByPointsAndSavedAfterEachWord) {
    Put("spgamedata/EN/5", NormalFile(4));
    PersistentDataService::SetInt("CurrentLevel", 5);
    auto board = Board<NormalGameBoardController>(GameMode::Normal);
    ASSERT_TRUE(board);
    fs::create_directories(dir / "graph" / "EN");
    {
        auto bytes = GraphBytes({"CAT", "CATS"});
        std::ofstream out(dir / "graph" / "EN" / "dawg_data.bin", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    auto dictionary = std::make_shared<DictionaryService>([] { return std::string("EN"); }, dir / "graph");
    board->dictionaryService = dictionary;
    Start(*board, 5, GameMode::Normal);
    ASSERT_TRUE(board->LiveLevelModel());
    EXPECT_EQ(board->FilledTiles().size(), 4u);
    EXPECT_FALSE(board->IsBoardInteractable()) << "closed until the word graph is ready";
    Trace(*board, {{0, 0}, {0, 1}, {0, 2}});
    EXPECT_TRUE(submits.empty());

    dictionary->Initialize();
    dictionary->CurrentLoad()->WaitUntilRead();
    Engine::FrameLoop::Instance().Step();
    ASSERT_TRUE(board->IsBoardInteractable());

    Trace(*board, {{0, 0}, {0, 1}, {0, 2}});                  // CAT: 1 point
    Trace(*board, {{0, 2}, {0, 1}, {0, 0}});                  // TAC: not a word
    Trace(*board, {{0, 0}, {0, 1}, {0, 2}});                  // CAT again
    EXPECT_EQ(board->Score(), 1);
    Trace(*board, {{0, 0}, {0, 1}, {0, 2}, {0, 3}});          // CATS: 3 points, 4 needed
    EXPECT_EQ(submits, (std::vector<std::string>{"0CAT", "2TAC", "1CAT", "0CATS won"}));
    ASSERT_EQ(saved.size(), 4u);
    ASSERT_TRUE(saved[0]);
    EXPECT_EQ(saved[0]->foundWords, (std::vector<std::string>{"CAT"}));
    EXPECT_EQ(saved[0]->currentPoints, 1);
    EXPECT_EQ(saved[0]->savedAtCurrentLevel, 5);
    EXPECT_EQ(saved[3]->foundWords, (std::vector<std::string>{"CAT", "CATS"}));
    EXPECT_FLOAT_EQ(board->GetCompletionPercent(), 1.0f);
    EXPECT_FALSE(board->IsBoardInteractable());
    // The game flow ended the level: the board handed over the finished model, the flag is cleared.
    ASSERT_TRUE(finished);
    EXPECT_EQ(finished->currentPoints, 4);
    EXPECT_EQ(PersistentDataService::GetInt("CurrentLevel"), 6);
    EXPECT_FALSE(PersistentDataService::GetBool("IsLevelUnfinished"));
}

TEST_F(BoardLoopTest, ADailyPuzzleIsWonByCountAndARepeatedWordCountsOnce) {
    Put("spgamedata/EN/_daily/1", DailyFile());
    auto board = Board<DailyPuzzleGameBoardController>(GameMode::DailyPuzzle);
    ASSERT_TRUE(board);
    Start(*board, 1, GameMode::DailyPuzzle);
    ASSERT_TRUE(board->LiveLevelModel());
    EXPECT_EQ(board->FilledTiles().size(), 6u);
    Trace(*board, {{0, 0}, {0, 1}, {0, 2}});  // SUN
    EXPECT_EQ(board->FilledTiles().size(), 3u);
    EXPECT_EQ(board->TileAt(0, 1), nullptr);
    // Hints never point at tiles that left the board: the path now runs down the other column.
    const auto& path = board->FindTilesForWord("SUN");
    ASSERT_TRUE(path);
    for (auto* tile : *path) EXPECT_EQ(tile->Coordinate().x, 2);
    Trace(*board, {{2, 2}, {2, 1}, {2, 0}});  // SUN once more, down the other column
    EXPECT_FLOAT_EQ(board->GetCompletionPercent(), 0.5f);
    ASSERT_TRUE(saved[0]);
    EXPECT_EQ(saved[0]->tilesModels.size(), 3u);
    Trace(*board, {{2, 0}, {2, 1}, {2, 2}});  // NUS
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
    f.words.push_back({"NUT", {{u'N', {0, 2}, false}, {u'U', {1, 2}, false}, {u'T', {2, 2}, false}}});
    Put("spgamedata/EN/_daily/1", f.Serialize());
    auto board = Board<DailyPuzzleGameBoardController>(GameMode::DailyPuzzle);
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
        std::ofstream out(dir / "graph" / "DE" / "dawg_data.bin", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    Engine::Application::SetStreamingAssetsPath((dir / "graph").string());
    PersistentDataService::SetString("Language", "DE");
    bootstrap->SendEvent(std::make_shared<LoadDictionarySignal>(), nullptr);
    ASSERT_TRUE(dictionary->CurrentLoad());
    dictionary->CurrentLoad()->WaitUntilRead();
    Engine::FrameLoop::Instance().Step();
    EXPECT_TRUE(dictionary->CheckIsWordValid("HAUS"));
    Engine::Application::SetStreamingAssetsPath("");
}

TEST_F(PlayLoopTest, LevelLoopMapsAndCaps) {
    LevelLoopMapper loop;
    EXPECT_EQ(loop.GetPlayableLevelNumber(9000), 9000);
    EXPECT_FALSE(loop.IsCapReached(9000));
    EXPECT_TRUE(loop.IsCapReached(9001));
    fake->live["level_loop_parameters"] = R"({"isActive":true,"firstLoopLevel":1001,"lastLoopLevel":9000,"extraLevelCount":500})";
    EXPECT_FALSE(loop.IsLoopActive(9000));
    EXPECT_TRUE(loop.IsLoopActive(9001));
    EXPECT_EQ(loop.GetPlayableLevelNumber(9001), 1001);
    EXPECT_EQ(loop.GetPlayableLevelNumber(9500), 1500);
    EXPECT_FALSE(loop.IsCapReached(9500));
    EXPECT_TRUE(loop.IsCapReached(9501));
    fake->live["level_loop_parameters"] = R"({"isActive":true,"firstLoopLevel":50,"lastLoopLevel":50,"extraLevelCount":0})";
    EXPECT_TRUE(loop.IsCapReached(51));
    EXPECT_EQ(loop.GetPlayableLevelNumber(51), 51);
    GameModeManager modes;
    modes.Initialize();
    EXPECT_EQ(modes.CurrentGameMode(), GameMode::Normal);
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
