// The difficulty segmentation on a fake remote configuration: the movement table, thresholds, partial
// durations, paused time, and the multiplier and folder reaching the level service.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "framework/core/PersistentData.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/tests/RemoteConfigTestSupport.h"
#include "game/economy/PlayerInventory.h"
#include "game/gameplay/GameModeManager.h"
#include "game/gameplay/LevelService.h"
#include "game/gameplay/NormalLevelDataBinary.h"
#include "game/gameplay/PlayerSegmentationService.h"
#include "game/core/signals/GameStreams.h"
#include "game/composition/tests/ShellTestSupport.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"

namespace {

namespace fs = std::filesystem;
using S = PlayerSegment;

// The remote configuration entry that Started writes or erases before it builds a service.
const char* kKey = "dynamic_difficulty_adjustment_parameters_v3";

// Thresholds 60/180 (normal) and 30/90 (very hard) for EN; wealth limits 100 and 1000; multipliers
// differ per segment and between the first 50 levels and the rest.
std::string Config(bool simple = true, bool complex = false, int minLevel = 0) {
    // The JSON is assembled from raw string pieces, so the quotes need no escaping and only the
    // minimum level and the two variant switches vary. There is deliberately no entry for hard
    // levels and no language but EN, which the tests on missing thresholds rely on.
    return std::string(R"({"isActive":true,"evaluationMinLevel":)") + std::to_string(minLevel) +
           R"(,"firstXLevelActions":{"x":50,"expert":1.5,"avgWealthy":1.2,"avg":1.1,"avgPoor":0.9,"struggler":0.5},)"
           R"("restActions":{"expert":2.0,"avgWealthy":1.4,"avg":1.3,"avgPoor":0.8,"struggler":0.25},)"
           R"("wealthTiers":{"low":{"min":0,"max":99},"mid":{"min":100,"max":999},"wealthy":{"min":1000,"max":100000}},)"
           R"("complexConfigParameters":{"isActive":)" + (complex ? "true" : "false") +
           R"(},"simpleConfigParameters":{"isActive":)" + (simple ? "true" : "false") +
           R"(,"thresholds":{"EN":{"normal":{"expertDuration":60,"strugglerDuration":180},"veryHard":{"expertDuration":30,"strugglerDuration":90}}}}})";
}

// The tag selects the threshold entry for the simple strategy, while p carries the level's own
// limits for the complex one. The default therefore gives 60/180 seconds under simple and 45/120
// under complex, and a 50 s win would tell the two apart.
std::shared_ptr<LevelModel> Model(const char* tag = "N", const char* p = "45-120") {
    auto model = std::make_shared<LevelModel>();
    model->tag = tag;
    model->p = p;
    return model;
}

// Each test gets a fake remote configuration, a normal game mode and a level service that already
// holds a current level model. Services are made through Started, and since the stored data
// outlives them within a test, a second call acts like a relaunch of the game.
class SegmentationTest : public ShellTesting::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        RCService::Reset();
        fake = Quenor::Ostrel::Testing::InstallFetchedFake();
        PersistentDataService::SetString("Language", "EN");
        PersistentDataService::SetInt("CurrentLevel", 10);
        inventory = std::make_shared<PlayerInventory>();
        modes = std::make_shared<GameModeManager>();
        modes->Initialize();
        modes->SetGameMode(GameMode::Normal);
        levels = std::make_shared<LevelService>();
        levels->_gameModeManager = modes;
        // A service made by Started gets its level model from this level service, so Play works
        // without loading a level file.
        levels->SetCurrentLevelModel(Model());
    }
    void TearDown() override {
        Quenor::Ostrel::RemoteConfigManager::Reset();
        RCService::Reset();
        ShellFixture::TearDown();
    }
    // Builds a service on the given configuration, or with the key removed when the string is
    // empty. RCService is reset first so that the new service works from the changed entry and not
    // from what an earlier call in the same test left behind. The stored segment data is left
    // alone on purpose.
    std::shared_ptr<PlayerSegmentationService> Started(const std::string& config = Config()) {
        RCService::Reset();
        if (config.empty()) fake->live.erase(kKey);
        else fake->live[kKey] = config;
        auto s = std::make_shared<PlayerSegmentationService>();
        s->_gameModeManager = modes;
        s->_levelService = levels;
        s->Start();
        return s;
    }
    // The key and the category must match those the service uses, and this has to run before
    // Started, because the service takes up the stored data in Start.
    void Store(const PlayerSegmentData& data) {
        PersistentDataService::SetSerializableObject("PlayerSegmentData", data, "Segmentation");
    }
    // One attempt: the fake clock moves between the start and end events, so the service measures
    // exactly the given seconds without waiting. Both streams say Normal whatever mode the manager
    // is in, and the level number travels only with the start event.
    void Play(PlayerSegmentationService& s, double seconds, bool won, int level = 10) {
        LevelStartStream start(level, GameMode::Normal);
        s.OnLevelStart(start);
        clock->Tick(seconds);
        LevelEndStream end(won, GameMode::Normal);
        s.OnLevelEnd(end);
    }

    std::shared_ptr<Quenor::Ostrel::Testing::FakeRemoteConfigBackend> fake;
    std::shared_ptr<GameModeManager> modes;
    std::shared_ptr<LevelService> levels;
    std::shared_ptr<PlayerInventory> inventory;

    // The player's balances, whatever the inventory started with.
    void Hold(int coins, int hints) {
        // Adding the difference to the present balance gives the exact amount: with 30 coins held
        // and 10 wanted, -20 is added.
        inventory->AddCurrency<Coin>(coins - inventory->GetCurrency<Coin>(), "test", false);
        inventory->AddCurrency<Hint>(hints - inventory->GetCurrency<Hint>(), "test", false);
    }
};

