/*
 * Feeds reply strings to the parser and applies the parsed rewards through the handler that the
 * composed game registers. The effects are then read back from the inventory, the stored level,
 * the progress services, the log, the recorded analytics and the recorded sync calls. The fixture
 * resets the static services around each test, so SetUp has to install the fake config, clock and
 * language before a test touches the handler.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <optional>
#include <string>
#include <vector>

#include "framework/analytics/Analytics.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/tests/RemoteConfigTestSupport.h"
#include "framework/platform/DateTimeAPI.h"
#include "game/composition/tests/ShellTestSupport.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "game/core/services/FlowNeighbours.h"
#include "game/settings/RedeemCodeHandler.h"
#include "game/settings/RedeemCodeParser.h"

namespace {

// Stands in for the analytics backend and keeps events in the order they were logged. Both
// overloads are recorded, so an event without parameters still shows up, with an empty set.
class RecordingAnalytics : public Quenor::Ostrel::AnalyticsManagerPlaceholder {
public:
    std::vector<std::pair<std::string, Quenor::Ostrel::EventParams>> events;
    void LogEvent(const std::string& name) override { events.emplace_back(name, Quenor::Ostrel::EventParams{}); }
    void LogEvent(const std::string& name, const Quenor::Ostrel::EventParams& params) override { events.emplace_back(name, params); }
    // Joins the parameters of every event with this name as "key=value", separated by spaces. A
    // second event of the same name would lengthen the text, so comparing the whole string also
    // catches double logging. An event that was never logged gives an empty string.
    std::string Params(const std::string& event) const {
        std::string text;
        for (const auto& [name, params] : events)
            if (name == event)
                for (const auto& p : params) text += (text.empty() ? "" : " ") + p.Key() + "=" + p.ValueText();
        return text;
    }
};

class Redeem : public ShellTesting::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        RCService::Reset();
        fake = Quenor::Ostrel::Testing::InstallFetchedFake();
        fake->live["meta_parameter_v2"] = R"({"isActive":true})";
        Quenor::Ostrel::DateTimeAPI::Reset();
        Engine::WallClock::Set(Engine::DateTime(2027, 3, 15, 12, 0, 0, 0, Engine::DateTimeKind::Local));
        PersistentDataService::SetString("Language", "EN");
        Quenor::Ostrel::Analytics::UseInstance(analytics);
        // Replaces the sync hook, so a test can check both how often a sync was requested and
        // whether it was forced.
        FlowNeighbours::SyncUserData() = [this](bool forced) { syncs.push_back(forced); };
    }
    void TearDown() override {
        Quenor::Ostrel::Analytics::Reset();
        RCService::Reset();
        Quenor::Ostrel::RemoteConfigManager::Reset();
        ShellFixture::TearDown();
    }
    // The handler the settings context made at start-up.
    std::shared_ptr<RedeemCodeHandler> Handler() {
        // The handler is resolved from the child contexts, and the first one that yields it wins.
        // The result is null when none does, hence the assertion at the start of each test that
        // uses it.
        for (Quenor::Kelvar::Context* child : Project()->ChildContexts())
            if (auto handler = child->Resolve<RedeemCodeHandler>(nullptr, Quenor::Kelvar::ServiceType::DEFAULT_ID, false)) return handler;
        return nullptr;
    }
    template <class T> std::shared_ptr<T> Service() { return Project()->Resolve<T>(); }

    std::shared_ptr<Quenor::Ostrel::Testing::FakeRemoteConfigBackend> fake;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::vector<bool> syncs;
};

TEST_F(Redeem, RepliesParseOrAreRefused) {
    struct Case {
        const char* reply;
        bool accepted;
        int coins, hints, level, rubies;
        std::vector<PaintingReward> paintings;
        std::vector<int> busts;
        std::vector<std::pair<int, int>> artifacts;
    };
    // The seven fields are coins, hints, level, paintings, busts, rubies and artifacts, with N in
    // either case for nothing. The fourth accepted row shows that bad list entries are dropped one
    // by one: of 0.1.1, 2.1 and 4.0.0 only the last survives. Bust 13 passes here because its
    // range is checked when the reward is applied. A bad number in a single-value field refuses
    // the whole reply instead.
    const Case cases[] = {
        {"500_5_N_2.1.0-3.2.4_1-12_10_7,3", true, 500, 5, 0, 10, {{2, 1, 0}, {3, 2, 4}}, {1, 12}, {{7, 3}}},
        {"N_N_N_N_N_N_N", true, 0, 0, 0, 0, {}, {}, {}},
        {"n_n_n_n_n_n_n", true, 0, 0, 0, 0, {}, {}, {}},
        {"1_2_30_0.1.1-2.1-4.0.0_13-x_0_1,2-5-a,b", true, 1, 2, 30, 0, {{4, 0, 0}}, {13}, {{1, 2}}},
        {"1_2_3_4_5_6", false},
        {"1_2_3_4_5_6_7_8", false},
        {"-5_N_N_N_N_N_N", false},
        {"99999999999_N_N_N_N_N_N", false},   // more than an int holds
        {"N_N_N_N_N_x_N", false},
        {"", false},
    };
    for (const Case& c : cases) {
        std::optional<RedeemCodeReward> reward;
        ASSERT_EQ(RedeemCodeParser::TryParse(c.reply, reward), c.accepted) << c.reply;
        ASSERT_EQ(reward.has_value(), c.accepted) << c.reply;
        // Refused rows leave the expected values unset, and there is no reward to read.
        if (!c.accepted) continue;
        EXPECT_EQ(reward->coinAmount, c.coins) << c.reply;
        EXPECT_EQ(reward->hintAmount, c.hints) << c.reply;
        EXPECT_EQ(reward->levelToSet, c.level) << c.reply;
        EXPECT_EQ(reward->Ruby, c.rubies) << c.reply;
        EXPECT_EQ(reward->paintings, c.paintings) << c.reply;
        EXPECT_EQ(reward->BustIds, c.busts) << c.reply;
        EXPECT_EQ(reward->Artifacts, c.artifacts) << c.reply;
    }
    // Dropped entries and refused replies each leave a log line that names the offending part.
    EXPECT_TRUE(EngineLogHas("[RedeemCodeParser] Invalid movement ID in: 0.1.1"));
    EXPECT_TRUE(EngineLogHas("[RedeemCodeParser] Invalid painting format: 2.1. Expected format: movementId.roomId.paintingId"));
    EXPECT_TRUE(EngineLogHas("[RedeemCodeParser] Invalid format. Expected 7 parts, got 6"));
    EXPECT_TRUE(EngineLogHas("[RedeemCodeParser] Invalid coin amount: -5"));
}

TEST_F(Redeem, ARewardGrantsExactlyItsItems) {
    auto handler = Handler();
    ASSERT_NE(handler, nullptr) << "registered in the settings context";
    auto inventory = Service<PlayerInventory>();
    // Amounts are compared with what the player already had, so the test does not depend on the
    // starting balance.
    const int coins = inventory->GetCurrency<Coin>(), hints = inventory->GetCurrency<Hint>(), rubies = inventory->GetCurrency<Ruby>();
    const int level = PersistentDataService::GetInt("CurrentLevel");

    std::optional<RedeemCodeReward> reward;
    // Mixes valid items with two that parse but cannot be granted: painting 3.2.4 and bust 13.
    ASSERT_TRUE(RedeemCodeParser::TryParse("500_5_N_2.1.0-3.2.4_1-12-13_10_7,3", reward));
    handler->ApplyRedeemRewards(reward);

    EXPECT_EQ(inventory->GetCurrency<Coin>(), coins + 500);
    EXPECT_EQ(inventory->GetCurrency<Hint>(), hints + 5);
    EXPECT_EQ(inventory->GetCurrency<Ruby>(), rubies + 10);
    // N parsed to level 0, which must leave the stored level alone.
    EXPECT_EQ(PersistentDataService::GetInt("CurrentLevel"), level);
    auto movement2 = Service<IPlayerMetaProgressService>()->LoadMetaMovementProgress(2);
    ASSERT_TRUE(movement2);
    // Painting 2.1.0 brings room 1 of movement 2 to a count of 3, and the other rooms stay at 0.
    for (const MetaRoomProgress& room : movement2->rooms) EXPECT_EQ(room.collectedPaintingCount, room.id == 1 ? 3 : 0) << "room " << room.id;
    EXPECT_TRUE(EngineLogHas("[RedeemCodeHandler] Painting 4 not found in room 2, movement 3. Skipping."));
    // Bust numbers start at 1 while statue ids are strings starting at 0, so busts 1 and 12 unlock
    // "0" and "11".
    EXPECT_EQ(*Service<DailyPuzzleService>()->GetAllUnlockedStatueIds(), (std::set<std::string>{"0", "11"}));
    EXPECT_TRUE(EngineLogHas("[RedeemCodeHandler] Invalid bust ID: 13. Must be 1-12. Skipping."));
    EXPECT_EQ(*Service<HeritageService>()->Data()->unlockedArtifactIds, (std::vector<std::string>{"7_3"}));
    EXPECT_EQ(syncs, (std::vector<bool>{false}));
    // The event counts what the reward listed, not what was granted: two paintings and three
    // busts, although one of each was skipped.
    EXPECT_EQ(analytics->Params("redeem_code_used"),
              "coin_amount=500 hint_amount=5 level_set=0 paintings_count=2 bust_count=3 ruby_amount=10 artifact_count=1");
}

TEST_F(Redeem, ALevelBeyondTheLastIsClampedAndNothingStillSyncs) {
    auto handler = Handler();
    ASSERT_NE(handler, nullptr);
    std::optional<RedeemCodeReward> reward;
    ASSERT_TRUE(RedeemCodeParser::TryParse("N_N_999999_N_N_N_N", reward));
    handler->ApplyRedeemRewards(reward);
    // The requested 999999 is cut down to 9000, the highest level stored.
    EXPECT_EQ(PersistentDataService::GetInt("CurrentLevel"), 9000);
    handler->ApplyRedeemRewards(std::nullopt);
    EXPECT_TRUE(EngineLogHas("[RedeemCodeHandler] Reward is null"));
    // The count covers both calls together, the one with a reward and the one without.
    EXPECT_EQ(syncs.size(), 1u);
}

}  // namespace
