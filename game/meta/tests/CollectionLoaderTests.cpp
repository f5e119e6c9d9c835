// The collection read from its texts: order, name keys, required counts from movement 1's table,
// quick mode, the error of each missing or broken text, refused data, and the first-painting decision.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "game/meta/CollectionLoader.h"
#include "game/meta/CollectionRules.h"
#include "game/meta/FirstPaintingProgressManager.h"
#include "game/meta/MetaAssetLoader.h"
#include "game/meta/MetaMovementAsset.h"
#include "game/meta/tests/MetaTestSupport.h"

namespace {

using MetaTesting::Need;
using MetaTesting::Row;

// Three movements; movement 3's own table says 99 everywhere, movement 1's table decides.
const std::vector<std::pair<std::string, std::string>> kMovements = {{"1", "Dawn Light"}, {"2", "Quiet\nRooms"}, {"3", "Bold Forms"}};
// Movement, room, painting and name, listed out of order on purpose: the tree has to come out
// sorted even though painting 2 stands before 1 and room 2 before 1.
const std::vector<Row> kRows = {
    {"1", "1", "2", "B"}, {"1", "1", "1", "A"}, {"2", "2", "1", "D"}, {"2", "1", "1", "C"}, {"3", "2", "4", "E"}, {"3", "1", "1", "F"},
};
// Movement, room, painting and required count. Movement 2 has no rows at all, and the 99s under
// movement 3 would show up in the tree if its own table were read.
const std::vector<Need> kNeeds = {
    {1, 1, 1, 4}, {1, 1, 2, 5}, {1, 2, 1, 6}, {1, 2, 4, 8}, {3, 2, 4, 99}, {3, 1, 1, 99},
};

// Texts are written through data and settings through PersistentDataService first; Dict() or
// Tree() then gives the collection loaded from them. A setting such as the language therefore has
// to be stored before the first of these calls.
class CollectionLoaderTest : public MetaTesting::MetaFixture {};

TEST_F(CollectionLoaderTest, TheTreeIsOrderedAndEveryCountComesFromMovementOnesTable) {
    data->Collection(kMovements, kRows, kNeeds);
    // Each entry reads movement/room/painting:required. 2/1/1 and 3/1/1 both need 4, the count
    // movement 1 has for room 1, painting 1, and 3/2/4 needs 8 from movement 1's row for room 2,
    // painting 4.
    EXPECT_EQ(Tree(), (std::vector<std::string>{"1/1/1:4", "1/1/2:5", "2/1/1:4", "2/2/1:6", "3/1/1:4", "3/2/4:8"}));
    auto dict = Dict();
    EXPECT_EQ(dict->Find("2")->NameKey(), "Quiet_Rooms") << "a newline becomes _ as a space does";
    EXPECT_EQ(dict->Find("1")->NameKey(), "Dawn_Light");
    // Movements are found by number as well as by their text id.
    auto painting = dict->Find(1)->GetRoomByID(1)->GetPaintingByID(2);
    ASSERT_NE(painting, nullptr);
    EXPECT_EQ(painting->Name(), "B");
    EXPECT_EQ(painting->MovementKey(), "Dawn_Light");
    EXPECT_EQ(painting->RoomId(), 1);
    EXPECT_EQ(painting->Location(), "Lexora collection");
}

TEST_F(CollectionLoaderTest, ANameKeyIsEnglishAndFallsBackToTheLocalName) {
    // The English list stops at movement 2, while the French one written next has three. Movement
    // 3 can then take its key from its French name alone.
    data->Collection({{"1", "Dawn Light"}, {"2", "Quiet Rooms"}}, kRows, kNeeds);
    data->Write("FR/collections.json", MetaTesting::Movements({{"1", "Lumière de l'aube"}, {"2", "Pièces calmes"}, {"3", "Formes audacieuses"}}));
    data->Write("FR/paintings.json", MetaTesting::Paintings(kRows));
    PersistentDataService::SetString("Language", "FR");
    auto dict = Dict();
    ASSERT_EQ(dict->Count(), 3u);
    EXPECT_EQ(dict->Find("1")->Name(), "Lumière de l'aube");
    EXPECT_EQ(dict->Find("1")->NameKey(), "Dawn_Light");
    // The fallback name goes through the same replacement, so its space becomes _ too.
    EXPECT_EQ(dict->Find("3")->NameKey(), "Formes_audacieuses") << "movement 3 is missing from the English list";
}

TEST_F(CollectionLoaderTest, QuickModeNeedsOneWinForEveryPaintingButTheFirst) {
    data->Collection(kMovements, kRows, kNeeds);
    // The exception is the first painting of the whole collection, not of each movement: 1/1/1
    // keeps its 4, while 2/1/1 drops to 1 although both take their count from the same row.
    PersistentDataService::SetBool("QuickPaintingMode", true);
    EXPECT_EQ(Tree(), (std::vector<std::string>{"1/1/1:4", "1/1/2:1", "2/1/1:1", "2/2/1:1", "3/1/1:1", "3/2/4:1"}));
}

TEST_F(CollectionLoaderTest, TheTestTableIsReadWhileTheTestSwitchIsOn) {
    data->Collection(kMovements, kRows, kNeeds);
    // Both tables are present and disagree on every row, so the counts tell which one was read.
    // The rule of movement 1's table stays in force: its 2 for room 1, painting 1 also reaches
    // movements 2 and 3.
    data->Write("collection_progress_test.json", MetaTesting::Progress({{1, 1, 1, 2}, {1, 1, 2, 1}, {1, 2, 1, 1}, {1, 2, 4, 1}}));
    PersistentDataService::SetBool("MetaProgressTest", true);
    EXPECT_EQ(Tree(), (std::vector<std::string>{"1/1/1:2", "1/1/2:1", "2/1/1:2", "2/2/1:1", "3/1/1:2", "3/2/4:1"}));
}

TEST_F(CollectionLoaderTest, AMissingOrBrokenTextLeavesNoMovementsWithItsErrors) {
    // One text is spoiled per case and the rest stay intact. Whichever it is, the dictionary comes
    // out empty and not partly filled.
    struct Case {
        const char* file;
        const char* text;   // null: missing
        std::vector<std::string> errors;
    };
    // With English as the language, EN/collections.json serves twice, for the names and for the
    // name keys, so its failure is reported under two names. The deserialize messages stop at the
    // colon, leaving out the parser's own detail.
    const Case cases[] = {
        {"EN/collections.json", nullptr,
         {"Failed to load collections.json file", "Failed to load EN/collections.json file", "Failed to load collection or painting data"}},
        {"EN/collections.json", "[{\"movementId\":",
         {"Failed to deserialize collections.json: ", "Failed to deserialize EN/collections.json: ", "Failed to load collection or painting data"}},
        {"EN/paintings.json", nullptr, {"Failed to load paintings.json file", "Failed to load collection or painting data"}},
        {"EN/paintings.json", "{\"not\":\"a list\"}", {"Failed to deserialize paintings.json: ", "Failed to load collection or painting data"}},
        {"collection_progress.json", nullptr, {"Failed to load collection_progress.json file", "Failed to load collection progress data"}},
        {"collection_progress.json", "{\"movements\":[{\"id\":1,", {"Failed to deserialize collection_progress.json: ", "Failed to load collection progress data"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.text ? " broken" : " missing"));
        // A whole new fixture for each case, so that neither a loaded collection nor errors logged
        // by the case before can satisfy the checks.
        TearDown();
        SetUp();
        // Intact texts come first; the one under test is then overwritten or removed.
        data->Collection(kMovements, kRows, kNeeds);
        if (c.text) data->Write(c.file, c.text);
        else std::filesystem::remove(std::filesystem::path(Engine::Application::DataPath()) / c.file);
        EXPECT_TRUE(Dict()->Empty());
        for (const auto& error : c.errors) EXPECT_TRUE(EngineLogHas(error)) << error;
    }
}

TEST_F(CollectionLoaderTest, WithoutTheEnglishListNothingLoads) {
    // All the texts exist in German and none in English. A single movement absent from the English
    // list falls back to its local name, but without the list itself the load fails.
    data->Collection(kMovements, kRows, kNeeds, "DE");
    PersistentDataService::SetString("Language", "DE");
    EXPECT_TRUE(Dict()->Empty());
    EXPECT_TRUE(EngineLogHas("Failed to load EN collection data for nameKey"));
}

// Each case holds one defect in otherwise loadable data, and that one defect empties the entire
// collection. Nothing is left out or repaired to let the rest load.
TEST_F(CollectionLoaderTest, DataBreakingTheRulesAreRefused) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> movements;
        std::vector<Row> rows;
        std::vector<Need> needs;
        const char* problem;
    };
    // In the fourth case movement 2's own table does list room 3, painting 2. That does not help,
    // because counts are looked up under movement 1. The fifth has a room 1, but its lowest
    // painting is 2.
    const Case cases[] = {
        {"a movement id that is no number", {{"1", "A"}, {"two", "B"}}, {{"1", "1", "1", "a"}}, {{1, 1, 1, 3}}, "movement id 'two' is not a number"},
        {"a movement listed twice", {{"1", "A"}, {"1", "B"}}, {{"1", "1", "1", "a"}}, {{1, 1, 1, 3}}, "movement 1 is listed twice"},
        {"a room id that is no number", {{"1", "A"}}, {{"1", "1", "1", "a"}, {"1", "x", "1", "b"}}, {{1, 1, 1, 3}}, "has an id that is not a number"},
        {"a painting outside movement 1's table", {{"1", "A"}, {"2", "B"}}, {{"1", "1", "1", "a"}, {"2", "3", "2", "b"}}, {{1, 1, 1, 3}, {2, 3, 2, 5}},
         "movement 1's progress table has no room 3, painting 2"},
        {"no first painting", {{"1", "A"}}, {{"1", "1", "2", "a"}}, {{1, 1, 2, 3}}, "movement 1 has no room 1 with a painting 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        data->Collection(c.movements, c.rows, c.needs);
        EXPECT_TRUE(Dict()->Empty());
        EXPECT_TRUE(EngineLogHas(c.problem));
    }
}

