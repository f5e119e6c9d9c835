// The player's progress records and the loop on top of them: won levels filling the current painting,
// the options for the next one, the commit, the stuck-state repair and the admin commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "game/composition/flow/GameSceneManager.h"
#include "framework/core/PersistentData.h"
#include "game/core/language/LanguageManager.h"
#include "game/core/services/FlowNeighbours.h"
#include "game/core/services/GameStateManager.h"
#include "game/core/services/InteractionManager.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameStreams.h"
#include "game/economy/PlayerInventory.h"
#include "game/meta/MetaMainController.h"
#include "game/meta/MetaProgressManager.h"
#include "game/meta/PlayerMetaProgressService.h"
#include "game/meta/tests/MetaTestSupport.h"

namespace {

namespace K = Quenor::Kelvar;
using MetaTesting::Need;
using MetaTesting::Row;
using Quenor::Ostrel::PersistentData;

// ---- The progress store ----

class ProgressStoreTest : public MetaTesting::MetaFixture {
protected:
    // Nine paintings: movement 1 has two rooms of three, movement 2 one room of three.
    void NinePaintings() {
        // Movement 2 gets room 1 only: the condition drops the pair 2/2, so twelve combinations
        // shrink to nine rows. Names are the ids joined, such as "123".
        std::vector<Row> rows;
        for (const char* m : {"1", "2"})
            for (const char* r : {"1", "2"})
                for (const char* p : {"1", "2", "3"})
                    if (std::string(m) == "1" || std::string(r) == "1") rows.push_back({m, r, p, std::string(m) + r + p});
        // Counts are given for movement 1 alone. The tests expect movement 2 to take them for the
        // same room and painting, so completing its room 1 reads +3 +4 +5.
        data->Collection({{"1", "Coastal Light"}, {"2", "Quiet Interiors"}}, rows,
                         {{1, 1, 1, 3}, {1, 1, 2, 4}, {1, 1, 3, 5}, {1, 2, 1, 6}, {1, 2, 2, 6}, {1, 2, 3, 7}});
    }
    std::shared_ptr<IPlayerMetaProgressService> Store() { return Get<IPlayerMetaProgressService>(); }
    // "collected/progress" of each painting record of a movement, room by room.
    std::string Record(int movement) {
        // Not a pure read: the first load of an existing movement also creates and saves its
        // record. An unknown movement gives null, hence "none". "1: [0|1] -0 -0 -0 [1|0] -0 +6 -0"
        // means one painting collected, in room 2, with progress 6, while room 1 has painting 1 as
        // its current one.
        auto record = Store()->LoadMetaMovementProgress(movement);
        if (!record) return "none";
        std::string text = std::to_string(record->collectedPaintingCount) + ":";
        for (const auto& room : record->rooms) {
            text += " [" + std::to_string(room.collectedPaintingCount) + "|" + std::to_string(room.currentPaintingId) + "]";
            for (const auto& p : room.paintings) text += std::string(p.isCollected ? " +" : " -") + std::to_string(p.currentProgress);
        }
        return text;
    }
};

TEST_F(ProgressStoreTest, AFirstReadMakesAndSavesAFreshRecord) {
    NinePaintings();
    EXPECT_EQ(Record(2), "0: [0|1] -0 -0 -0");
    EXPECT_EQ(Record(1), "0: [0|1] -0 -0 -0 [0|0] -0 -0 -0") << "room 1 is current, the others have no current painting";
    EXPECT_TRUE(PersistentData::Has("collection_1", "MetaMovements"));
    EXPECT_EQ(Store()->LoadMetaMovementProgress(9), nullptr) << "no such movement";
    // Each load must hand out its own object. The edit to a below is never saved, so a later load
    // still has to see room 1.
    auto a = Store()->LoadMetaMovementProgress(1), b = Store()->LoadMetaMovementProgress(1);
    a->currentRoomId = 2;
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(Store()->LoadMetaMovementProgress(1)->currentRoomId, 1) << "a change counts once saved";
}

TEST_F(ProgressStoreTest, ClaimsAndCompletionsKeepTheCounts) {
    NinePaintings();
    auto store = Store();
    // Claiming raises the progress straight to the required count, 6 for 1/2/2, and leaves room 2
    // without a current painting because room 1 stays the current room.
    store->ClaimSinglePainting(1, 2, 2);
    EXPECT_EQ(Record(1), "1: [0|1] -0 -0 -0 [1|0] -0 +6 -0");
    auto record = store->LoadMetaMovementProgress(1);
    // The indexes are zero-based, so this is painting 1/2/2 again. It stays collected with its
    // progress lowered to 2, which lets the second claim show that it restores 6 without counting
    // the painting twice.
    record->rooms[1].paintings[1].currentProgress = 2;
    store->SaveMetaMovementProgress(*record, 1);
    store->ClaimSinglePainting(1, 2, 2);
    EXPECT_EQ(Record(1), "1: [0|1] -0 -0 -0 [1|0] -0 +6 -0") << "claimed again: the same counts, the progress at its total";
    store->CompleteRoomByID(1, 1);
    EXPECT_EQ(Record(1), "4: [3|1] +3 +4 +5 [1|0] -0 +6 -0");
    store->CompleteMovementByID(2);
    EXPECT_EQ(Record(2), "3: [3|1] +3 +4 +5");
    // Four from movement 1 (one claimed, three by completing room 1) and three from movement 2.
    // This total is stored apart from the records, so both have to move together.
    EXPECT_EQ(PersistentDataService::GetInt("ClaimedPaintingCount"), 7);
    EXPECT_EQ(Dict()->Find("1")->GetRoomByID(1)->CollectedPaintingCount(), 3) << "the tree follows";
    EXPECT_TRUE(Dict()->Find("2")->GetRoomByID(1)->GetPaintingByID(3)->IsCollected());
    store->CompleteMovementByID(5);
    EXPECT_TRUE(EngineLogHas("CompleteMovementByID: movement 5 not found in collection."));
    store->UnlockAllPaintings();
    EXPECT_EQ(Record(1), "6: [3|1] +3 +4 +5 [3|0] +6 +6 +7");
    // Only 1/2/1 and 1/2/3 were still open, so the total goes from 7 to 9 and the seven collected
    // before are not counted again.
    EXPECT_EQ(PersistentDataService::GetInt("ClaimedPaintingCount"), 9);
}

// Half is rounded down: 3 paintings give 1 and 9 give 4. Each painting draws one key and the
// lowest keys win.
TEST_F(ProgressStoreTest, HalfTheCollectionUnlocksAtRandomAndNeverLessThanOne) {
    struct Case {
        bool nine;
        std::vector<float> keys;   // one per painting, in tree order
        int collected;
    };
    const Case cases[] = {
        {false, {0.9f, 0.1f, 0.5f}, 1},
        {true, {0.9f, 0.1f, 0.5f, 0.3f, 0.8f, 0.2f, 0.7f, 0.6f, 0.4f}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nine ? "nine" : "three");
        // Each case needs an empty store and a new data folder, so the fixture is rebuilt inside
        // the test. The framework's own SetUp before the loop and TearDown after it keep the calls
        // paired.
        TearDown();
        SetUp();
        if (c.nine) NinePaintings();
        else data->Collection({{"1", "Coastal Light"}, {"2", "Quiet Interiors"}}, {{"1", "1", "1", "a"}, {"1", "1", "2", "b"}, {"2", "1", "1", "c"}},
                              {{1, 1, 1, 3}, {1, 1, 2, 4}});
        // Resolved before the source is swapped, so that a draw made while the contexts come up
        // cannot use up a key and shift the rest.
        Store();
        std::size_t next = 0;
        // The source holds references to c and next, which end with this pass of the loop, so it
        // has to be replaced before then. The modulo starts the keys over if more are drawn than
        // listed.
        MetaRandom::SetSource([&c, &next] { return c.keys[next++ % c.keys.size()]; });
        Store()->UnlockHalfPaintingsRandomly();
        MetaRandom::SetSource([] { return 0.5f; });
        EXPECT_EQ(PersistentDataService::GetInt("ClaimedPaintingCount"), c.collected);
        // In the small case the keys fall as 0.9 to 1/1/1, 0.1 to 1/1/2 and 0.5 to 2/1/1, so the
        // single pick is known exactly.
        if (!c.nine) {
            EXPECT_EQ(Record(1), "1: [1|1] -0 +4") << "the lowest key, painting 1/1/2";
        }
    }
    // Already collected paintings among the kept ones add nothing.
    Store()->UnlockAllPaintings();
    // The fixture still holds the loop's last case, so the expected 9 depends on the nine-painting
    // case staying last in the table.
    Store()->UnlockHalfPaintingsRandomly();
    EXPECT_EQ(PersistentDataService::GetInt("ClaimedPaintingCount"), 9);
}

TEST_F(ProgressStoreTest, BulkOperationsOnAnEmptyCollectionLogTheirErrors) {
    // No collection is written here, and the test's data folder leaves the language folders and
    // the progress file out, so the tree has no movements.
    Store()->UnlockAllPaintings();
    Store()->UnlockHalfPaintingsRandomly();
    EXPECT_TRUE(EngineLogHas("UnlockAllPaintings: No movements found in collection!"));
    EXPECT_TRUE(EngineLogHas("UnlockHalfPaintingsRandomly: No movements found in collection!"));
}

TEST_F(ProgressStoreTest, ALanguageChangeRebuildsTheTreeAndTheProgressReturns) {
    NinePaintings();
    // Only the texts are written per language. The required counts sit in one file shared by all
    // languages, which is why painting 1/1/3 still needs 5 after the switch.
    data->Write("FR/collections.json", MetaTesting::Movements({{"1", "Lumière côtière"}, {"2", "Intérieurs paisibles"}}));
    std::vector<Row> rows;
    for (const char* r : {"1", "2"})
        for (const char* p : {"1", "2", "3"}) rows.push_back({"1", r, p, std::string("Tableau ") + r + p});
    for (const char* p : {"1", "2", "3"}) rows.push_back({"2", "1", p, std::string("Tableau 2") + p});
    data->Write("FR/paintings.json", MetaTesting::Paintings(rows));
    Store()->ClaimSinglePainting(1, 1, 3);
    // Holding the old movement keeps its memory in use, so the rebuilt one cannot land on the same
    // address and make the pointer comparison below meaningless.
    auto old = Dict()->Find("1");
    ASSERT_TRUE(ApplyLanguageConfig("FR", [this] { Project()->SendEvent(std::make_shared<LoadDictionarySignal>(), nullptr); }));
    auto painting = Dict()->Find("1")->GetRoomByID(1)->GetPaintingByID(3);
    EXPECT_NE(Dict()->Find("1").get(), old.get()) << "a new tree";
    EXPECT_EQ(painting->Name(), "Tableau 13");
    EXPECT_TRUE(painting->IsCollected());
    EXPECT_EQ(painting->CurrentProgress(), 5);
    EXPECT_EQ(Dict()->Find("1")->CollectedPaintingCount(), 1);
}

TEST_F(ProgressStoreTest, AnUnreadableRecordIsKeptAsideAndTheMovementStartsAfresh) {
    NinePaintings();
    // Cut-off JSON, stored before the first load of this movement. The exact text must survive
    // under the key with ".unreadable" added, while the movement gets a fresh record.
    PersistentData::Set("collection_2", std::string("{\"id\":2,\"rooms\":[{"), "MetaMovements");
    EXPECT_EQ(Record(2), "0: [0|1] -0 -0 -0");
    EXPECT_EQ(PersistentData::Get<std::string>("collection_2.unreadable", std::string(), "MetaMovements"), "{\"id\":2,\"rooms\":[{");
    EXPECT_TRUE(EngineLogHas("The progress record collection_2 cannot be read"));
}

// ---- The loop ----

class MetaLoopTest : public MetaTesting::MetaFixture {
protected:
    // The base SetUp comes first because it creates the data folder that Collection writes into.
    void SetUp() override {
        MetaFixture::SetUp();
        PersistentDataService::SetInt("CurrentLevel", 7);
        // Movement 1: a painting of 3 wins and one of 2, a room of one; movement 2 room 2 holds paintings 1 and 3.
        data->Collection({{"1", "Coastal Light"}, {"2", "Quiet Interiors"}, {"3", "Ink Mountains"}},
                         {{"1", "1", "1", "a"}, {"1", "1", "2", "b"}, {"1", "2", "1", "c"}, {"2", "1", "1", "d"}, {"2", "2", "1", "e"},
                          {"2", "2", "3", "f"}, {"3", "1", "1", "g"}},
                         {{1, 1, 1, 3}, {1, 1, 2, 2}, {1, 2, 1, 4}, {1, 2, 3, 2}});
        int index = 0;
        // The scenes have empty builders: the tests only ask whether the menu was loaded, not what
        // it contains.
        Engine::SceneManager::Register("MainMenu", index++, [](Engine::Scene&) {});
        Engine::SceneManager::Register("Gameplay", index++, [](Engine::Scene&) {});
        FlowNeighbours::SyncUserData() = [this](bool forced) { syncs.push_back(forced); };
    }
    // Brings the contexts up, then adds the listeners. Values that the start itself must see, such
    // as CurrentMovementId, have to be stored before this call.
    void Start() {
        Project();
        Bootstrap()->FollowEvent<PaintingCollectedSignal>(K::Callback<PaintingCollectedSignal&>([this](PaintingCollectedSignal&) { ++collectedSignals; }),
                                                          nullptr);
        // Stands in for whatever follows a level end: it counts each stream that gets this far and
        // ends it.
        Bootstrap()->FollowStream<LevelEndStream>(K::Callback<LevelEndStream&>([this](LevelEndStream& s) {
                                                      ++streamsThrough;
                                                      s.End();
                                                  }),
                                                  nullptr, 50);
    }
    void Win(GameMode mode = GameMode::Normal) {
        auto state = Get<IGameStateManager>();
        if (mode == GameMode::Normal) state->HandleGameWonNormal(mode);
        else state->HandleGameWonDaily(mode);
    }
    std::shared_ptr<IMetaProgressManager> Manager() { return Get<IMetaProgressManager>(); }
    std::shared_ptr<PlayerInventory> Inventory() { return Get<PlayerInventory>(); }
    // Reads like "2/2/1 1/4": movement, room, painting, then progress out of the required count.
    // The movement comes from the stored CurrentMovementId, the rest from the manager.
    std::string Current() {
        auto progress = Manager()->GetCurrentPaintingProgress();
        auto painting = Manager()->GetCurrentPainting();
        if (!progress || !painting) return "none";
        return std::to_string(PersistentDataService::GetInt("CurrentMovementId")) + "/" + std::to_string(painting->RoomId()) + "/" +
               std::to_string(painting->ID()) + " " + std::to_string(progress->currentProgress) + "/" +
               std::to_string(painting->TotalProgress()) + (progress->isCollected ? " collected" : "");
    }
    // The room shown is the current room in the option's own record, so an option has to carry the
    // room its painting lies in. A missing sprite adds a suffix and fails the comparison.
    std::vector<std::string> Options() {
        std::vector<std::string> out;
        for (const auto& o : Manager()->GetPaintingOptions())
            out.push_back(std::to_string(o.MovementProgress->id) + "/" + std::to_string(o.MovementProgress->currentRoomId) + "/" +
                          std::to_string(o.Painting->ID()) + (o.Painting->Sprite() ? "" : " no sprite"));
        return out;
    }

