/*
 * Feeds ad and purchase revenue to RevenueTracker and checks its totals, milestone events,
 * listeners and stored counters. Ad amounts are given per thousand impressions, so each call adds
 * a thousandth of its argument, while purchases count in full. Totals build up over the calls in a
 * test, which makes the order of table rows significant. Thresholds are set through `Settings()`
 * before the first revenue arrives.
 */
#include "framework/analytics/tests/TrackerTestSupport.h"

#include "engine/core/PlayerPrefs.h"
#include "framework/user/BaseUserDataSynchronizer.h"

namespace Quenor::Ostrel::Testing {

using RevenueTrackerTest = TrackerTest;
using ::testing::ElementsAre;

// An event fires when a total moves from below a threshold to it or beyond, so the same threshold
// cannot fire twice as the total grows.
TEST_F(RevenueTrackerTest, MilestonesFireOncePerCrossedThresholdInListOrder) {
    Settings().AnalyticsRevenueThresholds = {0.5f, 1.0f, 2.0f};
    Settings().AttributionRevenueThresholds = {1.0f};
    Settings().AnalyticsRecurringRevenueThresholds = {0.25f};
    // The rows share one running total: 0.4, 0.5, 0.5, 1.5, 1.5. Event names carry the threshold
    // in cents, so 0.25 gives `Revenue_Recurred_25`. From 0.5 to 1.5 four steps of 0.25 are
    // passed, yet one event is sent.
    struct Case {
        float ecpm;
        std::vector<std::string> analytics;
    } cases[] = {
        {400, {"Revenue_Recurred_25"}},                                        // 0.4
        {100, {"Revenue_Reached_50", "Revenue_Recurred_25"}},                  // 0.5: equal to the threshold fires
        {0, {}},                                                               // nothing crosses
        {1000, {"Revenue_Reached_100", "Revenue_Recurred_25"}},                // 1.5: one recurring event for several steps
        {-1, {}},                                                              // ignored
    };
    for (const auto& c : cases) {
        service->events.clear();
        RevenueTracker::AddAdRevenue(c.ecpm, AdType::Inter);
        EXPECT_EQ(service->EventNames(), c.analytics) << c.ecpm;
    }
    // Attribution has its own threshold list and was not cleared between rows, so this covers the
    // whole run: just 1.0 was listed and reached.
    EXPECT_THAT(attribution->EventNames(), ElementsAre("Revenue_Reached_100"));
    EXPECT_FLOAT_EQ(RevenueTracker::GetTotalRevenue(), 1.5f);
    EXPECT_FLOAT_EQ(Engine::PlayerPrefs::GetFloat("DEZ.AdRevenue.Inter"), 1.5f);
}

TEST_F(RevenueTrackerTest, TheCloudCopyTracksTheAdCountersAsTheyAreWritten) {
    for (AdType type : {AdType::Banner, AdType::Inter, AdType::Rewarded}) {
        RevenueTracker::AddAdRevenue(100, type);
        // Banners report impressions through a call of their own; the other two types share the
        // fullscreen one.
        if (type == AdType::Banner) Analytics::LogBannerImpressionEvent(1.0f, 10);
        else Analytics::LogFullscreenAdImpressionEvent(type, 1.0f, "Game", "test");
    }
    UserDataSynchronizerPlaceholder synchroniser;
    int adKeys = 0;
    for (const auto& [key, config] : synchroniser.TrackedKeyConfigs()) {
        // Selects keys by prefix, skipping whatever else the synchroniser tracks.
        if (key.rfind("DEZ.ImpressionCount.", 0) != 0 && key.rfind("DEZ.AdRevenue.", 0) != 0) continue;
        ++adKeys;
        EXPECT_TRUE(Engine::PlayerPrefs::HasKey(key)) << key;
    }
    // Three ad types with an impression count and a revenue each give six. Without this check the
    // loop would pass even if no key matched.
    EXPECT_EQ(adKeys, 6);
}

TEST_F(RevenueTrackerTest, CentsRoundHalvesToEven) {
    struct Case {
        // 0.125 and 0.375 are exact floats, so 12.5 and 37.5 are true ties and go to the even 12
        // and 38. 0.29 is not exact and must still give 29, not 28.
        float value;
        const char* cents;
    } cases[] = {{0.5f, "50"}, {1.0f, "100"}, {0.25f, "25"}, {0.29f, "29"}, {4.99f, "499"}, {0.125f, "12"}, {0.375f, "38"}};
    for (const auto& c : cases) EXPECT_EQ(RevenueTracker::Cents(c.value), c.cents) << c.value;
}

// Each call adds 0.01, multiplied by the factor of the current day. The first list gives 0.01 × 3
// = 0.03 on day 0 and 0.01 × 2 more on day 1, 0.05 in all; a day beyond the end of a list counts
// with factor 1, so day 5 adds 0.01.
TEST_F(RevenueTrackerTest, EqualisedTotalsUseTheDayFactors) {
    Settings().RevenueEqualizerFactors = {3, 2};
    Settings().FilteredRevenueEqualizerFactors = {5};
    Settings().AnalyticsEqualizedRevenueThresholds = {{"d0", 0.02f}};
    struct Case {
        int day;
        float raw, eq0, eq3;
    } cases[] = {{0, 0.01f, 0.03f, 0.05f}, {1, 0.02f, 0.05f, 0.06f}, {5, 0.03f, 0.06f, 0.07f}};
    for (const auto& c : cases) {
        ReachDay(c.day);
        RevenueTracker::AddAdRevenue(10, AdType::Banner);
        EXPECT_NEAR(RevenueTracker::GetTotalRevenue(), c.raw, 1e-6) << c.day;
        EXPECT_NEAR(RevenueTracker::GetTotalRevenueZerothDayEqualized(), c.eq0, 1e-6) << c.day;
        EXPECT_NEAR(RevenueTracker::GetTotalRevenueThirdDayEqualized(), c.eq3, 1e-6) << c.day;
    }
    // The label from the settings, `d0`, stands in the event name in place of an amount in cents.
    EXPECT_TRUE(service->Find("Revenue_Reached_d0_Eq0"));
}

// The purchase passes 0.01, but with no rewarded revenue yet nothing is sent. The rewarded ad then
// lifts the total past 0.05 and fires that milestone alone; the earlier one is not made up for.
TEST_F(RevenueTrackerTest, RewardedMilestonesWaitForRewardedRevenue) {
    Settings().AnalyticsRevenueWithRewardedThresholds = {0.01f, 0.05f};
    RevenueTracker::AddIAPRevenue(0.02f);
    EXPECT_FALSE(service->Find("Revenue_Reached_1_Rwd"));
    RevenueTracker::AddAdRevenue(40, AdType::Rewarded);   // 0.02 → 0.06
    EXPECT_TRUE(service->Find("Revenue_Reached_5_Rwd"));
    EXPECT_FALSE(service->Find("Revenue_Reached_1_Rwd"));
}

// Eligibility is settled in `Init`, so it runs before time passes and before any purchase.
TEST_F(RevenueTrackerTest, FirstPurchaseIsTimedOnlyForEligibleNewUsers) {
    RevenueTracker::Init();   // a new user
    ReachDay(2);
    Frame(5400);   // an hour and a half of play
    RevenueTracker::AddIAPRevenue(2.99f);
    auto* timed = service->Find("time_to_first_purchase");
    ASSERT_TRUE(timed);
    // Calendar days since the first open are sent as an integer, while active time is text in
    // hours with two decimals: 5400 s / 3600 = 1.50.
    EXPECT_EQ(timed->params->at(0), (ServiceParam{"SinceFirstOpen", std::int64_t{2}}));
    EXPECT_EQ(timed->params->at(1), (ServiceParam{"SinceFirstOpenActive", std::string("1.50")}));
    service->events.clear();
    RevenueTracker::AddIAPRevenue(2.99f);
    EXPECT_FALSE(service->Find("time_to_first_purchase"));
    EXPECT_NEAR(RevenueTracker::GetTotalPurchased(), 5.98f, 1e-5);
}

TEST_F(RevenueTrackerTest, AnOlderUserIsNotEligible) {
    // Must be stored before `Init`, which then takes the user for one who began with an earlier
    // version.
    Engine::PlayerPrefs::SetString(UserData::FIRST_VERSION_KEY, "0.0.1");
    RevenueTracker::Init();
    RevenueTracker::AddIAPRevenue(1);
    EXPECT_FALSE(service->Find("time_to_first_purchase"));
}

// The throwing listener is added first, so a count of 1 shows that its exception neither escaped
// nor kept the second from being called.
TEST_F(RevenueTrackerTest, ListenersAreGuardedOneByOne) {
    int heard = 0;
    RevenueTracker::AddRevenueAddedListener(RevenueTracker::AddedListener([](RevenueType, float) { throw std::runtime_error("x"); }));
    RevenueTracker::AddRevenueAddedListener(RevenueTracker::AddedListener([&](RevenueType type, float added) {
        ++heard;
        EXPECT_EQ(type, RevenueType::Banner);
        EXPECT_EQ(added, 0);
    }));
    // Zero revenue is still announced, unlike a negative amount, which is ignored.
    RevenueTracker::AddAdRevenue(0, AdType::Banner);
    EXPECT_EQ(heard, 1);
}

TEST_F(RevenueTrackerTest, NegativeStoredTotalsCountAsZero) {
    // Added as it stands, -4 would give -3; taken as zero it gives 1.
    Engine::PlayerPrefs::SetFloat("DEZ.TotalMoneySpent", -4);
    RevenueTracker::AddIAPRevenue(1);
    EXPECT_FLOAT_EQ(Engine::PlayerPrefs::GetFloat("DEZ.TotalMoneySpent"), 1);
}

}  // namespace Quenor::Ostrel::Testing
