// The visitor museums: the subtractive generator's sequence, the draws of levels and collectibles, the
// map and museum-set bags over several windows, the painting ladder over a small collection, and the
// visitors that the quest service's daily reseed gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GlobalRandom.h"
#include "framework/core/Localization.h"
#include "game/events/SubtractiveRandom.h"
#include "game/events/tests/MissionCenterTestSupport.h"

namespace {

using Engine::DateTime;
using Quenor::Ostrel::Localization;
using MetaTesting::Row;
using MissionTesting::Local;

// The expected numbers pin the generator's exact sequence. Painting movements are drawn from it by
// seed, so a change in its arithmetic would give a window's visitors other paintings.
TEST(MissionSubtractiveRandom, GoldenValues) {
    EXPECT_EQ(SubtractiveRandom(0).Next(), 1559595546);
    EXPECT_EQ(SubtractiveRandom(1).Next(), 534011718);
    // A negative seed is its absolute value; the Int32 minimum seeds as the maximum.
    EXPECT_EQ(SubtractiveRandom(-1).Next(), 534011718);
    // A second pair of opposite seeds shows that the sign is dropped in general and not just for
    // 1.
    EXPECT_EQ(SubtractiveRandom(-5).Next(), 726643700);
    EXPECT_EQ(SubtractiveRandom(5).Next(), 726643700);
    // The minimum has no positive counterpart in 32 bits, so negating it would overflow. Its first
    // draw equals that of the maximum, and seed 0 happens to give the same number.
    EXPECT_EQ(SubtractiveRandom(std::numeric_limits<std::int32_t>::min()).Next(), 1559595546);
    EXPECT_EQ(SubtractiveRandom(std::numeric_limits<std::int32_t>::max()).Next(), 1559595546);
    SubtractiveRandom r(42);
    // The upper bound is exclusive: Next(0, 4) may give 0 to 3, which fits an index into four
    // movements.
    for (int i = 0; i < 1000; ++i) {
        const int v = r.Next(0, 4);
        ASSERT_TRUE(v >= 0 && v < 4) << v;
    }
    // An empty range returns its lower bound instead of dividing by zero or failing.
    EXPECT_EQ(SubtractiveRandom(5).Next(3, 3), 3);
}

// The seed depends on the window's start date and the milestone's index, so a painting can be
// worked out again at any time without being stored.
TEST(MissionSubtractiveRandom, AWindowsMilestonesTakeStableMovements) {
    const DateTime monday = DateTime(2025, 3, 3);
    EXPECT_EQ(MissionCenterService::PaintingSeed(monday, 0), 1466171392);
    std::vector<int> movements;
    // A new generator is made for each milestone, so its movement doesn't depend on how many draws
    // the earlier milestones made.
    for (int i = 0; i < 5; ++i) movements.push_back(SubtractiveRandom(MissionCenterService::PaintingSeed(monday, i)).Next(0, 4));
    EXPECT_EQ(movements, (std::vector<int>{3, 0, 2, 0, 1}));
}

// Builds on the mission fixture, whose TearDown removes the scripted draws, so a script set here
// does not reach the next test.
class MissionVisitors : public MissionTesting::MissionFixture {
protected:
    // Draws of Value in turn, then 0.
    void ScriptValues(std::vector<float> values) {
        auto queue = std::make_shared<std::vector<float>>(std::move(values));
        // The queue and its position are shared pointers captured by value, because the script is
        // called long after this helper has returned.
        auto at = std::make_shared<std::size_t>(0);
        VisitorRandom::Script([queue, at] { return *at < queue->size() ? (*queue)[(*at)++] : 0.0f; }, nullptr);
    }
    // Moves the clock into the window after the stored one and lets the service roll over. A
    // Monday start gains four days and lands on Friday at 01:00; a Friday start gains three and
    // lands on Monday at 01:00. The extra hour keeps the time clear of the boundary itself.
    void NextWindow(MissionCenterService& s) {
        const DateTime start = s.Data()->periodStart;
        SetNow(MissionCenterService::IsFridayToSunday(start) ? start.AddDays(3).AddHours(1) : start.AddDays(4).AddHours(1));
        s.RefreshEventState();
    }
};

// Each level builds on the one before it, after clamping. From level 1 with draw 0 the first sum
// is 61, which is raised to 100; then come 100 + 96, 196 + 132, 328 + 168 and 496 + 204, the step
// of 60 times 1.6, 2.2, 2.8 and 3.4.
TEST_F(MissionVisitors, LevelsRiseFromTheCurrentLevelWithinTheirBounds) {
    auto s = Start();
    struct Case {
        int level;
        float v;
        std::vector<int> want;
    };
    const Case cases[] = {
        {1, 0.0f, {100, 196, 328, 496, 700}},            // 60-level steps, growing by 0.6 each milestone
        {8800, 1.0f, {9000, 9000, 9000, 9000, 9000}},    // 900-level steps, clamped
        {1, 0.5f, {166, 430, 793, 1255, 1816}},          // 60 + 0.125 x 840 = 165 per step
    };
    for (const Case& c : cases) {
        PersistentDataService::SetInt("CurrentLevel", c.level);
        // One draw for each of the five milestones; a shorter script would fall back to 0 for the
        // rest.
        ScriptValues(std::vector<float>(5, c.v));
        EXPECT_EQ(s->RollVisitorLevels(5), c.want) << c.level << " " << c.v;
    }
}

TEST_F(MissionVisitors, CollectiblesPreferRecentItemsAndHalveRepeats) {
    // The same draw of 0.5 picks b first and a second: once b is taken its weight is halved, so
    // the middle of the total weight moves back into a.
    ScriptValues({0.5f, 0.5f, 0.0f});
    EXPECT_EQ(MissionCenterService::RollVisitorCollectibles(3, {"a", "b", "c"}), (std::vector<std::string>{"b", "a", "a"}));
    // A draw of 1.0 lies at the very end of the weights and must still pick an item. With one item
    // in the pool, halving its weight can't stop it from being repeated.
    ScriptValues({1.0f, 0.9f});
    EXPECT_EQ(MissionCenterService::RollVisitorCollectibles(2, {"a"}), (std::vector<std::string>{"a", "a"}));
    // An empty pool or a count of zero gives an empty list, not a list of empty ids.
    EXPECT_TRUE(MissionCenterService::RollVisitorCollectibles(3, {}).empty());
    EXPECT_TRUE(MissionCenterService::RollVisitorCollectibles(0, {"a"}).empty());
    // The pool runs from newest to oldest and the count runs the other way, from 1 for the last
    // entry up to the pool's size for the first. An id that is not in the pool counts 0.
    const std::vector<std::string> pool{"newest", "middle", "oldest"};
    EXPECT_EQ(MissionCenterService::GetRecencyOwnedCount("oldest", pool), 1);
    EXPECT_EQ(MissionCenterService::GetRecencyOwnedCount("newest", pool), 3);
    EXPECT_EQ(MissionCenterService::GetRecencyOwnedCount("other", pool), 0);
    EXPECT_EQ(MissionCenterService::GetRecencyOwnedCount("", pool), 0);
}

TEST_F(MissionVisitors, ShuffleDrawsFromTheTopDown) {
    std::vector<std::pair<int, int>> asked;
    // Answering with the lowest value makes the result predictable, while the recorded bounds show
    // the order of the draws.
    VisitorRandom::Script(nullptr, [&](int lo, int hi) {
        asked.push_back({lo, hi});
        return lo;
    });
    // Traced from 0 1 2 3, swapping the top place with place 0 each time: 3 1 2 0, then 2 1 3 0,
    // then 1 2 3 0.
    EXPECT_EQ(MissionCenterService::ShuffleIndices(4), (std::vector<int>{1, 2, 3, 0}));
    // The upper bound is exclusive and shrinks by one with each draw. Four indices need three
    // draws, since the last one left has nowhere to go.
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{0, 4}, {0, 3}, {0, 2}}));
}