TEST_F(CollectionLoaderTest, AMovementWithoutPaintingsIsSkippedTheOthersLoad) {
    // Unlike the refused data above, a movement that no painting row mentions costs just itself:
    // movement 4 is reported and movement 1 still loads.
    data->Collection({{"1", "A"}, {"4", "Empty"}}, {{"1", "1", "1", "a"}}, {{1, 1, 1, 3}});
    EXPECT_EQ(Tree(), (std::vector<std::string>{"1/1/1:3"}));
    EXPECT_TRUE(EngineLogHas("No paintings found for movement 4"));
}

TEST_F(CollectionLoaderTest, ALanguageOutsideTheTwentyReadsAsMissing) {
    data->Collection(kMovements, kRows, kNeeds);
    // A folder of texts that is there, under a name that is not one of the game's languages.
    data->Write("XY/collections.json", MetaTesting::Movements(kMovements));
    data->Write("XY/paintings.json", MetaTesting::Paintings(kRows));
    // The folder and its texts exist, so the failure comes from the check of the stored language
    // and not from the disk.
    PersistentDataService::SetString("Language", "XY");
    EXPECT_TRUE(Dict()->Empty());
    EXPECT_TRUE(EngineLogHas("The stored language 'XY' is not one of the game's"));
    EXPECT_TRUE(EngineLogHas("Failed to load collections.json file"));
}