// Both limits are exclusive: from Undecided, 60 s is not yet Expert and 180 s is not yet
// Struggler. Between them wealth picks the average segment, except that Expert and Struggler stay
// where they are. Leaving either end passes through the average group, so a slow Expert with 1000
// coins becomes AvgWealthy and not Struggler.
TEST_F(SegmentationTest, MovementTable) {
    // The temporary string lives until the end of this full expression, so the view into it stays
    // valid while the configuration is parsed.
    auto config = std::make_shared<DDAConfig>(Quenor::Ostrel::OstrelJson::Deserialize<DDAConfig>(std::string_view(Config())));
    SimpleSegmentationStrategy strategy(config, inventory);
    struct Row {
        S current;
        float duration;
        int coins;
        S expected;
        int hints = 0;   // each worth the first hint's price (90 without a price list)
    };
    // The last three rows test that hints count as wealth: 10 coins and one hint make 10 + 90 =
    // 100, just inside the middle tier, while 9 coins make 99 and stay in the low one. Ten hints
    // and 100 coins reach 1000, the wealthy limit. The value 9 is no known segment and must come
    // back unchanged.
    const std::vector<Row> rows = {
        {S::Undecided, 40, 0, S::Expert},       {S::Undecided, 200, 0, S::Struggler},  {S::Undecided, 60, 0, S::AvgPoor},
        {S::Undecided, 180, 100, S::Avg},       {S::Undecided, 100, 1000, S::AvgWealthy},
        {S::Expert, 40, 0, S::Expert},          {S::Expert, 100, 0, S::Expert},        {S::Expert, 200, 1000, S::AvgWealthy},
        {S::Expert, 200, 0, S::AvgPoor},        {S::AvgWealthy, 40, 0, S::Expert},     {S::Avg, 100, 1000, S::AvgWealthy},
        {S::AvgPoor, 200, 0, S::Struggler},     {S::Struggler, 40, 100, S::Avg},       {S::Struggler, 100, 0, S::Struggler},
        {S::Struggler, 200, 0, S::Struggler},   {static_cast<S>(9), 40, 0, static_cast<S>(9)},
        {S::Undecided, 100, 10, S::Avg, 1},     {S::Undecided, 100, 9, S::AvgPoor, 1},  {S::Avg, 100, 100, S::AvgWealthy, 10},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(SegmentDisplayName(row.current) + " " + std::to_string(row.duration) + " s, " + std::to_string(row.coins) +
                     " coins, " + std::to_string(row.hints) + " hints");
        // The strategy is built once before the loop, so it has to read the balances at each
        // evaluation for the rows to differ.
        Hold(row.coins, row.hints);
        EXPECT_EQ(strategy.EvaluateSegment(*Model(), row.duration, "EN", row.current), row.expected);
    }
}