// Three maps and three sets fill exactly three windows, so the fourth window is the first that has
// to return to a map already shown.
TEST_F(MissionVisitors, MapsAndSetsDoNotRepeatUntilTheirBagIsUsedThenTheLayoutMovesOn) {
    auto s = Start();
    UseCatalogs(*s, MissionTesting::Maps(3, 2), 3);
    std::vector<int> maps, sets, layouts;
    for (int w = 0; w < 4; ++w) {
        // The first pass looks at the record that UseCatalogs has just drawn; the later passes
        // roll over to a new window first.
        if (w > 0) NextWindow(*s);
        const MissionCenterData& d = *s->Data();
        maps.push_back(d.activeMapIndex);
        sets.push_back(d.activeSetIndex);
        layouts.push_back(d.layoutIndex);
        // Maps is a pure formula, so a second catalogue made with the same counts serves as an
        // independent source of the expected countries.
        const auto catalog = MissionTesting::Maps(3, 2);
        std::vector<int> want;
        for (const auto& slot : *catalog->GetLayout(d.activeMapIndex, d.layoutIndex)) want.push_back(static_cast<int>(slot.city));
        EXPECT_EQ(*d.milestoneCountries, want) << w;
        for (int i = 0; i < 5; ++i) {
            // The test nicknames begin with their country's number, so the prefix ties the
            // visitor's name to the country of the map slot.
            EXPECT_EQ(s->GetMilestoneNickname(i).rfind(std::to_string(want[i]), 0), 0u) << s->GetMilestoneNickname(i);
            EXPECT_EQ(s->GetMilestoneCountryName(i), Localization::GetText("MissionCenterCountries" + std::to_string(want[i])));
        }
    }
    // The order within a bag is random, so the test asks for a permutation: each index once in the
    // first three windows.
    EXPECT_TRUE(std::is_permutation(maps.begin(), maps.begin() + 3, std::vector<int>{0, 1, 2}.begin()));
    EXPECT_TRUE(std::is_permutation(sets.begin(), sets.begin() + 3, std::vector<int>{0, 1, 2}.begin()));
    // The layout stays at 0 while the maps are new and moves to 1 when the fourth window reuses
    // one.
    EXPECT_EQ(layouts, (std::vector<int>{0, 0, 0, 1}));
}

