/*
 * Tests the AdMob adapter against a fake SDK that records commands and loads and lets the test
 * choose the answers. A typical test starts the manager, reports the SDK's start, answers a load,
 * fires the ad's events and then calls Pump, since nothing reaches the controllers before the
 * main-thread queue runs. The installed SDK, the manager's process state, the banner settings, the
 * location and the last shown ad type are static, so the fixture puts them back around each test.
 * One test removes the fake to run the desktop layer instead.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Debug.h"
#include "framework/ads/BannerConfig.h"
#include "framework/ads/mediation/admob/AdmobAdManager.h"
#include "framework/ads/mediation/tests/MediationTestSupport.h"
#include "framework/ads/mediation/tests/fakes/FakeAdmobSdk.h"
#include "framework/platform/tests/GeoLocationTestSupport.h"

namespace Quenor::Ostrel::Testing {

using namespace Monetization::Internal;
using Monetization::BannerConfig;

class AdmobTest : public MediationTest {
protected:
    void SetUp() override {
        MediationTest::SetUp();
        AdmobAdManager::ResetProcess();
        admob = std::make_shared<FakeAdmobSdk>();
        // The fixture and the seam share the fake, so a test can read its records and answer its
        // loads while the manager uses it.
        AdmobSdk::Installed() = admob;
        data->SecondaryInterstitialIOS = "admob-inter";
        data->SecondaryRewardedIOS = "admob-rwd";
        data->SecondaryBannerIOS = "admob-banner";
        GeoLocation::Reset();
        // With no location stored, paid impressions carry no country unless a test stores one; the
        // paid-impression test counts on this for its first cases.
        ForgetLocation();
    }
    void TearDown() override {
        // The managers go first, while the fake is still installed, so that their clean-up can
        // still find an SDK.
        managers.clear();
        AdmobSdk::Installed().reset();
        AdmobAdManager::ResetProcess();
        BannerConfig::Reset();
        GeoLocation::Reset();
        // The paid-impression test writes this static, and it decides the reported ad format, so a
        // value left behind would show up in later tests.
        Ads::LastShownFullscreenAdType = AdType::Unknown;
        MediationTest::TearDown();
    }
    // The manager started, its SDK's start reported, the full-screen controllers asking for ads.
    AdmobAdManager& StartAdmob() {
        AdmobAdManager& m = Start<AdmobAdManager>();
        admob->CompleteStart();
        Pump();
        return m;
    }
    // The interstitial's load answered with an ad whose placements are named so.
    std::shared_ptr<FakeAdmobAd> LoadInter(const std::vector<std::string>& names) {
        auto ad = FakeAdmobSdk::Ad(names);
        // The list holds the loads of all types, and Answer takes an index into that whole list,
        // so the interstitial's place is looked up and not assumed.
        for (std::size_t i = 0; i < admob->loads.size(); ++i)
            if (admob->loads[i].type == AdType::Inter) admob->Answer(i, ad);
        Pump();
        return ad;
    }
    std::shared_ptr<FakeAdmobSdk> admob;
};

TEST_F(AdmobTest, TheRevenueIsParsedFromTheLastNumberedPlacementName) {
    struct Case {
        std::optional<AdmobResponseInfo> response;
        const char* network;
        const char* placement;
        double revenue;
        const char* error;
    };
    AdmobResponseInfo unloaded = FakeAdmobSdk::Response({"a_2.5"});
    // The response still names a placement with a number, but without a loaded adapter that number
    // must not be used: the revenue is 0 and an error is logged.
    unloaded.LoadedAdapterResponse.reset();
    // The number after the underscore is a price per thousand impressions: "first_2.5" gives 2.5 /
    // 1000 = 0.0025. "second" has no number, so the name before it is taken. "tail_x" has an
    // underscore but no number, which leaves the revenue at 0 without an error and keeps the
    // network name.
    for (const Case& c : {Case{FakeAdmobSdk::Response({"first_2.5", "second"}), "net", "first_2.5", 0.0025, nullptr},
                          Case{FakeAdmobSdk::Response({"plain", "tail_x"}), "net", "", 0, nullptr},
                          Case{std::nullopt, "unknown", "unknown", 0, "AdMob ResponseInfo is null, cannot extract load info."},
                          Case{unloaded, "unknown", "unknown", 0, "AdMob AdapterResponseInfo is null, cannot extract load info."}}) {
        Engine::Debug::Capture capture;
        const AdmobLoadInfo info = AdmobAdManager::GetLoadInfoFromResponse(c.response);
        EXPECT_EQ(info.NetworkName, c.network);
        EXPECT_EQ(info.PlacementName, c.placement);
        EXPECT_DOUBLE_EQ(info.Revenue, c.revenue);
        if (c.error) {
            EXPECT_TRUE(capture.Contains(c.error)) << c.error;
        }
    }
}

// Each paid impression: with a value, that value; without one (or 0), the placement's revenue
// marked "WF_Estimated". The country goes to attribution only when the IP lookup found it.
TEST_F(AdmobTest, PaidImpressionsReportTheSdksValueOrTheEstimate) {
    StartAdmob();
    // This placement is the source of the estimate in the cases below: 2.5 / 1000 = 0.0025.
    auto ad = LoadInter({"inst_2.5"});
    struct Case {
        std::optional<AdmobAdValue> value;
        AdType lastShown;
        double revenue;
        const char* currency;
        const char* precision;
        const char* format;
    };
    // The SDK's value is in millionths: 1500 is reported as 0.0015 in its own currency. A value of
    // 0 falls back to the estimate, and then the currency becomes USD as well, although the SDK
    // said EUR.
    for (const Case& c : {Case{AdmobAdValue{1500, "EUR", "Precise"}, AdType::Inter, 0.0015, "EUR", "Precise", "Fullscreen"},
                          Case{AdmobAdValue{0, "EUR", "Precise"}, AdType::Inter, 0.0025, "USD", "WF_Estimated", "Fullscreen"},
                          Case{std::nullopt, AdType::RewardedInter, 0.0025, "USD", "WF_Estimated", "RewardedInter"}}) {
        // Empties the recorder, so the checks for exactly one event and one attribution call count
        // this case alone.
        revenue = {};
        // The reported format follows this static and not the ad's own type: the same interstitial
        // is reported as "Fullscreen" after Inter and as "RewardedInter" after RewardedInter.
        Ads::LastShownFullscreenAdType = c.lastShown;
        ad->Fire([&](AdmobAd::Events& e) { e.paid(c.value); });
        EXPECT_TRUE(revenue.events.empty()) << "nothing is reported on the SDK's thread";
        Pump();
        const auto events = revenue.Named("Ad_Revenue");
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].Keys(), (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency", "precision"}));
        EXPECT_EQ(events[0].Find("ad_platform")->ValueText(), "AdMob");
        EXPECT_EQ(events[0].Find("ad_format")->ValueText(), c.format);
        EXPECT_DOUBLE_EQ(std::get<double>(events[0].Find("value")->Value()), c.revenue);
        EXPECT_EQ(events[0].Find("currency")->ValueText(), c.currency);
        EXPECT_EQ(events[0].Find("precision")->ValueText(), c.precision);
        ASSERT_EQ(revenue.attribution.size(), 1u);
        EXPECT_EQ(revenue.attribution[0].mediation, Mediations::Admob);
        EXPECT_TRUE(revenue.attribution[0].extra.empty()) << "not found by IP lookup: no country";
    }
    StoreFreshLocation("DE");
    GeoLocation::Reset();
    StoreFreshLocation("DE");
    revenue = {};
    ad->Fire([](AdmobAd::Events& e) { e.paid(AdmobAdValue{1500, "USD", "Precise"}); });
    Pump();
    ASSERT_EQ(revenue.attribution.size(), 1u);
    EXPECT_EQ(revenue.attribution[0].extra, (std::map<std::string, std::string>{{"Country", "DE"}}));
}

// The SDK's answers and events come from its own threads and reach the base on the main thread:
// a rewarded ad loads, plays, pays and closes and is destroyed; a request while one is active
// asks for nothing.
TEST_F(AdmobTest, EventsFromTheSdksThreadsDriveTheControllersOnTheMainThread) {
    AdmobAdManager& m = StartAdmob();
    // The request settings must be the first command of all, so that they are in place before an
    // ad is loaded.
    EXPECT_EQ(admob->commands.front(), "SetRequestConfiguration unspecified unspecified");
    // One load for each full-screen type; the second, index 1, is the rewarded one answered below.
    ASSERT_EQ(admob->loads.size(), 2u);
    EXPECT_FALSE(m.RewardedVideo().IsReady());
    m.RewardedVideo().Show(game, "hint", nullptr);   // refused: nothing loaded, nothing asked again
    EXPECT_EQ(admob->loads.size(), 2u) << "a request while one is active asks for nothing";

    auto ad = FakeAdmobSdk::Ad({"inst_3"});
    admob->Answer(1, ad);
    EXPECT_FALSE(m.RewardedVideo().IsReady()) << "not before the main thread has it";
    Pump();
    ASSERT_TRUE(m.RewardedVideo().IsReady());
    std::optional<RewardedAttemptResult> result;
    m.RewardedVideo().Show(game, "hint", [&](RewardedAttemptResult r) { result = r; });
    ASSERT_EQ(ad->shows, 1);
    ad->Fire([](AdmobAd::Events& e) { e.opened(); });
    // Opened, reward and closed are all raised before a single Pump, so the whole play is handled
    // in one go and the result must still come out as Success.
    OffThread([&] { ad->reward(); });
    ad->Fire([](AdmobAd::Events& e) { e.closed(); });
    EXPECT_FALSE(result);
    Pump();
    EXPECT_EQ(result, RewardedAttemptResult::Success);
    EXPECT_TRUE(ad->destroyed) << "a finished ad is destroyed at once";

    EXPECT_EQ(admob->loads.size(), 3u) << "the next rewarded ad is asked for";
}

// The desktop layer's fill arrives a moment after the request: a banner destroyed before then is
// never called back.
TEST_F(AdmobTest, TheDesktopBannerDroppedWhileItLoadsIsNeverCalledBack) {
    // With the fake removed, Current() returns the desktop layer, whose own fill delay is what
    // this test is about.
    AdmobSdk::Installed().reset();
    int loaded = 0;
    auto banner = AdmobSdk::Current()->CreateBannerView("admob-banner", AdmobBannerSize::Standard);
    banner->events.loaded = [&loaded] { ++loaded; };
    banner->LoadAd();
    auto kept = AdmobSdk::Current()->CreateBannerView("admob-banner", AdmobBannerSize::Standard);
    // Adds 10 where the dropped banner adds 1, so the total tells who was called: 10 is the kept
    // banner alone, 11 would be both.
    kept->events.loaded = [&loaded] { loaded += 10; };
    kept->LoadAd();
    // Dropped after LoadAd but before the fill, so its pending answer has to notice that the view
    // is gone.
    banner.reset();
    Seconds(3);
    EXPECT_EQ(loaded, 10);
}

TEST_F(AdmobTest, TheBannerViewIsSizedByTheAdaptiveSwitchAndCountsItsLoadAsAnImpression) {
    // A config that does not mention "adaptive_banner" gives the adaptive size; only an explicit
    // false gives the standard one.
    for (const auto& [config, size] : {std::pair{R"({"min_level":0})", AdmobBannerSize::AnchoredAdaptive},
                                       std::pair{R"({"min_level":0,"adaptive_banner":false})", AdmobBannerSize::Standard}}) {
        // Each round needs a fresh start: the size is chosen when the view is created, and the
        // cleared list makes the count of one banner refer to this round.
        managers.clear();
        AdmobAdManager::ResetProcess();
        admob->banners.clear();
        remote->live[BannerConfig::KEY] = config;
        // The new value takes effect on Refresh, which therefore comes before the manager creates
        // its banner.
        BannerConfig::Refresh();
        AdmobAdManager& m = Start<AdmobAdManager>(false);
        admob->CompleteStart();
        Pump();
        m.CheckBannerComponent();
        Pump();
        ASSERT_EQ(admob->banners.size(), 1u) << config;
        EXPECT_EQ(admob->banners[0].second, size);
        auto view = admob->banners[0].first;
        EXPECT_EQ(view->loads, 1);
        view->Fire([](AdmobAd::Events& e) { e.loaded(); });
        Pump();
        EXPECT_TRUE(dynamic_cast<BaseBannerController&>(m.Banner()).IsLoaded());
    }
}

}  // namespace Quenor::Ostrel::Testing