TEST_F(SegmentationTest, ThresholdsByTagAndFromTheLevel) {
    auto config = std::make_shared<DDAConfig>(Quenor::Ostrel::OstrelJson::Deserialize<DDAConfig>(std::string_view(Config())));
    // Without an inventory the player ranks in the lowest wealth tier, so a middling time gives
    // AvgPoor below.
    SimpleSegmentationStrategy simple(config, nullptr);
    EXPECT_EQ(simple.EvaluateSegment(*Model("VH"), 95, "EN", S::Undecided), S::Struggler);  // very hard: 30/90
    EXPECT_EQ(simple.EvaluateSegment(*Model("X"), 95, "EN", S::Undecided), S::AvgPoor);     // any other tag: normal
    // Ten seconds would be an expert's time under either existing entry, yet a missing entry
    // leaves the segment as it was and logs the language and tag it looked for.
    EXPECT_EQ(simple.EvaluateSegment(*Model("H"), 10, "EN", S::Avg), S::Avg);               // no hard entry
    EXPECT_TRUE(EngineLogHas("[SimpleSegmentationStrategy] No threshold found for EN/hard"));
    EXPECT_EQ(simple.EvaluateSegment(*Model(), 10, "DE", S::Avg), S::Avg);
    EXPECT_TRUE(EngineLogHas("[SimpleSegmentationStrategy] No threshold found for DE/normal"));

    // The complex strategy takes its limits from the level's p field, which must be exactly two
    // numbers joined by a dash. With 45-120 a time of 40 s is Expert and 121 s is Struggler; a
    // field that can't be parsed keeps the current segment.
    ComplexSegmentationStrategy complex(config, nullptr);
    struct Row {
        const char* p;
        bool parsed;
    };
    for (const Row& row : std::vector<Row>{{"45-120", true}, {"45", false}, {"45-x", false}, {"45-120-7", false}, {"", false}}) {
        SCOPED_TRACE(row.p);
        EXPECT_EQ(complex.EvaluateSegment(*Model("N", row.p), 40, S::Undecided), row.parsed ? S::Expert : S::Undecided);
    }
    EXPECT_TRUE(EngineLogHas("[ComplexSegmentationStrategy] Failed to parse thresholds from p field: 45-x"));
    EXPECT_EQ(complex.EvaluateSegment(*Model("N", "45-120"), 121, S::Undecided), S::Struggler);

    // Level 50 still belongs to the first group and 51 is the first of the rest. Undecided has no
    // configured multiplier and gets the neutral 1.0. The values are exact in binary, so comparing
    // floats for equality works.
    EXPECT_EQ(simple.GetMultiplier(S::Expert, 50), 1.5f);
    EXPECT_EQ(simple.GetMultiplier(S::Expert, 51), 2.0f);
    EXPECT_EQ(simple.GetMultiplier(S::Struggler, 51), 0.25f);
    EXPECT_EQ(simple.GetMultiplier(S::Undecided, 5), 1.0f);
}