TEST_F(MissionVisitors, AChangedMapAssetRelabelsTheVisitors) {
    auto s = Start();
    UseCatalogs(*s, MissionTesting::Maps(1, 1));
    auto changed = MissionTesting::Maps(1, 1);
    // This one-map catalogue puts countries 1 to 5 in its slots, so slot 2 changes from 3 to 30.
    changed->_maps[0].layouts[0].slots[2].city = MapCountry::Paraguay;
    s->UseCatalogs(MissionTesting::Sets(2), changed, MissionTesting::Nicknames());
    // Returning from a pause makes the service compare its record with the catalogue. No reset is
    // sent, so the new country and nickname come from relabelling the existing visitors.
    Get<MonoActionService>()->OnApplicationPause(false);
    EXPECT_EQ(s->Data()->milestoneCountries->at(2), 30);
    EXPECT_EQ(s->GetMilestoneNickname(2).substr(0, 2), "30");
    // Without catalogues the visitors have no home and no museum picture.
    s->UseCatalogs(nullptr, nullptr, nullptr);
    Send(std::make_shared<ResetMissionCenterFromAdminSignal>());
    EXPECT_EQ(*s->Data()->milestoneCountries, (std::vector<int>(5, 0)));
    EXPECT_EQ(*s->Data()->milestoneNicknames, (std::vector<std::string>(5, "")));
    // An index of -1 means that nothing was drawn, as 0 would be a valid first map or set.
    EXPECT_EQ(s->Data()->activeMapIndex, -1);
    EXPECT_EQ(s->Data()->activeSetIndex, -1);
    EXPECT_EQ(s->GetMilestoneMuseumSprite(0), nullptr);
    EXPECT_EQ(s->GetMilestoneCountryName(0), Localization::GetText(""));
}