TEST_F(CollectionLoaderTest, AReloadRefillsTheSameDictionaryWithNewObjects) {
    data->Collection(kMovements, kRows, kNeeds);
    auto loader = Get<ICollectionLoader>();
    auto before = loader->MovementDict();
    // Held on to across the reload. While the old movement is alive its address cannot be reused,
    // which makes the later comparison of pointers meaningful.
    auto oldMovement = before->Find("1");
    // Progress set on the old painting, to show that it does not carry over to the one that
    // replaces it.
    oldMovement->GetRoomByID(1)->GetPaintingByID(1)->SetCurrentProgress(3);
    data->Collection({{"1", "Dawn Light"}}, {{"1", "1", "1", "A"}}, kNeeds);
    auto after = loader->LoadCollection();
    // Whoever kept the dictionary from before sees the new content without asking again.
    // Movements, rooms or paintings taken from it earlier are the old objects and no longer belong
    // to it.
    EXPECT_EQ(after.get(), before.get());
    EXPECT_EQ(after->Count(), 1u);
    EXPECT_NE(after->Find("1").get(), oldMovement.get());
    EXPECT_EQ(after->Find("1")->GetRoomByID(1)->GetPaintingByID(1)->CurrentProgress(), 0) << "a load applies no progress";
}

TEST_F(CollectionLoaderTest, ThePaintingSlotsOfAMovementAsset) {
    MetaMovementAsset asset;
    // Ten slots, enough for two rooms of five.
    for (int i = 0; i < 10; ++i) asset.paintings.push_back("slot" + std::to_string(i));
    struct Case {
        int room, painting;
        const char* slot;   // null: none
    };
    // Room 1, painting 6 is not refused: it runs on into slot5, the same slot as room 2, painting
    // 1. The last two cases fall off either end of the list.
    for (const Case& c : {Case{2, 1, "slot5"}, Case{1, 6, "slot5"}, Case{1, 1, "slot0"}, Case{0, 1, nullptr}, Case{3, 1, nullptr}}) {
        SCOPED_TRACE(std::to_string(c.room) + "/" + std::to_string(c.painting));
        // Both ids start at 1 and a room takes five slots: room 2, painting 1 gives 10 - 6 + 1 =
        // 5. Room 0 gives -5 and room 3 gives 10, one past the last slot. The type is signed so
        // that the negative result stays visible.
        const long index = static_cast<long>(c.room) * 5 - 6 + c.painting;
        EXPECT_EQ(asset.GetPainting(c.room, c.painting) != nullptr, c.slot != nullptr);
        if (c.slot) {
            EXPECT_EQ(asset.paintings[static_cast<std::size_t>(index)], c.slot);
        }
    }
}

