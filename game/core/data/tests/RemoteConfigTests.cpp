// Remote-config records read from JSON (missing, extra and wrongly typed members) and the caching
// rules of the facade.
#include <gtest/gtest.h>

#include <string>

#include "framework/core/OstrelJson.h"
#include "framework/core/PersistentData.h"
#include "framework/core/tests/RemoteConfigTestSupport.h"
#include "game/composition/LevelWinViewChoice.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"

namespace {

// Each test starts with cleared persistent data, a cleared RCService and a fake backend of its
// own. A test puts JSON text into `live` under a remote-config key and then asks RCService for the
// record, so the whole path from text to record is run.
class RemoteConfigRecordsTest : public Quenor::Ostrel::Testing::RemoteConfigTest {
protected:
    void SetUp() override {
        RemoteConfigTest::SetUp();
        Quenor::Ostrel::PersistentData::Reset();
        RCService::Reset();
        fake = UseFake();
        fake->SetStatus(true);
    }
    void TearDown() override {
        // Both resets are repeated after the test, since the facade and the stored data are static
        // and would carry over. The base fixture is torn down last, mirroring SetUp.
        RCService::Reset();
        Quenor::Ostrel::PersistentData::Reset();
        RemoteConfigTest::TearDown();
    }
    std::shared_ptr<Quenor::Ostrel::Testing::FakeRemoteConfigBackend> fake;
};

// Three records cover the rule: a number that is left out stays 0, a record whose defaults are not
// zero keeps them for an empty object, and an unknown member, even a nested one, does not make the
// read fail.
TEST_F(RemoteConfigRecordsTest, MissingMembersKeepTheirDefaultsAndUnknownOnesAreIgnored) {
    fake->live["welcome_gift_parameters"] = R"({"isActive":true,"newServerField":7,"nested":{"x":[1]}})";
    auto gift = RCService::GetWelcomeGiftConfig();
    EXPECT_TRUE(gift->isActive);
    EXPECT_EQ(gift->triggerLevel, 0);
    EXPECT_EQ(gift->coinAmount + gift->hintAmount + gift->rubyAmount, 0);

    fake->live["tutorial_flow_parameters"] = "{}";
    EXPECT_TRUE(RCService::GetNewTutorialFlowConfig()->isActive);
    EXPECT_EQ(RCService::GetNewTutorialFlowConfig()->tutorialLevelCount, 3);
    fake->live["bundle_items_parameters"] = R"({"Bundles":{"starter":{"id":"lx_starter","price":4.99}}})";
    auto bundles = RCService::GetBundlesConfig();
    // ASSERT rather than EXPECT, because the lines below dereference the map and its entry.
    ASSERT_TRUE(bundles->Bundles);
    ASSERT_EQ(bundles->Bundles->count("starter"), 1u);
    auto& starter = bundles->Bundles->at("starter");
    EXPECT_EQ(starter->id, "lx_starter");
    EXPECT_FLOAT_EQ(starter->price, 4.99f);
    EXPECT_FALSE(starter->type);
    EXPECT_FALSE(starter->isActiveInMenuShop);
}

// The key list is made by including RCServiceKeys.h with both macros expanding to the key alone,
// so a key added there is checked without a change here. The two keys after the include are listed
// by hand.
TEST_F(RemoteConfigRecordsTest, EveryRecordTheGameReadsShipsADefaultObject) {
    ASSERT_NO_THROW(Quenor::Ostrel::RemoteConfigManager::EarlyInit());
    const char* keys[] = {
#define RC_CACHED(Getter, Record, Key) Key,
#define RC_OPTIONAL(Getter, Record, Key) Key,
#include "game/core/data/RCServiceKeys.h"
#undef RC_CACHED
#undef RC_OPTIONAL
        "level_loop_parameters", "level_share_parameters"};
    const auto& shipped = Quenor::Ostrel::BaseRemoteConfigManager::_Defaults;
    for (const char* key : keys) {
        auto it = shipped.find(key);
        ASSERT_NE(it, shipped.end()) << key << " ships no value";
        // A parse exception becomes a failure that names its key, and the loop goes on with the
        // next key. A key without a shipped value ends the test at once, as there is nothing to
        // parse.
        try {
            EXPECT_NE(Quenor::Ostrel::OstrelJson::Deserialize(it->second).AsDict(), nullptr) << key << " is no JSON object";
        } catch (const std::exception& e) {
            ADD_FAILURE() << key << ": " << e.what();
        }
    }
    // The switches that give the menu its bar, card, popups and buttons are on.
    EXPECT_TRUE(RCService::GetMetaConfig()->isActive);
    EXPECT_TRUE(RCService::GetWelcomeGiftConfig()->isActive);
    EXPECT_TRUE(RCService::GetDifficultyBadgeConfig()->isActive);
    EXPECT_TRUE(RCService::GetFeatureButtonTeaserConfig()->isActive);
}

// Arrays of numbers, arrays of records and a single nested record are all read. A nested record
// the JSON leaves out, here backUpFinalReward, stays empty instead of becoming a default object.
TEST_F(RemoteConfigRecordsTest, NestedRecordsAndArraysAreRead) {
    fake->live["daily_quest_parameters_v3"] =
        R"({"isActive":true,"levelAdvanceTargets":[1,2,3],"rewards":[{"type":"coin","amount":5}],"finalReward":{"type":"ruby","amount":2}})";
    auto quests = RCService::GetDailyQuestConfig();
    ASSERT_TRUE(quests->levelAdvanceTargets);
    EXPECT_EQ(*quests->levelAdvanceTargets, (std::vector<int>{1, 2, 3}));
    ASSERT_TRUE(quests->rewards);
    ASSERT_EQ(quests->rewards->size(), 1u);
    EXPECT_EQ(quests->rewards->at(0)->type, "coin");
    ASSERT_TRUE(quests->finalReward);
    EXPECT_EQ(quests->finalReward->amount, 2);
    EXPECT_FALSE(quests->backUpFinalReward);
}

// Two kinds of bad input: a member of the wrong type, where minLevel ends up 0, and text that is
// no JSON, where the record has its defaults. The second part also shows that such a fallback
// record is not cached, so a corrected text takes effect without a Reset.
TEST_F(RemoteConfigRecordsTest, AWronglyTypedValueNeverYieldsAPartlyWrongRecord) {
    fake->live["achievements_parameters"] = R"({"isActive":true,"minLevel":"twelve"})";
    auto achievements = RCService::GetAchievementsConfig();
    EXPECT_EQ(achievements->minLevel, 0);
    fake->live["rate_us_parameters"] = "not json";
    auto rate = RCService::GetRateUsConfig();
    EXPECT_FALSE(rate->isActive);
    EXPECT_FALSE(rate->pushLevels);
    // Nothing was kept: the next call reads again.
    fake->live["rate_us_parameters"] = R"({"isActive":true,"pushLevels":[5,9]})";
    EXPECT_TRUE(RCService::GetRateUsConfig()->isActive);
}

// Without values, or with an empty list, the parity is 90. Otherwise the index is clamped to the
// list: with 60, 75, 90, index -1 gives 60, index 1 gives 75 and index 7 gives 90.
TEST_F(RemoteConfigRecordsTest, RecordOperations) {
    HintCoinParityConfig parity;
    EXPECT_EQ(parity.GetHintCoinParity(0), 90);
    parity.values = std::vector<int>{60, 75, 90};
    for (auto [index, value] : {std::pair{-1, 60}, {1, 75}, {7, 90}}) EXPECT_EQ(parity.GetHintCoinParity(index), value);
    parity.values = std::vector<int>{};
    EXPECT_EQ(parity.GetHintCoinParity(2), 90);
    AchievementsConfig achievements;
    achievements.isActive = true;
    achievements.minLevel = 12;
    // The minimum level is inclusive: with minLevel 12, level 11 is inactive and level 12 active.
    EXPECT_FALSE(achievements.IsActive(11));
    EXPECT_TRUE(achievements.IsActive(12));
}

TEST_F(RemoteConfigRecordsTest, CachedRecordsAreSharedAndForcedSwitchesHold) {
    fake->live["meta_parameter_v2"] = R"({"isActive":false})";
    auto meta = RCService::GetMetaConfig();
    // Compares the pointers, not the contents: both calls must return the same object.
    EXPECT_EQ(RCService::GetMetaConfig(), meta);
    fake->live["deck_parameters"] = R"({"isActive":true,"moreCardsCount":3})";
    // The deck switch stays off whatever the server sends, while moreCardsCount of the same record
    // is still taken from the JSON.
    EXPECT_FALSE(RCService::GetDeckConfig()->isActive);
    EXPECT_EQ(RCService::GetDeckConfig()->moreCardsCount, 3);
    fake->live["bonus_wild_card_parameter_v2"] = R"({"isActive":true})";
    // The bonus wild card depends on the meta record too: its own switch counts while meta is
    // inactive, and it reads as off once meta is active, as the change through `meta` below shows.
    EXPECT_TRUE(RCService::GetBonusWildCardConfig()->isActive);
    meta->isActive = true;   // a holder's change is seen by the next caller
    EXPECT_FALSE(RCService::GetBonusWildCardConfig()->isActive);
    // A later fetch does not reach a kept record.
    fake->live["meta_parameter_v2"] = R"({"isActive":false})";
    EXPECT_TRUE(RCService::GetMetaConfig()->isActive);
}

// No Reset is needed between the cases, since each getter reads the current text. The first checks
// give the defaults: inactive, levels 1001 to 9000.
TEST_F(RemoteConfigRecordsTest, TheLevelLoopIsReadAnewAndItsBoundsAreMended) {
    EXPECT_FALSE(RCService::IsLevelLoopActive());
    EXPECT_EQ(RCService::GetFirstLoopLevel(), 1001);
    EXPECT_EQ(RCService::GetLastLoopLevel(), 9000);
    struct Case {
        const char* json;
        int first, last, extra;
    };
    // In the first three cases both bounds fall back together: 0 to 9500 lies outside 1001 to
    // 9000, and 2000 to 1500 and 1001 to 500 run backwards. A negative extra count becomes 0. The
    // last case is valid and is kept as sent.
    for (Case c : {Case{R"({"firstLoopLevel":0,"lastLoopLevel":9500,"extraLevelCount":-3})", 1001, 9000, 0},
                   Case{R"({"firstLoopLevel":2000,"lastLoopLevel":1500})", 1001, 9000, 0},
                   Case{R"({"firstLoopLevel":1001,"lastLoopLevel":500})", 1001, 9000, 0},
                   Case{R"({"isActive":true,"firstLoopLevel":3000,"lastLoopLevel":8000,"extraLevelCount":40})", 3000, 8000, 40}}) {
        fake->live["level_loop_parameters"] = c.json;
        EXPECT_EQ(RCService::GetFirstLoopLevel(), c.first) << c.json;
        EXPECT_EQ(RCService::GetLastLoopLevel(), c.last) << c.json;
        EXPECT_EQ(RCService::GetExtraLevelCount(), c.extra) << c.json;
    }
    // The text of the last case is still live, and it is the one that sets isActive.
    EXPECT_TRUE(RCService::IsLevelLoopActive());
}

TEST_F(RemoteConfigRecordsTest, ALevelShareAddressIsUsedOnlyWhenHttpsOnTheGamesHost) {
    EXPECT_EQ(RCService::LevelShareSiteAddress(), "") << "no site is shipped";
    RCService::UseLevelShareSiteForTests("https://lexora.example/level");
    const std::string shipped = RCService::LevelShareSiteAddress();
    struct Case {
        const char* url;
        bool kept;
    };
    // The host is compared without regard to case and the address is kept as written, with any
    // path. Another scheme or host, the right host as a mere prefix, a user part or a port makes
    // the record fall back to the shipped address, while isActive is kept.
    for (Case c : {Case{"https://lexora.example/l/", true}, Case{"https://LEXORA.example/x", true}, Case{"", false},
                   Case{"http://lexora.example/l/", false}, Case{"https://evil.example/l/", false},
                   Case{"https://lexora.example.evil.example/", false}, Case{"https://user@lexora.example/", false},
                   Case{"https://lexora.example:8443/", false}, Case{"javascript:alert(1)", false}}) {
        // The address is put between the quotes unescaped, so a case must not contain a quote or a
        // backslash.
        fake->live["level_share_parameters"] = std::string(R"({"isActive":true,"baseURL":")") + c.url + "\"}";
        auto config = RCService::GetLevelShareConfig();
        EXPECT_EQ(config->baseURL, c.kept ? std::string(c.url) : shipped) << c.url;
        EXPECT_TRUE(config->isActive);
    }
    // Takes the site away again: with no host to compare against, even an https address that was
    // accepted above yields an empty one.
    RCService::UseLevelShareSiteForTests(std::nullopt);
    fake->live["level_share_parameters"] = R"({"isActive":true,"baseURL":"https://lexora.example/l/"})";
    EXPECT_EQ(RCService::GetLevelShareConfig()->baseURL, "") << "without a site no address is taken";
}

TEST_F(RemoteConfigRecordsTest, CoinPacksAreFixedAndNewOnEveryCall) {
    auto a = RCService::GetShopCoinItemConfig();
    auto b = RCService::GetShopCoinItemConfig();
    // Unlike the cached records, each call builds a new object, so a caller's change reaches
    // nobody else. Ids and amounts go together by index: lxcp480 stands beside 480.
    EXPECT_NE(a, b);
    EXPECT_EQ(*a->coinPackIds, (std::vector<std::string>{"lxcp480", "lxcp2940"}));
    EXPECT_EQ(*a->coinAmounts, (std::vector<int>{480, 2940}));
    EXPECT_FLOAT_EQ(a->prices->at(0), 1.99f);
}

TEST_F(RemoteConfigRecordsTest, TheUnfoundWordsWinViewStartsAtItsMinimumLevel) {
    // Made-up addresses that are only compared. The choice must return one of its arguments
    // without dereferencing it.
    auto* normal = reinterpret_cast<LevelWinView*>(0x10);
    auto* unfound = reinterpret_cast<LevelWinView*>(0x20);
    EXPECT_EQ(ChooseLevelWinView(normal, unfound), normal);   // no configuration: inactive
    // Drops whatever record the first choice left behind, so that the text set next is read.
    RCService::Reset();
    fake->live["level_end_unfound_words_parameters"] = R"({"isActive":true,"minLevel":12})";
    // Only the stored level changes between the two checks, so it is read on each choice; 12
    // itself already counts.
    PersistentDataService::SetInt("CurrentLevel", 11);
    EXPECT_EQ(ChooseLevelWinView(normal, unfound), normal);
    PersistentDataService::SetInt("CurrentLevel", 12);
    EXPECT_EQ(ChooseLevelWinView(normal, unfound), unfound);
}

}  // namespace
