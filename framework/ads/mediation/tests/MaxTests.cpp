/*
 * Drives the MAX managers and controllers against fake ad and pre-bid SDKs and checks the commands
 * they send, the requests they make and the revenue they report. A test sets remote values,
 * settings and consent first, then starts a manager or builds controllers, raises SDK events
 * through the fake, and calls Pump or Seconds before it looks at the results. Part of the state is
 * static and outlives a manager, so a case that needs a fresh SDK start goes through NewProcess.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "framework/ads/BannerConfig.h"
#include "framework/ads/mediation/max/MaxControllers.h"
#include "framework/ads/mediation/tests/MediationTestSupport.h"
#include "framework/core/Log.h"
#include "framework/privacy/GdprManager.h"

namespace Quenor::Ostrel::Testing {

using namespace Monetization::Internal;
using Monetization::BannerConfig;
using Privacy::ConsentStatus;
using Privacy::GdprManager;
using Strings = std::vector<std::string>;

class MaxTest : public MediationTest {
protected:
    // These statics outlive the test object, so a fixed draw, a last shown type or a banner config
    // left behind would change the tests that run after it.
    void TearDown() override {
        MaxBannerController::ShiftDraw = nullptr;
        Ads::LastShownFullscreenAdType = AdType::Unknown;
        BannerConfig::Reset();
        MediationTest::TearDown();
    }
    // A new process: the SDK start runs again.
    void NewProcess() {
        // The old managers go before the process state they were started under is reset. Clearing
        // the recorded commands and keys lets StartCommands and Count see the next start alone.
        managers.clear();
        MaxAdManager::ResetProcess();
        max->commands.clear();
        prebid->appKeys.clear();
    }
    // The first five commands, in order. The min keeps the end iterator inside the list: with
    // three commands recorded it returns three, and the comparison fails instead of reading past
    // the end.
    Strings StartCommands() const { return Strings(max->commands.begin(), max->commands.begin() + std::min<std::size_t>(5, max->commands.size())); }
    IInterstitialController& Inter() { return managers.back()->Interstitial(); }
    IRewardedController& Rewarded() { return managers.back()->RewardedVideo(); }
    // Starts a manager with this banner config and builds its banner controller. The config has to
    // be stored and refreshed before the start, and Start(false) keeps interstitial and rewarded
    // loads out of the command list. The cast to a reference throws std::bad_cast if the manager
    // serves another kind of banner.
    BaseBannerController& Banner(const std::string& config) {
        remote->live[BannerConfig::KEY] = config;
        BannerConfig::Refresh();
        MaxAdManager& m = Start(false);
        m.CheckBannerComponent();
        Pump();
        return dynamic_cast<BaseBannerController&>(m.Banner());
    }
};

TEST_F(MaxTest, TheSdkStartsOnceWithTheStoredConsentAndTheSettings) {
    struct Case {
        ConsentStatus status;
        const char* consent;
    };
    // Of the four states Denied alone sends "false"; Unknown, where no answer is stored yet,
    // counts as consent.
    for (const Case c : {Case{ConsentStatus::Denied, "false"}, Case{ConsentStatus::Unknown, "true"}, Case{ConsentStatus::Consented, "true"},
                         Case{ConsentStatus::TCFHandled, "true"}}) {
        NewProcess();
        GdprManager::SetStatus(c.status);
        // The capture has to exist before Start, since it is searched for a line logged during the
        // start.
        Engine::Debug::Capture capture;
        Start(false);
        EXPECT_EQ(StartCommands(), (Strings{std::string("SetHasUserConsent ") + c.consent, "SetSdkKey sdk-key", "InitializeSdk", "SetMuted true",
                                            "SetExtraParameter enable_autorotate_crash_fix true"}));
        EXPECT_EQ(prebid->appKeys, Strings{"prebid-app"});
        EXPECT_TRUE(capture.Contains("Max SDK is initialized."));
    }
    // The remote mute value, read at the start only.
    NewProcess();
    remote->live[MaxAdManager::MUTED_KEY] = "false";
    Start(false);
    EXPECT_TRUE(max->Has("SetMuted false"));

    // A second manager of the family only subscribes: one start, one report per paid impression.
    Start(false);
    // NewProcess emptied the list and two managers have started since, so a count of 1 shows that
    // the second start sent nothing of its own.
    EXPECT_EQ(max->Count("SetSdkKey"), 1);
    EXPECT_EQ(max->Count("InitializeSdk"), 1);
    EXPECT_EQ(prebid->appKeys.size(), 1u);
    // Both managers are alive here. If each had subscribed its own reporter, this one impression
    // would give two events and two attribution entries.
    max->Paid(AdType::Banner, "banner-1", 0.004);
    Pump();
    EXPECT_EQ(revenue.Named("Ad_Revenue").size(), 1u);
    EXPECT_EQ(revenue.attribution.size(), 1u);
}

TEST_F(MaxTest, ThePreBidStartIsSkippedWithoutAnAppIdAndAFailureDoesNotStopTheStart) {
    struct Case {
        const char* appId;
        bool throws;
        std::size_t starts;
        bool errorLogged;
    };
    // The first case records no pre-bid start and no error. In the second the fake has recorded
    // the key, hence one start, and then throws; the error is logged, and the mute command and the
    // "initialized" line still follow.
    for (const Case c : {Case{"", false, 0, false}, Case{"prebid-app", true, 1, true}}) {
        NewProcess();
        data->HeaderBiddingAppIdIOS = c.appId;
        prebid->throwOnInitialize = c.throws;
        Engine::Debug::Capture capture;
        Start(false);
        EXPECT_EQ(prebid->appKeys.size(), c.starts);
        EXPECT_EQ(capture.Contains("Failed to initialize Amazon Max SDK: pre-bid start failed"), c.errorLogged);
        EXPECT_TRUE(capture.Contains("Max SDK is initialized."));
        EXPECT_TRUE(max->Has("SetMuted"));
    }
}

// Each paid impression: "Ad_Revenue" with the type's parameters, the social SDK, the standard
// impression event and attribution with the country, the revenue as reported.
TEST_F(MaxTest, PaidImpressionsAreReportedWithTheirTypesParameters) {
    Start(false);
    struct Case {
        AdType type;
        AdType lastFullscreen;
        double value;
        const char* format;
        Strings keys;
    };
    // Keys() keeps the order of the parameters, so these lists fix the order as well as the names.
    // Full-screen types add screen and reason just before creative_id.
    const Strings banner{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency", "precision", "creative_id"};
    const Strings full{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency", "precision", "screen", "reason", "creative_id"};
    BaseInterstitialController::ScreenName = "GameOver";
    BaseInterstitialController::Reason = "level_end";
    // For an interstitial the format depends on the last shown full-screen type: Inter gives
    // "Fullscreen", RewardedInter gives "RewardedInter" for the same unit and value. The rewarded
    // case pays -0.5 to show that a negative value is passed on unclamped.
    for (const Case& c : {Case{AdType::Banner, AdType::Unknown, 0.001, "Banner", banner},
                          Case{AdType::Inter, AdType::Inter, 0.002, "Fullscreen", full},
                          Case{AdType::Inter, AdType::RewardedInter, 0.002, "RewardedInter", full},
                          Case{AdType::Rewarded, AdType::Rewarded, -0.5, "Rewarded Ad", full}}) {
        // Assigning in place matters: the recorders hold a reference to this member, so they go on
        // writing to it after it is emptied.
        revenue = {};
        Ads::LastShownFullscreenAdType = c.lastFullscreen;
        max->Paid(c.type, "unit-x", c.value);
        Pump();
        const auto events = revenue.Named("Ad_Revenue");
        ASSERT_EQ(events.size(), 1u) << c.format;
        EXPECT_EQ(events[0].Keys(), c.keys);
        EXPECT_EQ(events[0].Find("ad_format")->ValueText(), c.format);
        EXPECT_EQ(events[0].Find("ad_platform")->ValueText(), "Max");
        EXPECT_EQ(events[0].Find("value")->Value(), EventParam::ValueType(c.value));
        if (c.type == AdType::Inter) {
            EXPECT_EQ(events[0].Find("screen")->ValueText(), "GameOver");
        }
        ASSERT_EQ(revenue.social.size(), 1u);
        EXPECT_FLOAT_EQ(revenue.social[0], static_cast<float>(c.value));
        ASSERT_EQ(revenue.impressions.size(), 1u);
        // The two events name the platform differently: "Max" in Ad_Revenue, "AppLovin" in the
        // standard impression event.
        EXPECT_EQ(revenue.impressions[0].Find("ad_platform")->ValueText(), "AppLovin");
        ASSERT_EQ(revenue.attribution.size(), 1u);
        EXPECT_EQ(revenue.attribution[0].mediation, Mediations::Max);
        EXPECT_DOUBLE_EQ(revenue.attribution[0].revenue, c.value);
        EXPECT_EQ(revenue.attribution[0].extra, (std::map<std::string, std::string>{{"Country", "US"}}));
    }
    // Without ad information nothing is reported.
    revenue = {};
    max->Paid(AdType::Inter, "unit-x", 0.002, false);
    Pump();
    EXPECT_TRUE(revenue.events.empty());
    EXPECT_TRUE(revenue.attribution.empty());

    // The registry keeps a loaded ad's revenue, never below 0, until it is displayed.
    double stored = -1;
    // A negative revenue is stored as 0 here, although the same -0.5 was reported unchanged as a
    // paid impression above.
    max->Fill(AdType::Rewarded, "rwd-9", -0.5);
    max->Fill(AdType::Inter, "inter-9", 0.003);
    Pump();
    EXPECT_TRUE(MaxRevenueRegistry::TryGetRewardedRevenue("rwd-9", stored));
    // stored began at -1, so the 0 must have been written by the lookup.
    EXPECT_EQ(stored, 0);
    EXPECT_TRUE(MaxRevenueRegistry::TryGetInterstitialRevenue("inter-9", stored));
    EXPECT_DOUBLE_EQ(stored, 0.003);
    max->Display(AdType::Inter, "inter-9");
    Pump();
    EXPECT_FALSE(MaxRevenueRegistry::TryGetInterstitialRevenue("inter-9", stored));
    // A failed lookup also writes its output: the 0.003 from the previous call is replaced by 0.
    EXPECT_EQ(stored, 0);
}

TEST_F(MaxTest, FailedLoadsAreRetriedAfterGrowingIntervals) {
    Start();
    ASSERT_EQ(max->Count("LoadInterstitial inter-1"), 1);
    int loads = 1;
    // Each interval is 5 s plus a power of two: 5+2, 5+4, 5+8 and so on up to 5+128 = 133. The
    // repeated 133 checks that the growth stops there.
    for (const double interval : {7, 9, 13, 21, 37, 69, 133, 133}) {
        max->FailLoad(AdType::Inter, "inter-1");
        Pump();
        // Brackets the retry within a second. For the first interval no load may have come after
        // 6.5 s, and exactly one more must have come after 7.5 s. The half second left over does
        // not add up, because the next failure starts a new wait.
        Seconds(interval - 0.5, 0.5);
        EXPECT_EQ(max->Count("LoadInterstitial inter-1"), loads) << "before " << interval << " s";
        Seconds(1, 0.5);
        EXPECT_EQ(max->Count("LoadInterstitial inter-1"), ++loads) << "after " << interval << " s";
    }
}

// The SDK's events of the controller's own unit drive the base: a rewarded ad loads, shows and
// pays; another unit's events are left alone.
TEST_F(MaxTest, TheControllersBookTheirOwnUnitsEvents) {
    Log::SetLogRate(LogLevel::Verbose);
    Start();
    Engine::Debug::Capture capture;
    // The type matches the rewarded controller, so the unit id is all that tells this event from
    // its own.
    max->Fill(AdType::Rewarded, "rwd-other", 0.01);
    Pump();
    EXPECT_FALSE(Rewarded().IsReady());
    EXPECT_TRUE(capture.Contains("ignored a load of another controller's ad unit rwd-other"));

    max->Fill(AdType::Rewarded, "rwd-1", 0.004);
    Pump();
    ASSERT_TRUE(Rewarded().IsReady());
    // Left empty until the callback runs. An empty optional never equals Success, so the check
    // below also fails if the callback is not called.
    std::optional<RewardedAttemptResult> result;
    Rewarded().Show(game, "hint", [&](RewardedAttemptResult r) { result = r; });
    EXPECT_TRUE(max->Has("ShowRewardedAd rwd-1 " + Engine::Application::Version()));
    // Display, reward and hide are raised in the order of a completed view before the result is
    // read. The second load counted below follows the one made by Start.
    max->Display(AdType::Rewarded, "rwd-1");
    max->Reward("rwd-1");
    max->Hide(AdType::Rewarded, "rwd-1");
    Pump();
    EXPECT_EQ(result, RewardedAttemptResult::Success);
    EXPECT_EQ(max->Count("LoadRewardedAd rwd-1"), 2) << "a new ad is asked for after the show";
}

// The pre-bid request waits for the pre-bid SDK 26 s (1013 s for rewarded ads), then asks anyway;
// its answer rides on the unit as a local extra parameter. A tablet without a leader slot asks for
// the banner slot with the leader size.
TEST_F(MaxTest, PreBidRequestsWaitForThePreBidSdkThenAskOncePerUnit) {
    // Has to be set before the controllers are built. Were the pre-bid SDK ready, there would be
    // no wait to measure.
    prebid->initialized = false;
    max->tablet = true;
    data->HeaderBiddingLeaderboardSlotIOS = "";
    auto interpreter = std::make_shared<MaxInterpreterAndroid>();
    auto amazon = std::make_shared<AmazonInterpreterAndroid>();
    MaxInterstitialController inter(interpreter, amazon);
    MaxRewardedController rewarded(interpreter, amazon);
    MaxBannerController banner(interpreter, amazon);
    // Builds the list anew at each call as "slot width", in the order the requests were made, so
    // it can be compared as time passes.
    const auto slots = [&] {
        Strings out;
        for (const auto& r : prebid->requests) out.push_back(r.request.slotId + " " + std::to_string(r.request.width));
        return out;
    };
    // The clock stands at 25.5 s, then 26.5 s, which brackets the 26 s wait. The interstitial and
    // the banner ask in that step, the interstitial with the screen's width.
    Seconds(25.5, 0.5);
    EXPECT_TRUE(slots().empty());
    Seconds(1, 0.5);
    EXPECT_EQ(slots(), (Strings{"slot-inter " + std::to_string(Engine::Application::ScreenWidth()), "slot-banner 728"}));
    // 25.5 + 1 + 986 = 1012.5 s, still short of the rewarded wait; the next second crosses 1013 s
    // and brings the third request.
    Seconds(1013 - 27, 0.5);
    EXPECT_EQ(slots().size(), 2u);
    Seconds(1, 0.5);
    EXPECT_EQ(slots().size(), 3u);
    // Compares the eight characters of the slot name and leaves out the width that follows it.
    EXPECT_EQ(slots().back().substr(0, 8), "slot-rwd");

    // Index 0 is the interstitial's request, the first one made, so its answer has to end up on
    // inter-1.
    prebid->Answer(0, true, std::string("bid"));
    Pump();
    EXPECT_EQ(std::any_cast<std::string>(max->units["inter-1"].localExtra.at("amazon_ad_response")), "bid");
    // One request per unit and class in a process.
    MaxInterstitialController again(interpreter, amazon);
    // 30 s is longer than the 26 s wait, so an unchanged count means that no request was made, not
    // that one is still pending.
    Seconds(30, 0.5);
    EXPECT_EQ(slots().size(), 3u);
}

TEST_F(MaxTest, TheBannerIsPlacedByTheShiftAndSizeRules) {
    // The size is set before the safe area is read, because the expected positions are computed
    // from that area.
    Engine::Application::SetScreenSize(1080, 1920);
    const Engine::Rect safe = NativeData::SafeArea();
    // Replaces the shift's draw with its upper bound, which makes the position repeatable. With
    // shift_range 10 the expected offset is 5.
    MaxBannerController::ShiftDraw = [](int, int hi) { return hi; };
    max->density = 2;
    struct Case {
        const char* config;
        bool tablet;
        Strings expected;
    };
    // Expected commands in density-independent units: pixels are halved for density 2, the banner
    // is centred, moved 5 to the right and set on the bottom edge. With a safe area 1080 pixels
    // wide, w is 540 and a 320 wide banner starts at 5 + (540 - 320) / 2 = 115; a 728 wide one
    // starts at -89.
    const auto at = [&](double width, double height) {
        const double w = safe.width / 2;
        return Strings{"SetBannerWidth banner-1 " + std::to_string(static_cast<int>(width)),
                       "CreateBanner banner-1 " + InvariantText(static_cast<float>(5 + (w - width) / 2)) + " " +
                           InvariantText(static_cast<float>(safe.height / 2 - height))};
    };
    // A range of 0 falls back to the named bottom-center position and sends no width. The other
    // two share one config and differ by device: 320x50 on a phone, 728x90 on a tablet.
    for (const Case& c : {Case{R"({"min_level":0,"shift":true,"shift_range":0})", false, {"CreateBanner banner-1 bottom-center"}},
                          Case{R"({"min_level":0,"shift":true,"shift_range":10,"adaptive_banner":false})", false, at(320, 50)},
                          Case{R"({"min_level":0,"shift":true,"shift_range":10,"adaptive_banner":false})", true, at(728, 90)}}) {
        NewProcess();
        max->tablet = c.tablet;
        Banner(c.config);
        // Keeps the two placement commands in the order they were sent, so a width set after the
        // creation would fail the comparison.
        Strings created;
        for (const auto& command : max->commands)
            if (command.rfind("CreateBanner", 0) == 0 || command.rfind("SetBannerWidth", 0) == 0) created.push_back(command);
        EXPECT_EQ(created, c.expected) << c.config;
    }
    EXPECT_EQ(*max->Extra("banner-1", "adaptive_banner"), "false");
}

TEST_F(MaxTest, ARefreshOnClickLoadsOnceWithTheSdksOwnRetriesOff) {
    Banner(R"({"min_level":0,"refresh_on_click":true})");
    max->Fill(AdType::Banner, "banner-1", 0.001);
    Pump();
    // Drops the start and creation commands, so the list below holds what the click caused and
    // nothing else.
    max->commands.clear();
    max->Click(AdType::Banner, "banner-1");
    Pump();
    // The order is the point: retries, precache and auto-refresh are off when LoadBanner is sent
    // and are put back after it. The exact list also rules out a second load.
    EXPECT_EQ(max->commands, (Strings{"SetBannerExtraParameter banner-1 disable_auto_retries true",
                                      "SetBannerExtraParameter banner-1 disable_precache true", "StopBannerAutoRefresh banner-1",
                                      "LoadBanner banner-1", "SetBannerExtraParameter banner-1 disable_auto_retries false",
                                      "SetBannerExtraParameter banner-1 disable_precache false", "StartBannerAutoRefresh banner-1"}));
}

}  // namespace Quenor::Ostrel::Testing