TEST_F(MissionVisitors, QueriesAnswerNeutrallyOutsideTheMilestones) {
    auto s = Start();
    // One index below the range, the first one past the five milestones and one far outside it.
    for (int i : {-1, 5, 99}) {
        EXPECT_EQ(s->GetMilestoneVisitorLevel(i), 0);
        EXPECT_EQ(s->GetMilestoneMuseumSprite(i), nullptr);
        EXPECT_FALSE(s->GetMilestoneBustId(i).has_value());
        EXPECT_FALSE(s->GetMilestoneArtifactId(i).has_value());
        EXPECT_EQ(s->GetMilestoneCountryName(i), "");
        EXPECT_EQ(s->GetMilestoneNickname(i), "");
        EXPECT_FALSE(s->GetMilestoneBustName(i).has_value());
        EXPECT_FALSE(s->GetMilestonePaintingId(i).has_value());
        EXPECT_EQ(s->GetMilestoneTotalPieceCount(i), 0);
    }
}

TEST_F(MissionVisitors, PaintingsComeFromTheFirstMovementsLadder) {
    std::vector<Row> rows;
    // The painting names carry movement, second and third key without separators, so p413 belongs
    // to id 4_1_3 and the test can build a name from an id.
    for (const char* r : {"1", "2"})
        for (const char* p : {"1", "2", "3"}) rows.push_back({"1", r, p, std::string("p1") + r + p});
    for (const char* m : {"2", "3", "4"})
        for (const char* r : {"1", "2"})
            for (const char* p : {"1", "2", "3"}) rows.push_back({m, r, p, std::string("p") + m + r + p});
    // Costs are given for movement 1 alone: six entries of 40, which add up to 240. The other
    // movements' paintings follow the same ladder.
    data->Collection({{"1", "One"}, {"2", "Two"}, {"3", "Three"}, {"4", "Four"}}, rows,
                     {{1, 1, 1, 40}, {1, 1, 2, 40}, {1, 1, 3, 40}, {1, 2, 1, 40}, {1, 2, 2, 40}, {1, 2, 3, 40}});
    SetNow(Local(2025, 3, 4));   // the window of Monday 2025-03-03
    auto s = Start();
    // The movement draws depend on this start date, the same Monday as in the seed test above,
    // where milestones 0 and 1 draw 3 and 0.
    ASSERT_EQ(s->Data()->periodStart, DateTime(2025, 3, 3));
    auto ladder = s->BuildPaintingLadder();
    ASSERT_TRUE(ladder.has_value());
    EXPECT_EQ(ladder->MovementIds, (std::vector<std::string>{"1", "2", "3", "4"}));
    ASSERT_EQ(ladder->Entries.size(), 6u);
    EXPECT_EQ(ladder->Entries.back().CumulativeCost, 240);
    struct Case {
        int level;
        std::string id;
        int paintings;
    };
    // Milestone 0 draws movement index 3; a quarter of the level buys the ladder's paintings.
    const Case cases[] = {{100, "4_1_1", 4}, {480, "4_1_3", 12}, {5000, "4_2_3", 24}};
    for (const Case& c : cases) {
        // Writing the level straight into the live record is enough, as the painting is worked out
        // again on each query.
        s->Data()->milestoneMuseumLevels[0] = c.level;
        EXPECT_EQ(s->GetMilestonePaintingId(0).value_or("<none>"), c.id) << c.level;
        EXPECT_EQ(s->GetMilestonePaintingName(0).value_or("<none>"), "p" + std::string(1, c.id[0]) + c.id.substr(2, 1) + c.id.substr(4, 1));
        EXPECT_EQ(s->GetMilestonePaintingCount(0), c.paintings) << c.level;
    }
    s->Data()->milestoneMuseumLevels[1] = 100;
    EXPECT_EQ(s->GetMilestonePaintingId(1).value_or("<none>").substr(0, 1), "1");   // milestone 1: movement index 0
    // Level 0 stands for no visitor here, so the minimum of one painting does not apply.
    s->Data()->milestoneMuseumLevels[0] = 0;
    EXPECT_FALSE(s->GetMilestonePaintingId(0).has_value());
    EXPECT_EQ(s->GetMilestonePaintingCount(0), 0);
    fake->live["meta_parameter_v2"] = R"({"isActive":false})";
    // The changed record is followed by a reset of the remote values, as in Start. With the meta
    // feature off there is no ladder, and the painting queries answer with nothing even though the
    // level is set.
    RCService::Reset();
    s->Data()->milestoneMuseumLevels[1] = 100;
    EXPECT_FALSE(s->BuildPaintingLadder().has_value());
    EXPECT_FALSE(s->GetMilestonePaintingName(1).has_value());
}