    // SetUp does not reset these, so a test that reruns it in a loop keeps adding to them.
    int collectedSignals = 0, streamsThrough = 0;
    std::vector<bool> syncs;
};

TEST_F(MetaLoopTest, ThreeNormalWinsCollectAThreeLevelPaintingFurtherWinsCountNothing) {
    Start();
    const std::string steps[] = {"1/1/1 1/3", "1/1/1 2/3", "1/1/1 3/3 collected"};
    for (const std::string& expected : steps) {
        Win();
        EXPECT_EQ(Current(), expected);
    }
    EXPECT_EQ(Inventory()->Get<PaintingItem>(), 1);
    EXPECT_EQ(PersistentDataService::GetInt("ClaimedPaintingCount"), 1);
    EXPECT_EQ(collectedSignals, 1);
    auto logged = analytics->Named("painting_collected");
    // An ASSERT, because the next line indexes the list and an empty one would be read out of
    // bounds.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].params, (std::vector<std::string>{"selected_painting_id:1_1_1", "meta_progress:[1,0,0]"}));
    EXPECT_EQ(Dict()->Find("1")->CollectedPaintingCount(), 1) << "applied to the tree";

    // The painting is already full at 3/3, so neither a normal nor a daily win may raise its
    // progress, add an item or send the signal again.
    Win();
    Win(GameMode::DailyPuzzle);
    EXPECT_EQ(Current(), "1/1/1 3/3 collected");
    EXPECT_EQ(Inventory()->Get<PaintingItem>(), 1);
    EXPECT_EQ(collectedSignals, 1);
    EXPECT_EQ(streamsThrough, 5) << "the stream goes on after every level";
}

TEST_F(MetaLoopTest, TheLastPaintingOfARoomAndOfAMovementCompletesThem) {
    // Movement 3 holds a single painting, which takes its count of 3 from movement 1. Three wins
    // therefore finish the painting, its room and the movement together.
    PersistentDataService::SetInt("CurrentMovementId", 3);
    Start();
    for (int i = 0; i < 3; ++i) Win();
    auto record = Get<IPlayerMetaProgressService>()->LoadMetaMovementProgress(3);
    EXPECT_TRUE(record->rooms[0].isCompleted);
    EXPECT_TRUE(record->isCompleted);
    auto first = Get<IPlayerMetaProgressService>()->LoadMetaMovementProgress(1);
    EXPECT_FALSE(first->isCompleted);
}

TEST_F(MetaLoopTest, OptionsComeFromUpToTwoUnfinishedMovements) {
    Start();
    auto store = Get<IPlayerMetaProgressService>();
    EXPECT_EQ(Options(), (std::vector<std::string>{"1/1/1", "2/1/1"})) << "three unfinished: the first two of the shuffle";
    // Leaves movement 2 with painting 3 of room 2 as its only open one. The ids skip 2, so the
    // next painting has to be found in the list and not by adding one.
    store->CompleteRoomByID(2, 1);
    store->ClaimSinglePainting(2, 2, 1);
    store->CompleteMovementByID(1);
    EXPECT_EQ(Options(), (std::vector<std::string>{"2/2/3", "3/1/1"})) << "the first open painting of each";
    store->CompleteMovementByID(3);
    EXPECT_EQ(Options(), (std::vector<std::string>{"2/2/3"}));
    store->CompleteMovementByID(2);
    EXPECT_TRUE(Options().empty());
}

TEST_F(MetaLoopTest, AMovementWithItsFirstRoomDoneOffersTheFirstOpenPaintingOfItsSecond) {
    Start();
    Get<IPlayerMetaProgressService>()->CompleteRoomByID(2, 1);
    Get<IPlayerMetaProgressService>()->CompleteMovementByID(1);
    Get<IPlayerMetaProgressService>()->CompleteMovementByID(3);
    EXPECT_EQ(Options(), (std::vector<std::string>{"2/2/1"}));
}

TEST_F(MetaLoopTest, CommittingAnOptionMovesTheCurrentPaintingAndUnblocksTheMenu) {
    Start();
    // Collecting the first painting puts one PaintingItem in the inventory, which the commit below
    // spends.
    for (int i = 0; i < 3; ++i) Win();
    auto interaction = Get<InteractionManager>();
    interaction->SetCategoryBlocked(ClickCategory::Menu, true);
    interaction->SetCategoryBlocked(ClickCategory::NavigationBar, true);
    Get<IPlayerMetaProgressService>()->CompleteRoomByID(2, 1);
    auto options = Manager()->GetPaintingOptions();
    ASSERT_EQ(options.size(), 2u);
    ASSERT_EQ(options[1].MovementProgress->currentRoomId, 2);
    // Drops syncs recorded during the wins, so that the commit alone accounts for the one unforced
    // sync expected below.
    syncs.clear();
    Manager()->SetCurrentPainting(options[1]);
    EXPECT_EQ(Current(), "2/2/1 0/4");
    EXPECT_EQ(Get<IPlayerMetaProgressService>()->LoadMetaMovementProgress(2)->currentRoomId, 2);
    EXPECT_EQ(Inventory()->Get<PaintingItem>(), 0);
    EXPECT_FALSE(interaction->IsCategoryBlocked(ClickCategory::Menu));
    EXPECT_FALSE(interaction->IsCategoryBlocked(ClickCategory::NavigationBar));
    EXPECT_EQ(syncs, (std::vector<bool>{false}));
    Win();
    EXPECT_EQ(Current(), "2/2/1 1/4") << "wins fill the new painting";
}

// The painting needs 3 wins. Stored progress 9 is brought down to 3, a missing item is added back,
// and a player who still has the item is left as is, with no recovery logged.
TEST_F(MetaLoopTest, AStuckCollectedPaintingGetsItsItemBackAtStart) {
    struct Case {
        int storedProgress;
        int items;
        int progressAfter, itemsAfter;
    };
    for (const Case& c : {Case{9, 0, 3, 1}, Case{3, 0, 3, 1}, Case{3, 1, 3, 1}}) {
        SCOPED_TRACE(c.storedProgress * 10 + c.items);
        TearDown();
        SetUp();
        // The third case expects no recovery line, so one left by an earlier case must not be
        // found.
        engineLog.clear();
        Start();
        auto store = Get<IPlayerMetaProgressService>();
        auto record = store->LoadMetaMovementProgress(1);
        record->rooms[0].paintings[0] = {1, c.storedProgress, true};
        store->SaveMetaMovementProgress(*record, 1);
        // Adds the difference, which may be zero or negative, so the inventory ends at exactly
        // c.items.
        Inventory()->Add<PaintingItem>(c.items - Inventory()->Get<PaintingItem>());
        // The doctored state is saved before the shell is torn down, and the templates are
        // registered again before the second Start, which is the one that performs the repair.
        Quenor::Ostrel::PersistentData::SaveAll();
        ResetShell();
        GameContextTemplates::Register();
        Start();
        EXPECT_EQ(Get<IPlayerMetaProgressService>()->LoadMetaMovementProgress(1)->rooms[0].paintings[0].currentProgress, c.progressAfter);
        EXPECT_EQ(Inventory()->Get<PaintingItem>(), c.itemsAfter);
        EXPECT_EQ(EngineLogHas("[MetaProgress] Recovered stuck painting: movement=1 room=1 painting=1"), c.items == 0);
    }
}

TEST_F(MetaLoopTest, AdminClaimsAndCompletionsOfTheCurrentPaintingMoveThePlayerOn) {
    Start();
    // Sends the signal through the project context. The handling is done when the call returns, so
    // the checks can follow at once.
    auto claim = [this](int movement, int room, int painting) {
        auto signal = std::make_shared<AdminClaimPaintingSignal>();
        signal->MovementId = movement;
        signal->RoomId = room;
        signal->PaintingId = painting;
        Project()->SendEvent(signal, nullptr);
    };
    claim(1, 1, 2);
    EXPECT_EQ(Current(), "1/1/1 0/3") << "not the current painting: only claimed";
    EXPECT_TRUE(EngineLogHas("[MetaMain] Claimed painting 1/1/2"));
    EXPECT_FALSE(GameSceneManager::IsLoadedScene("MainMenu"));
    claim(1, 1, 1);
    // Two options (movements 1 and 2); the fixed source picks the second.
    EXPECT_EQ(Current(), "2/1/1 0/3") << "the current one: a next painting is picked";
    EXPECT_TRUE(EngineLogHas("[MetaMain] Auto-selected next painting: Movement 2, Room 1, Painting 1"));
    // The menu load is checked only after a frame has run, unlike the new painting, which is in
    // place at once.
    Frame();
    EXPECT_TRUE(GameSceneManager::IsLoadedScene("MainMenu")) << "and the menu loads";

    // Room 2/1 holds the current painting, so completing it moves the player on as a claim does.
    // The fixed source takes the second option again, now 2/2/1, which needs 4.
    auto room = std::make_shared<AdminCompleteRoomSignal>();
    room->MovementId = 2;
    room->RoomId = 1;
    Project()->SendEvent(room, nullptr);
    EXPECT_TRUE(EngineLogHas("[MetaMain] Completed room 2/1"));
    EXPECT_EQ(Current(), "2/2/1 0/4");
}

class MetaSwitchTest : public MetaTesting::MetaFixture {};

TEST_F(MetaSwitchTest, WithTheSwitchOffThereIsNoMetaLayerAndLevelEndsPassThrough) {
    // Replaces the value from SetUp and has to come before the first Get, which brings the
    // contexts up.
    fake->live["meta_parameter_v2"] = R"({"isActive":false})";
    // A valid collection is present, so the null services below come from the switch and not from
    // missing data.
    data->Collection({{"1", "Coastal Light"}}, {{"1", "1", "1", "a"}}, {{1, 1, 1, 3}});
    EXPECT_EQ(Get<IMetaProgressManager>(), nullptr);
    EXPECT_EQ(Get<ICollectionLoader>(), nullptr);
    EXPECT_EQ(Get<IPlayerMetaProgressService>(), nullptr);
    EXPECT_EQ(Get<MetaMainController>(), nullptr);
    int through = 0;
    Bootstrap()->FollowStream<LevelEndStream>(K::Callback<LevelEndStream&>([&through](LevelEndStream& s) {
                                                  ++through;
                                                  s.End();
                                              }),
                                              nullptr, 50);
    Get<IGameStateManager>()->HandleGameWonNormal(GameMode::Normal);
    EXPECT_EQ(through, 1);
    // The inventory belongs to the economy and still resolves without the meta layer, but the win
    // adds no painting item.
    EXPECT_EQ(Get<PlayerInventory>()->Get<PaintingItem>(), 0);
}

}  // namespace
