/*
 * Checks how a player's early class and eCPM class follow from the first rewarded fill, the
 * campaign name, the session count and purchases, and how daily revenue ages out. The tests call
 * UserClassification::Init, feed one input at a time and read the result back. Reset followed by
 * Init acts as a restart that keeps the stored preferences.
 */
#include "framework/analytics/tests/TrackerTestSupport.h"

#include "engine/core/PlayerPrefs.h"

namespace Quenor::Ostrel::Testing {

using ClassificationTest = TrackerTest;

TEST_F(ClassificationTest, FirstRewardedFillClassesThePlayer) {
    // With limits [0.02,0.10] a fill of 0.01 is Low, 0.05 is Mid and Potential, and 0.10 is High,
    // so reaching the upper limit is enough. Without limits for the country, 0.08 makes the player
    // Potential and 0.05 does not, while the eCPM class stays Low.
    struct Case {
        const char* levels;   // EarlyClassRewardedLevels
        float fill;
        EarlyUserClass early;
        UserEcpmClass ecpm;
    } cases[] = {
        {"{}", 0.05f, EarlyUserClass::Normal, UserEcpmClass::Low},
        {"{}", 0.08f, EarlyUserClass::Potential, UserEcpmClass::Low},
        {R"({"us":[0.02,0.10]})", 0.10f, EarlyUserClass::Normal, UserEcpmClass::High},
        {R"({"us":[0.02,0.10]})", 0.05f, EarlyUserClass::Potential, UserEcpmClass::Mid},
        {R"({"us":[0.02,0.10]})", 0.01f, EarlyUserClass::Normal, UserEcpmClass::Low},
        {R"({"us":[0.2]})", 0.1f, EarlyUserClass::Normal, UserEcpmClass::Low},
    };
    for (const auto& c : cases) {
        // This also removes the group that SetUp stored, so it is set again before Init.
        Engine::PlayerPrefs::DeleteAll();
        SetGroup(0);
        UserClassification::Reset();
        AdCallbacks::Reset();
        Settings().EarlyClassRewardedLevels = c.levels;
        // The location is stored as "US" while the limits are keyed "us", so the lookup must not
        // depend on case.
        StoreFreshLocation("US");
        UserClassification::Init();
        AdCallbacks::RewardedAdLoaded(c.fill);
        EXPECT_EQ(UserClassification::EarlyClass(), c.early) << c.levels << " " << c.fill;
        EXPECT_EQ(UserClassification::EcpmClass(), c.ecpm) << c.levels << " " << c.fill;
        EXPECT_FLOAT_EQ(UserClassification::GetFirstRewardedRevenue(), c.fill);
    }
    // Reported once: the listener removed itself.
    service->events.clear();
    AdCallbacks::RewardedAdLoaded(1.0f);
    EXPECT_FALSE(service->Find("first_ad_fill"));
}

TEST_F(ClassificationTest, CampaignPurchasesAndTheSessionLimit) {
    UserClassification::Init();
    UserClassification::CheckCampaign(ConversionData{.CampaignName = "spring_sale"});
    EXPECT_EQ(UserClassification::EarlyClass(), EarlyUserClass::None);
    UserClassification::CheckCampaign(ConversionData{.CampaignName = "big_purchase_push"});
    EXPECT_EQ(UserClassification::EarlyClass(), EarlyUserClass::Potential);

    // Twenty sessions are stored, and the next one passes the limit: the Potential class from the
    // campaign falls back to Normal.
    Engine::PlayerPrefs::SetInt(SessionTracker::SESSION_COUNT_KEY, 20);
    NewSession();   // the 21st
    EXPECT_EQ(UserClassification::EarlyClass(), EarlyUserClass::Normal);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(UserClassification::EARLY_CLASS_KEY), 1);

    // Stored before the revenue is added: with a subscription on record the purchase makes a
    // Subscriber, and without it the same total makes a Buyer.
    Engine::PlayerPrefs::SetString(PurchaseKeys::SUBSCRIPTIONS, "lxpremium");
    RevenueTracker::AddIAPRevenue(4.99f);
    EXPECT_EQ(UserClassification::EarlyClass(), EarlyUserClass::Subscriber);
    // The next start derives it from the purchase total without the stored class.
    UserClassification::Reset();
    Engine::PlayerPrefs::DeleteKey(PurchaseKeys::SUBSCRIPTIONS);
    UserClassification::Init();
    EXPECT_EQ(UserClassification::EarlyClass(), EarlyUserClass::Buyer);
}

TEST_F(ClassificationTest, DailyRevenueKeepsNineDays) {
    UserClassification::Init();
    RevenueTracker::AddAdRevenue(10, AdType::Banner);
    UserClassification::SaveDataOrEvaluateNewDay(true);
    ReachDay(10);
    UserClassification::SaveDataOrEvaluateNewDay(false);
    EXPECT_EQ(UserClassification::Days(), std::vector<int>{10});
    EXPECT_EQ(UserClassification::Revenues(), std::vector<float>{0});
    // Day 0 has left the nine-day window in memory, but the stored list still holds it: passing
    // false evaluates the new day without saving.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(UserClassification::DAYS_KEY), "[0]");
}

}  // namespace Quenor::Ostrel::Testing
