/*
 * Covers the Facebook login flow and the early conversion signals, with fakes standing for the
 * social, analytics and attribution services. A login asks the social service unless it already
 * holds a valid session, then updates the stored id and logs a status. The conversion tests set
 * their thresholds before `Init`, because that is where the tracker decides what to listen to, and
 * then feed revenue and progress through the normal trackers.
 */
#include "framework/analytics/tests/TrackerTestSupport.h"

#include "engine/core/PlayerPrefs.h"

namespace Quenor::Ostrel::Testing {

using SocialTest = TrackerTest;
using ::testing::ElementsAre;

TEST_F(SocialTest, AStoredIdAloneIsNotALogin) {
    // The id is left from an earlier login, but the service reports no session, so it must not be
    // taken as proof of one.
    UserData::SetFBID("fb-stored-99");
    social->answerLoggedIn = false;
    std::optional<std::string> answered;
    FacebookSDK::Login([&](std::optional<std::string> id) { answered = id; });
    ASSERT_EQ(social->permissions.size(), 1u);   // the service was asked
    // A refused login answers with an empty text, not with no value, and wipes the stored id. The
    // event carries status -1.
    EXPECT_EQ(answered, "");
    EXPECT_EQ(UserData::GetFBID(), "");
    EXPECT_EQ(service->Find("facebook_login")->params->at(0), (ServiceParam{"status", std::int64_t{-1}}));
    EXPECT_FALSE(FacebookSDK::IsLoggedIn());
}

TEST_F(SocialTest, AValidTokenShortCutsLaterLogins) {
    social->answerLoggedIn = true;
    social->answerId = "fb-77";
    Engine::Debug::Capture capture;
    FacebookSDK::Login(FacebookLoginFlags::FriendList, [](std::optional<std::string>) {});
    // The friend list flag adds `user_friends` to the two basic permissions.
    EXPECT_EQ(social->permissions[0], (std::vector<std::string>{"public_profile", "email", "user_friends"}));
    EXPECT_EQ(UserData::GetFBID(), "fb-77");
    EXPECT_FALSE(capture.Contains("fb-77"));   // masked in release logs
    // From now on the fake reports a valid session, so the second login answers with the stored
    // id. The permission count staying at 1 shows that the service was not asked again, and status
    // 0 is still logged.
    social->loggedIn = true;
    std::optional<std::string> answered;
    FacebookSDK::Login([&](std::optional<std::string> id) { answered = id; });
    EXPECT_EQ(social->permissions.size(), 1u);
    EXPECT_EQ(answered, "fb-77");
    EXPECT_EQ(service->events.back().params->at(0), (ServiceParam{"status", std::int64_t{0}}));
}

TEST_F(SocialTest, AdImpressionAndPlaceholder) {
    FacebookSDK::LogAdImpression(0.002f);
    EXPECT_THAT(social->events, ElementsAre("AdImpression"));
    EXPECT_FLOAT_EQ(*social->values[0], 0.002f);
    FacebookSDK::UseInstance(std::make_shared<FacebookManagerPlaceholder>());
    // Starts with a value so that an empty result proves the callback ran. The placeholder answers
    // with no value at all, unlike a refused login.
    std::optional<std::string> answered = "x";
    FacebookSDK::Login([&](std::optional<std::string> id) { answered = id; });
    EXPECT_EQ(answered, std::nullopt);
    EXPECT_FALSE(FacebookSDK::IsLoggedIn());
}

using FastConversionTest = TrackerTest;

TEST_F(FastConversionTest, FirstPurchaseReachingTheAmountIsReportedEverywhereOnce) {
    Settings().SKANPurchaseRevenueThreshold = 4.99f;
    FastConversionTracker::Init();
    // Purchases are added up: 2.99 is below 4.99, and the second brings the total to 5.98 and
    // fires the event. The third goes further but reports nothing.
    RevenueTracker::AddIAPRevenue(2.99f);
    EXPECT_FALSE(service->Find("first_iap_completed"));
    RevenueTracker::AddIAPRevenue(2.99f);
    EXPECT_TRUE(service->Find("first_iap_completed"));
    EXPECT_THAT(social->events, ElementsAre("first_iap_completed"));
    EXPECT_EQ(attribution->EventNames().back(), "first_iap_completed");
    service->events.clear();
    RevenueTracker::AddIAPRevenue(2.99f);
    EXPECT_FALSE(service->Find("first_iap_completed"));
    EXPECT_EQ(FastConversionTracker::GetConversionValue(), 0);   // no conversion value off iOS
}

TEST_F(FastConversionTest, ConversionValueStepsOnIOS) {
    // The platform is set before `Init`, since the conversion value stays at 0 elsewhere.
    Engine::Application::SetPlatform("iOS");
    Settings().IsSKANActive = true;
    Settings().SKANRevenueLevels = {0.1f, 0.5f};
    Settings().SKANProgressThreshold = 3;
    Settings().SKANPurchaseRevenueThreshold = 0;   // never reported: no listener
    FastConversionTracker::Init();
    RevenueTracker::AddAdRevenue(50, AdType::Banner);    // 0.05
    // 0.05 reaches no level; adding 0.55 gives 0.6, which passes 0.1 and 0.5 in a single step.
    RevenueTracker::AddAdRevenue(550, AdType::Banner);   // 0.6: both thresholds
    EXPECT_EQ(FastConversionTracker::GetConversionValue(), 8);
    RevenueTracker::AddAdRevenue(1000, AdType::Banner);  // the listener is gone
    UserData::SetProgress(3);
    // Progress adds exactly 1 to the 8 from before, which also shows that the large revenue in
    // between changed nothing.
    EXPECT_EQ(FastConversionTracker::GetConversionValue(), 9);
    EXPECT_EQ(FastConversionTracker::GetTotalRevenueThresholdsString(), "[0.1,0.5]");
    RevenueTracker::AddIAPRevenue(1);
    EXPECT_FALSE(service->Find("first_iap_completed"));
}

TEST_F(FastConversionTest, VisualPrefsOnlyAtTheFirstLaunch) {
    NativeDataManager::Init();
    auto* prefs = service->Find("visual_prefs");
    ASSERT_TRUE(prefs);
    EXPECT_EQ(prefs->params->at(0).key, "darkMode");
    service->events.clear();
    // A further session on the same installation must stay silent; clearing the events first makes
    // sure a match could only be new.
    NewSession();
    EXPECT_FALSE(service->Find("visual_prefs"));
}

}  // namespace Quenor::Ostrel::Testing
