/*
 * Checks the common events as plain data: constructors turn typed arguments into an ordered list
 * of fields, with fixed texts for enums, dates and booleans. Most checks need no service; the last
 * test sends one event through Analytics::LogCommonEvent and reads it back from the fake.
 */
#include "framework/analytics/CommonEvents.h"
#include "framework/analytics/tests/AnalyticsTestSupport.h"

namespace Quenor::Ostrel::Testing {

using CommonEventTest = AnalyticsTest;

// Keeps the order of Fields(), so comparing the result catches a moved key as well as a missing
// one.
std::vector<std::string> FieldKeys(const CommonEventBase& e) {
    std::vector<std::string> keys;
    for (const auto& p : e.Fields()) keys.push_back(p.Key());
    return keys;
}

TEST_F(CommonEventTest, FieldsKeepTheirOrderAndValues) {
    using K = std::vector<std::string>;
    GameCurrencyChangeEvent currency(GameCurrencyType::Hint, -1, 4, CurrencyChangeReason::Booster, "hint_used", ScreenName::Game);
    EXPECT_EQ(currency.eventName(), "game_currency_change");
    EXPECT_EQ(FieldKeys(currency), (K{"currency", "value", "final", "reason", "reasonId", "screen"}));
    EXPECT_EQ(currency.Fields()[0].ValueText(), "Hint");
    EXPECT_EQ(currency.Fields()[5].ValueText(), "Game");

    TournamentFinishedEvent tournament(7, 12.5f, 3, 900, 2, 1, {900, 850}, "b");
    EXPECT_EQ(FieldKeys(tournament),
              (K{"id", "duration", "rank", "score", "leaderboardOpenCount", "hardPlayerCount", "bestScores", "variant"}));
    EXPECT_EQ(tournament.Fields()[6].ValueJson(), "[900,850]");

    EXPECT_EQ(FieldKeys(LevelAdvancedEvent(LevelMode::DailyMeta, 3, 1.5f, false)), (K{"mode", "id", "duration", "success"}));
    // False is written as -1, not as 0 or "false".
    EXPECT_EQ(LevelAdvancedEvent(LevelMode::DailyMeta, 3, 1.5f, false).Fields()[3].ValueText(), "-1");
    EXPECT_EQ(GameSettingChangedEvent(GameSetting::Music, false).Fields()[1].ValueText(), "-1");
    EXPECT_TRUE(LastLevelPlayedEvent().Fields().empty());
}

TEST_F(CommonEventTest, DatesAndMissingCounts) {
    DailyMetaStartedEvent started(Engine::DateTime(2024, 3, 5));
    // Dates are day first and without leading zeros: 5 March 2024 gives "5/3/2024".
    EXPECT_EQ(started.id, "5/3/2024");
    // INT_MIN marks a count that was not given, which keeps 0 free as a real value.
    EXPECT_EQ(started.count, INT_MIN);
    EXPECT_EQ(DailyMetaRewardEvent(Engine::DateTime(2024, 3, 5), 2, "g").id, "3/2024");
    // The quest is identified by weekday, and 4 March 2024 was a Monday; the reward above uses
    // month and year.
    EXPECT_EQ(DailyQuestCompletedEvent(Engine::DateTime(2024, 3, 4), 1, "g").id, "Monday");
    EXPECT_EQ(WheelSpinnedEvent(WheelSpecificReward::Lightning, 2).rewardAmount, INT_MIN);
    EXPECT_EQ(SpecialWheelSpinnedEvent("w", WheelSpecificReward::SpecialWheel).rewardAmount, 0);
    EXPECT_EQ(WheelMissedEvent().isRewardedReady, -1);
    EXPECT_EQ(ShopOpenSectionEvent(ShopSection::None).section, "None");
}

TEST_F(CommonEventTest, ScreenNamesAndLogging) {
    EXPECT_EQ(ShopOpenedEvent(ScreenName::Shop, "menu").screen, "Shop");
    // DailyChallenge is reported as "DailyMeta", so the reported text cannot be derived from the
    // enumerator's name.
    EXPECT_EQ(ShopOpenedEvent(ScreenName::DailyChallenge, "menu").screen, "DailyMeta");
    EXPECT_EQ(ScreenName::Background.ToString(), "Background");
    StartReady();
    EventParams extras{EventParam("lang", "english")};
    // Extras go after the event's own fields: mode and id take places 0 and 1, and lang follows at
    // 2.
    Analytics::LogCommonEvent(LevelStartEvent(LevelMode::Normal, 9), &extras);
    auto* sent = service->Find("level_start");
    ASSERT_TRUE(sent);
    ASSERT_EQ(sent->params->size(), 3u);
    EXPECT_EQ(sent->params->at(0), (ServiceParam{"mode", std::string("Normal")}));
    EXPECT_EQ(sent->params->at(2).key, "lang");
}

}  // namespace Quenor::Ostrel::Testing