// Failed attempts add up under the level's number until a win evaluates the total and removes the
// entry. So 100 + 50 + 30 = 180 s is still average, and one more second makes a Struggler. A win
// at level 10 also drops the entries of levels 1 and 4 but keeps 5, and a key that isn't a number
// is left in place.
TEST_F(SegmentationTest, PartialDurations) {
    struct Row {
        const char* name;
        std::vector<std::pair<double, bool>> attempts;   // seconds, won
        std::map<std::string, float> storedBefore;
        S expected;
        std::map<std::string, float> partialAfter;
    };
    const std::vector<Row> rows = {
        {"two failures and a win sum up", {{100, false}, {50, false}, {30, true}}, {}, S::AvgPoor, {}},
        {"one second more is a struggle", {{100, false}, {50, false}, {31, true}}, {}, S::Struggler, {}},
        {"failures are kept", {{100, false}, {50, false}}, {}, S::Undecided, {{"10", 150.0f}}},
        {"an earlier run's entry is added", {{20, true}}, {{"10", 170.0f}}, S::Struggler, {}},
        {"stale entries go after a win", {{20, true}}, {{"1", 5.0f}, {"4", 5.0f}, {"5", 5.0f}, {"x", 5.0f}}, S::Expert,
         {{"5", 5.0f}, {"x", 5.0f}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        PlayerSegmentData data;
        // The variant and language are filled in to match the configuration, so Start finds
        // nothing to re-assign and no language change that would reset the prepared state.
        data.assignedVariant = SegmentationVariant::Simple;
        data.lastEvaluatedLanguage = "EN";
        data.partialDurations = row.storedBefore;
        Store(data);
        auto s = Started();
        for (auto [seconds, won] : row.attempts) Play(*s, seconds, won);
        EXPECT_EQ(s->GetCurrentSegment(), row.expected);
        EXPECT_EQ(s->SegmentData()->partialDurations, row.partialAfter);
        // Read back from storage as well, since a change held only in memory would be lost at the
        // next launch.
        PlayerSegmentData stored;
        PersistentDataService::GetSerializableObject("PlayerSegmentData", stored, "Segmentation");
        EXPECT_EQ(stored.partialDurations, row.partialAfter);
        EXPECT_EQ(stored.currentSegment, row.expected);
    }
}

TEST_F(SegmentationTest, PausedTimeIsNotCountedAndAFailureThenQuitCountsOnce) {
    auto s = Started();
    LevelStartStream start(10, GameMode::Normal);
    s->OnLevelStart(start);
    clock->Tick(30);
    // Time stops counting at the pause and resumes with the second call, giving 30 + 20 = 50 s.
    // With the hour included the win would be far above 180 s and give Struggler.
    s->OnApplicationPause(true);
    clock->Tick(3600);   // an hour in the background
    s->OnApplicationPause(false);
    clock->Tick(20);
    LevelEndStream won(true, GameMode::Normal);
    s->OnLevelEnd(won);
    EXPECT_EQ(s->GetCurrentSegment(), S::Expert);   // 50 s, not an hour

    // The failure already stored its 40 s and ended the timing, so the quit that follows must not
    // add them again and make 80.
    Play(*s, 40, false);
    s->OnApplicationQuit();
    EXPECT_EQ(s->SegmentData()->partialDurations, (std::map<std::string, float>{{"10", 40.0f}}));

    // A quit during a level keeps the time played, without the paused part.
    LevelStartStream again(10, GameMode::Normal);
    s->OnLevelStart(again);
    clock->Tick(25);
    s->OnApplicationPause(true);
    clock->Tick(500);
    // The quit arrives while still paused: only the 25 s before the pause join the 40 already
    // stored, which makes 65.
    s->OnApplicationQuit();
    EXPECT_EQ(s->SegmentData()->partialDurations, (std::map<std::string, float>{{"10", 65.0f}}));
}

TEST_F(SegmentationTest, StartUpAssignsVariantsAndResetsOnLanguageChange) {
    EXPECT_EQ(Started("")->GetDifficultyMultiplier(), 1.0f);
    EXPECT_TRUE(EngineLogHas("[PlayerSegmentationService] DDA config not available. Segmentation disabled."));
    EXPECT_EQ(Started("")->GetSegmentDisplayName(), "Disabled");

    // With both variants active the simple one is assigned. A 40 s win is below 60 and gives
    // Expert, and level 10 lies in the first 50, hence the multiplier 1.5.
    auto both = Started(Config(true, true));
    EXPECT_EQ(both->GetAssignedVariant(), SegmentationVariant::Simple);
    Play(*both, 40, true);
    EXPECT_EQ(both->GetCurrentSegment(), S::Expert);
    EXPECT_EQ(PersistentDataService::GetString("user_segment"), "Expert");
    EXPECT_EQ(both->GetDifficultyMultiplier(), 1.5f);

    // This service starts from what the previous one stored. Its variant is now switched off, so
    // it moves to the complex one and the segment earned under the old rules is dropped.
    auto complex = Started(Config(false, true));
    EXPECT_TRUE(EngineLogHas("[PlayerSegmentationService] Simple variant no longer active. Re-assigning."));
    EXPECT_EQ(complex->GetAssignedVariant(), SegmentationVariant::Complex);
    EXPECT_EQ(complex->GetCurrentSegment(), S::Undecided);
    EXPECT_EQ(complex->GetDifficultyMultiplier(), 1.0f);
    Play(*complex, 40, true);   // the level's 45-120
    EXPECT_EQ(complex->GetCurrentSegment(), S::Expert);

    // The language comparison ignores case: en matches the stored EN and the segment survives,
    // while DE below is a real change and resets it.
    PersistentDataService::SetString("Language", "en");
    EXPECT_EQ(Started(Config(false, true))->GetCurrentSegment(), S::Expert);
    PersistentDataService::SetString("Language", "DE");
    auto german = Started(Config(false, true));
    EXPECT_EQ(german->GetCurrentSegment(), S::Undecided);
    EXPECT_EQ(german->SegmentData()->lastEvaluatedLanguage, "DE");

    // Daily puzzles are never timed; below the minimum level nothing is evaluated.
    modes->SetGameMode(GameMode::DailyPuzzle);
    // The win at 40 s would give Expert under the level's 45-120. Since Play still sends Normal in
    // its events, it is the mode manager's current mode that prevents the evaluation.
    Play(*german, 40, true);
    EXPECT_EQ(german->GetCurrentSegment(), S::Undecided);
    modes->SetGameMode(GameMode::Normal);
    PersistentDataService::SetString("Language", "EN");
    // The minimum level is inclusive: the same 40 s win is ignored at level 19 and counts at level
    // 20.
    auto late = Started(Config(true, false, 20));
    Play(*late, 40, true, 19);
    EXPECT_EQ(late->GetCurrentSegment(), S::Undecided);
    Play(*late, 40, true, 20);
    EXPECT_EQ(late->GetCurrentSegment(), S::Expert);
}

TEST_F(SegmentationTest, TheMultiplierAndFolderReachTheLevelService) {
    // The process id keeps test processes running side by side out of each other's files, and the
    // removal clears what an earlier run with the same id may have left.
    fs::path dir = fs::temp_directory_path() / ("lexora_segmentation_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "spgamedata/EN/_v2");
    Engine::Application::SetDataPath(dir.string());
    NormalLevelDataBinary file;
    file.requiredPoints = 20;
    for (uint8_t y = 0; y < 3; ++y) file.tiles.push_back({static_cast<char16_t>(u"CAT"[y]), {0, y}, false});
    file.placedWords.push_back({"", {{0, 0}, {0, 1}, {0, 2}}});
    auto bytes = file.Serialize();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the level is loaded. Binary mode keeps the bytes untranslated.
    std::ofstream(dir / "spgamedata/EN/_v2/12", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                                        static_cast<std::streamsize>(bytes.size()));

    PlayerSegmentData data;
    data.assignedVariant = SegmentationVariant::Simple;
    // A stored Struggler gives 0.5 at level 12, which is within the first 50. The level file
    // exists only in the _v2 folder, so a loaded model also proves that the folder was passed on.
    data.currentSegment = S::Struggler;
    data.lastEvaluatedLanguage = "EN";
    Store(data);
    auto s = Started();
    levels->_segmentationService = s;   // the level service holds the segmentation, never the reverse
    LevelStartStream stream(12, GameMode::Normal);
    levels->CreateLevelModel(stream);
    ASSERT_TRUE(stream.levelModel);
    EXPECT_EQ(stream.requiredPoints, 10);   // 20 x 0.5
    EXPECT_EQ(levels->levelData.Suffix.value_or(""), "_v2");

    // The segmentation service is still alive here and was given this level service in Started. If
    // it held an owning reference, the two would keep each other alive and the watch would not
    // expire.
    std::weak_ptr<LevelService> watch = levels;
    levels.reset();
    EXPECT_TRUE(watch.expired());
    Engine::Application::SetDataPath("");
    fs::remove_all(dir);
}

}  // namespace
