/*
 * Checks the Analytics facade from its public calls down to the fake services: parameter order and
 * types, user properties, impression counts and progress milestones. The tests that expect output
 * call StartReady first, because events pass only through a started pipeline. Milestone levels are
 * written into the shared OstrelData instance, so those tests end with OstrelData::Reset. The last
 * test swaps in a placeholder manager and expects log lines instead of events.
 */
#include "framework/analytics/tests/AnalyticsTestSupport.h"

#include "engine/core/PlayerPrefs.h"

namespace Quenor::Ostrel::Testing {

using FacadeTest = AnalyticsTest;
using ::testing::ElementsAre;

std::vector<std::string> Keys(const std::vector<ServiceParam>& params) {
    std::vector<std::string> keys;
    for (const auto& p : params) keys.push_back(p.key);
    return keys;
}

TEST_F(FacadeTest, StandardEventsCarryTheirParametersInOrder) {
    StartReady();
    EventParams extras{EventParam("lang", "english"), EventParam("category_name", "birds")};
    Analytics::LogLevelStartEvent("standard", 7);
    Analytics::LogLevelStartEvent("daily_puzzle", 8, &extras);
    Analytics::LogLevelEndEvent("standard", 7, false, 12.5f);
    // This overload takes no mode, so status moves up to index 1, where the check below reads it.
    Analytics::LogLevelEndEvent(7, true, 3.0f);
    Analytics::LogGameCurrencyChangeEvent("Gameplay", "Coin", -10, 90, "coin_used_for_hint");
    Analytics::LogFullscreenAdAttemptEvent(AdType::Inter, "GameOver", "level_end", 1);
    Analytics::LogIAPAttemptEvent("coins_1", IAPAttemptResult::Succeeded);
    const auto& e = service->events;
    ASSERT_EQ(e.size(), 8u);   // after device_id_hash
    EXPECT_THAT(Keys(*e[1].params), ElementsAre("mode", "id"));
    EXPECT_THAT(Keys(*e[2].params), ElementsAre("mode", "id", "lang", "category_name"));
    EXPECT_EQ(e[3].name, "level_advanced");
    EXPECT_THAT(Keys(*e[3].params), ElementsAre("mode", "id", "status", "dur"));
    // The outcome is an integer, -1 for failure and 1 for success, and the expected value is typed
    // std::int64_t to match.
    EXPECT_EQ(e[3].params->at(2), (ServiceParam{"status", std::int64_t{-1}}));
    EXPECT_EQ(e[4].params->at(1), (ServiceParam{"status", std::int64_t{1}}));
    EXPECT_THAT(Keys(*e[5].params), ElementsAre("screen", "cur", "value", "final", "reason"));
    EXPECT_EQ(e[6].name, "Inter_Attempt");
    // The store is added by the facade as the last parameter; the caller did not pass it.
    EXPECT_EQ(e[7].params->back(), (ServiceParam{"store", std::string("PlayStore")}));
}

TEST_F(FacadeTest, UserPropertyNumbersAndTextsStoreTheSameText) {
    remote->live[BaseAnalyticsManager::USER_PROPERTY_CONFIGS_KEY] = R"({"a":{},"b":{}})";
    StartReady();
    Analytics::SetUserProperty("a", static_cast<std::int64_t>(5));
    Analytics::SetUserProperty("b", "5");
    EXPECT_EQ(Analytics::GetUserProperty("a"), Analytics::GetUserProperty("b"));
}

TEST_F(FacadeTest, ImpressionsAreCountedWithTheirMilestones) {
    auto data = std::const_pointer_cast<OstrelData>(OstrelData::Instance());
    // One level for each of three services, which shows that they are configured apart. The names
    // differ too: analytics gets "Inter_Reached_10", the other two get lower case.
    data->AnalyticsInterstitialLevels = {10};
    data->SocialInterstitialLevels = {10};
    data->AttributionInterstitialLevels = {10};
    StartReady();
    // Attribution events wait in a queue until EarlyInit, so without it the milestone would not
    // reach the fake.
    AppsFlyer::EarlyInit();
    // Starts the stored count at 9, so one impression reaches 10. RewardedInter has a count of its
    // own and stands at 1 after its impression.
    Engine::PlayerPrefs::SetInt("DEZ.ImpressionCount.Inter", 9);
    Analytics::LogFullscreenAdImpressionEvent(AdType::Inter, 12.0f, "GameOver", "level_end");
    Analytics::LogFullscreenAdImpressionEvent(AdType::RewardedInter, 12.0f, "Game", "hint");
    EXPECT_EQ(Analytics::GetImpressionCount(AdType::Inter), 10);
    EXPECT_EQ(Analytics::GetImpressionCount(AdType::RewardedInter), 1);
    EXPECT_EQ(Analytics::GetImpressionCount(AdType::Banner), 0);
    EXPECT_TRUE(service->Find("Inter_Reached_10"));
    EXPECT_THAT(social->events, ElementsAre("inter_reached_10"));
    // Just the last event is compared, as others may have gone out before it.
    EXPECT_EQ(attribution->EventNames().back(), "inter_reached_10");
    OstrelData::Reset();
}

TEST_F(FacadeTest, RecurringProgressMilestones) {
    auto data = std::const_pointer_cast<OstrelData>(OstrelData::Instance());
    // Progress 10 is a multiple of 5 and of 10, so both recur. The 0 must be skipped, since a
    // remainder by zero is undefined in C++.
    data->AnalyticsRecurringProgressLevels = {5, 0, 10};
    data->AnalyticsProgressLevels = {10};
    StartReady();
    // Drops what the start itself sent, such as device_id_hash, so the list below can be exact.
    service->events.clear();
    UserData::SetProgress(10);
    EXPECT_THAT(service->EventNames(), ElementsAre("level_reached_10", "level_recurred_5", "level_recurred_10"));
    // The parameter carries the progress reached, 10, and not the interval of 5 in the event's
    // name.
    EXPECT_EQ(service->events[1].params->at(0), (ServiceParam{"level", std::int64_t{10}}));
    OstrelData::Reset();
}

TEST_F(FacadeTest, PlaceholderOnlyLogs) {
    Analytics::UseInstance(std::make_shared<AnalyticsManagerPlaceholder>());
    // Created before the calls, so that it is in place for their log lines.
    Engine::Debug::Capture capture;
    Analytics::Init();
    Analytics::LogEvent("x");
    Analytics::SetUserProperty("p", "v");
    EXPECT_TRUE(capture.Contains("Event x cannot be logged. Reason: AnalyticsPlaceholder"));
    EXPECT_FALSE(Analytics::GetUserProperty("p"));
    EXPECT_EQ(Analytics::GetAppId(), "");
    // The fake is still the chosen service, so an empty list shows that the placeholder does not
    // pass events on.
    EXPECT_TRUE(service->events.empty());
}

}  // namespace Quenor::Ostrel::Testing