TEST_F(MissionVisitors, TheQuestServicesDailyReseedGivesTheseVisitors) {
    // The level and the clock are set before the visitors are drawn, since both feed the result.
    PersistentDataService::SetInt("CurrentLevel", 150);
    SetNow(Local(2026, 3, 18, 9));
    // The shipped daily puzzle and heritage records release the statues and artifacts of the past months.
    for (const char* key : {"daily_puzzle_config_parameters_v2", "heritage_parameters_v2"}) fake->live[key] = MissionTesting::ShippedValue(key);
    // The shipped collection files are copied into the test's own data folder, so the ids drawn
    // are those of the real collection.
    for (const char* file : {"EN/statues.json", "EN/artifacts.json", "EN/heritages.json"}) {
        std::ifstream in(MetaTesting::CollectionData::Shipped() / file);
        std::stringstream text;
        text << in.rdbuf();
        data->Write(file, text.str());
    }
    auto s = Start();
    // Called on the service itself and not through the fixture's helper, which would send a reset
    // and draw visitors before the generator is seeded.
    s->UseCatalogs(MissionTesting::Sets(3), MissionTesting::Maps(4, 3), MissionTesting::Nicknames());
    // The daily quests reseed with day of year + year when they make the day's quests.
    Engine::Random::InitState(77 + 2026);
    // The draws must follow the seeding directly; another draw from the shared generator in
    // between would shift all the values after it.
    Send(std::make_shared<ResetMissionCenterFromAdminSignal>());
    const MissionCenterData& d = *s->Data();
    std::string got;
    for (int v : d.milestoneMuseumLevels) got += std::to_string(v) + " ";
    for (const auto& id : d.milestoneBustIds) got += "s" + id + " ";
    for (const auto& id : d.milestoneArtifactIds) got += "a" + id + " ";
    got += "set" + std::to_string(d.activeSetIndex) + " map" + std::to_string(d.activeMapIndex) + " ";
    for (std::size_t i = 0; i < 5; ++i) got += std::to_string(d.milestoneCountries->at(i)) + ":" + d.milestoneNicknames->at(i) + " ";
    // Levels, busts, artifacts, set, map and nicknames in one string, so a draw added, dropped or
    // reordered shows up as a whole. Map 0 with its first layout accounts for countries 1 to 5.
    EXPECT_EQ(got, "425 1121 1451 1661 4320 s0 s8 s3 s11 s0 a2_1 a2_1 a3_1 a1_1 a1_1 set2 map0 1:1a 2:2c 3:3c 4:4c 5:5b ");
}

}  // namespace