// ---- The first painting ----

class FirstPaintingTest : public MetaTesting::MetaFixture {
protected:
    // The level and the texts are stored before the loader is asked for, because the decision
    // about the first painting falls during the load and depends on the level. Remote values must
    // be set by the test before it calls this.
    void Load(int level) {
        PersistentDataService::SetInt("CurrentLevel", level);
        data->Collection(kMovements, kRows, kNeeds);
        auto loader = Get<ICollectionLoader>();
        ASSERT_NE(loader, nullptr);
        loader->LoadCollection();
    }
    // The count the first painting of the collection needs, after any override has been applied.
    int FirstRequired() { return Dict()->Find("1")->GetRoomByID(1)->GetPaintingByID(1)->TotalProgress(); }
};

// The required count is the decided value plus one: an override of 2 gives 3, and the decided 3
// goes with the table's 4. At level 7 the override is ignored even though it is active.
TEST_F(FirstPaintingTest, TheFirstPaintingIsDecidedOnceByLevelAndOverride) {
    struct Case {
        const char* what;
        int level;
        const char* override;
        int required;     // table: 4
        int decided;
    };
    const Case cases[] = {
        {"a new player with the override", 1, R"({"isActive":true,"tutorialLevelCount":2})", 3, 2},
        {"a new player without it", 1, R"({"isActive":false,"tutorialLevelCount":2})", 4, 3},
        {"a player already at level 7", 7, R"({"isActive":true,"tutorialLevelCount":2})", 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        fake->live["tutorial_flow_parameters_v2"] = c.override;
        Load(c.level);
        EXPECT_EQ(FirstRequired(), c.required);
        EXPECT_EQ(PersistentDataService::GetInt("FirstPaintingOverrideValue"), c.decided);
        EXPECT_TRUE(PersistentDataService::GetBool("FirstPaintingOverrideDecided"));

        // A later change of the override moves nothing.
        RCService::Reset();
        // The service was reset, so the new value of 9 can be read, and the collection is loaded
        // again. The stored decision still wins over it.
        fake->live["tutorial_flow_parameters_v2"] = R"({"isActive":true,"tutorialLevelCount":9})";
        Get<ICollectionLoader>()->LoadCollection();
        EXPECT_EQ(FirstRequired(), c.required);
        EXPECT_EQ(Get<FirstPaintingProgressManager>()->GetTutorialLevelCount(4), c.decided);
    }
}

TEST_F(FirstPaintingTest, ANewPlayerDecidedWithoutTheOverrideKeepsTheRateUsLevelsOfThatMoment) {
    fake->live["rate_us_parameters"] = R"({"isActive":true,"pushLevels":[8,20]})";
    auto manager = Get<FirstPaintingProgressManager>();
    // The list a caller would have at hand. It differs from the remote {8, 20}, so the result
    // shows which of the two was chosen.
    const std::optional<std::vector<int>> live = std::vector<int>{30};
    EXPECT_EQ(manager->GetRateUsPushLevels(live), live) << "no decision yet";
    // Makes the decision for a new player while no tutorial override is active.
    Load(1);
    EXPECT_EQ(manager->GetRateUsPushLevels(live), live) << "the override is off";
    RCService::Reset();
    // Switching the override on after the decision is what brings the kept list into use; until
    // then the caller's own list is handed back.
    fake->live["tutorial_flow_parameters_v2"] = R"({"isActive":true,"tutorialLevelCount":2})";
    EXPECT_EQ(manager->GetRateUsPushLevels(live), (std::vector<int>{8, 20}));

    // The frozen list outlives the run.
    auto again = std::make_shared<FirstPaintingProgressManager>();
    // A new manager has nothing in memory, so the list it returns comes from what the first one
    // stored.
    again->Initialize();
    EXPECT_EQ(again->GetRateUsPushLevels(live), (std::vector<int>{8, 20}));
}

TEST_F(FirstPaintingTest, TheFetchStatusOfTheDecidingLoadIsReported) {
    // True is a completed fetch, false a failed one, and no value a fetch that has not finished.
    // The last two give different events, and a completed fetch gives none.
    struct Case {
        std::optional<bool> status;
        std::vector<std::string> events;
    };
    for (const Case& c : {Case{true, {}}, Case{false, {"first_painting_RC_fetch_failed"}}, Case{std::nullopt, {"first_painting_RC_fetch_not_completed"}}}) {
        TearDown();
        SetUp();
        // Set before the load, since the status is looked at when the decision is made.
        fake->SetStatus(c.status);
        // Without a fetch the live values are not read: the switch comes from the panel's override.
        Quenor::Ostrel::RemoteConfigPanel::ModifiedParametersDict["meta_parameter_v2"] = R"({"isActive":true})";
        Load(1);
        // The dictionary is static and outlives the fixture, so the entry is removed by hand
        // before the next case or test can see it.
        Quenor::Ostrel::RemoteConfigPanel::ModifiedParametersDict.erase("meta_parameter_v2");
        std::vector<std::string> names;
        // Other events of the load are left out, so the comparison covers the first painting's
        // alone, in the order they were sent.
        for (const auto& e : analytics->events)
            if (e.name.rfind("first_painting_", 0) == 0) names.push_back(e.name);
        EXPECT_EQ(names, c.events);
    }
}

// ---- The shipped collection ----

TEST(ShippedCollection, TheShippedDataKeepEveryRule) {
    // Checks the data in the source tree directly, without a loader or a fixture.
    const auto data = std::filesystem::path(LEXORA_SOURCE_DIR) / "data";
    const std::vector<std::string> problems = CollectionRules::CheckShippedData(data, data / "art");
    // All the problems are joined into one message, so that a failing run lists them together and
    // not just the first.
    std::string all;
    for (const auto& p : problems) all += p + "\n";
    EXPECT_TRUE(problems.empty()) << all;
}

TEST_F(CollectionLoaderTest, TheShippedCollectionLoadsInEveryLanguage) {
    // Lets go of the fixture's own texts, so that the loader reads the shipped ones.
    data.reset();
    for (const auto& row : LanguageHandler::Table()) {
        SCOPED_TRACE(row.id);
        PersistentDataService::SetString("Language", row.id);
        // An explicit load for each language: the loader keeps its dictionary, so a changed
        // language setting takes effect when the collection is read again.
        auto dict = Get<ICollectionLoader>()->LoadCollection();
        ASSERT_GE(dict->Count(), 4u);
        for (const auto& [key, movement] : *dict) {
            EXPECT_GE(movement->Rooms().size(), 2u) << key;
            // The asset is found by the name key, which comes from the English list. That is why
            // the lookup has to succeed under each language, while the displayed names differ.
            auto asset = Get<MetaAssetLoader>()->GetMovementAsset(movement->NameKey());
            ASSERT_NE(asset, nullptr) << movement->NameKey();
            for (const auto& room : movement->Rooms())
                for (const auto& painting : room->Paintings()) EXPECT_FALSE(painting->Name().empty());
        }
    }
}

}  // namespace
