/*
 * Tests the "dmax" and "dxmax" networks, which serve one ad type from two MAX units: a main unit
 * and a bid-floor unit. A test sets the unit ids and settings, starts a manager, then fills or
 * fails loads on the fake SDK and pumps the main thread before checking the commands, the log and
 * the ad shown. "dmax" asks for both units from the start and compares their revenues, while
 * "dxmax" first needs past revenues of the main unit, kept in PlayerPrefs, to work out a floor.
 * Ids, device tier and stored revenues must be set before Start.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "framework/ads/MediationConfig.h"
#include "framework/ads/mediation/dmax/DmaxAdManager.h"
#include "framework/ads/mediation/dxmax/DxmaxAdManager.h"
#include "framework/ads/mediation/max/MaxControllers.h"
#include "framework/ads/mediation/tests/MediationTestSupport.h"
#include "framework/platform/DeviceClassifier.h"

namespace Quenor::Ostrel::Testing {

using namespace Monetization::Internal;
using Strings = std::vector<std::string>;

class DoubleUnitTest : public MediationTest {
protected:
    void SetUp() override {
        MediationTest::SetUp();
        data->InterstitialIOSAB = "inter-bf";
        data->RewardedIOSAB = "rwd-bf";
    }
    void TearDown() override {
        // The tests change these static settings and the device class directly, so both are put
        // back for the tests that follow.
        MediationConfig::ResetProcessValues();
        DeviceClassifier::SetDeviceTypeForTests(std::nullopt);
        MediationTest::TearDown();
    }
    // The unit ids of the interstitial loads in the order they were sent. rfind at position 0 is a
    // prefix test, and 17 is the length of "LoadInterstitial" and the space after it, so
    // "LoadInterstitial inter-1" gives "inter-1".
    Strings Loads() const {
        Strings out;
        for (const auto& c : max->commands)
            if (c.rfind("LoadInterstitial", 0) == 0) out.push_back(c.substr(17));
        return out;
    }
    // The manager started last, so in a test that starts several this moves on with each Start.
    IInterstitialController& Inter() { return managers.back()->Interstitial(); }
    void ShowAndClose(const std::string& expectedUnit) {
        Inter().Show(game, "test");
        EXPECT_TRUE(max->Has("ShowInterstitial " + expectedUnit)) << "shown: " << expectedUnit;
        // The SDK's display and hide events are needed to end the show; closing the ad is what
        // leads the controller to ask for the next one.
        max->Display(AdType::Inter, expectedUnit);
        max->Hide(AdType::Inter, expectedUnit);
        Pump();
        FullscreenAdConfig::Reset();   // no cooldown between the test's shows
        remote->live[FullscreenAdConfig::INTER_CONFIG_KEY] = R"({"min_level":0,"default":0,"minimum":0})";
        FullscreenAdConfig::Refresh();
    }
};

TEST_F(DoubleUnitTest, DmaxAsksForTheBidFloorUnitFirstAndShowsTheBetterPayingAd) {
    Engine::Debug::Capture capture;
    Start<DmaxAdManager>();
    // Makes sure the two-unit controller is in use, since the plain MAX controller can serve under
    // the same network name.
    ASSERT_NE(dynamic_cast<DmaxInterstitialController*>(&Inter()), nullptr);
    EXPECT_EQ(Loads(), (Strings{"inter-bf", "inter-1"}));
    const auto lines = capture.Lines();
    const auto at = [&](const std::string& text) {
        return std::find_if(lines.begin(), lines.end(), [&](const Engine::LogEntry& l) { return l.text.find(text) != std::string::npos; });
    };
    ASSERT_NE(at("[Dmax] Requesting BidFloor (inter-bf); threshold=5"), lines.end());
    ASSERT_NE(at("[Dmax] Requesting Main (inter-1); mainRequestCount=1"), lines.end());
    // The iterators point into one list of log lines in order, so the smaller one is the earlier
    // line: the bid-floor request comes first.
    EXPECT_LT(at("Requesting BidFloor"), at("Requesting Main"));
    // The manager's settings of the bid-floor units.
    EXPECT_EQ(*max->Extra("inter-bf", "disable_auto_retries"), "true");
    EXPECT_EQ(max->globalExtra["disable_b2b_ad_unit_ids"], "inter-bf,rwd-bf");

    struct Case {
        double main, bidFloor;
        const char* shown;
    };
    // A tie goes to the main unit: 0.002 against 0.002 shows inter-1. The bid-floor ad has to pay
    // more to be shown.
    for (const Case c : {Case{0.002, 0.002, "inter-1"}, Case{0.001, 0.003, "inter-bf"}, Case{0, 0, "inter-1"}}) {
        // Show commands of earlier rounds would otherwise satisfy the check in ShowAndClose, as
        // inter-1 is expected twice.
        max->commands.clear();
        // The unit that was not shown still holds its ad, so only an empty unit is filled.
        if (!max->units["inter-1"].ready) max->Fill(AdType::Inter, "inter-1", c.main);
        if (!max->units["inter-bf"].ready) max->Fill(AdType::Inter, "inter-bf", c.bidFloor);
        Pump();
        ShowAndClose(c.shown);
    }
}

// After a bid-floor no-fill the bid-floor unit waits for five main requests (the one made with it
// included).
TEST_F(DoubleUnitTest, DmaxAsksForTheBidFloorUnitAgainAfterFiveMainRequests) {
    Start<DmaxAdManager>();
    max->FailLoad(AdType::Inter, "inter-bf");
    Pump();
    // Start made main request 1 together with the only bid-floor request. Each pass fails the main
    // unit and lets its retry wait run out, which makes requests 2 to 5 while the bid-floor count
    // stays at 1.
    for (int request = 2; request <= 5; ++request) {
        max->FailLoad(AdType::Inter, "inter-1");
        Pump();
        Seconds(140, 1);
        const Strings loads = Loads();
        EXPECT_EQ(loads.back(), "inter-1");
        EXPECT_EQ(std::count(loads.begin(), loads.end(), "inter-bf"), 1) << "main request " << request;
    }
    max->FailLoad(AdType::Inter, "inter-1");
    Pump();
    Seconds(140, 1);
    const Strings loads = Loads();
    // The sixth main request is the first one after the wait of five, and the bid-floor unit is
    // again asked before it.
    EXPECT_EQ(Strings(loads.end() - 2, loads.end()), (Strings{"inter-bf", "inter-1"}));
}

// Deactivated while both units load, the controller still hears the second unit's answer after the
// first one's, and stops listening only when neither is loading.
TEST_F(DoubleUnitTest, DmaxDeactivatedWhileBothUnitsLoadKeepsTheLaterOfTheTwoLoads) {
    Engine::Debug::Capture capture;
    Start<DmaxAdManager>();
    ASSERT_EQ(Loads(), (Strings{"inter-bf", "inter-1"}));
    auto& inter = dynamic_cast<IAdComponent&>(Inter());
    inter.Deactivate();
    max->Fill(AdType::Inter, "inter-1", 0.001);
    Pump();
    max->Fill(AdType::Inter, "inter-bf", 0.004);
    Pump();
    EXPECT_TRUE(capture.Contains("[Dmax] Main loaded (inter-1); revenue=0.001"));
    EXPECT_TRUE(capture.Contains("[Dmax] BidFloor loaded (inter-bf); revenue=0.004"));
    // The eCPM is the better revenue times 1000: 0.004 gives 4, where the main unit's 0.001 alone
    // would give 1. So the load that ended after Deactivate still counts.
    EXPECT_DOUBLE_EQ(inter.LoadedAdEcpm(), 4);
    max->Fill(AdType::Inter, "inter-1", 0.002);
    Pump();
    EXPECT_FALSE(capture.Contains("revenue=0.002")) << "no unit was loading: the events were let go";
}

TEST_F(DoubleUnitTest, DmaxBooksAnIdSharedByBothUnitsToTheBidFloorAndLeavesOthersAlone) {
    // Both units now have the id inter-1, so one fill could belong to either.
    data->InterstitialIOSAB = "inter-1";
    Engine::Debug::Capture capture;
    Start<DmaxAdManager>();
    max->Fill(AdType::Inter, "inter-1", 0.003);
    max->Fill(AdType::Inter, "inter-x", 0.009);
    Pump();
    EXPECT_TRUE(capture.Contains("[Dmax] BidFloor loaded (inter-1); revenue=0.003"));
    EXPECT_TRUE(capture.Contains("[Dmax] Unknown loaded (inter-x); revenue=0.009"));
    // 0.003 * 1000 = 3. The unknown unit's 0.009 is logged but not taken as a loaded ad, or the
    // eCPM would be 9.
    EXPECT_DOUBLE_EQ(dynamic_cast<IAdComponent&>(Inter()).LoadedAdEcpm(), 3);
}

// The plain MAX controller serves under the bid-floor names on a device tier above the configured
// one or without enough A/B-test units ("dxmax" needs two; "dmax" takes one as its bid floor).
TEST_F(DoubleUnitTest, ThePlainControllerServesWhereTwoUnitsCannot) {
    struct Case {
        const char* ab;
        int maxTier;
        bool dmaxTwoUnits, dxmaxTwoUnits;
    };
    DeviceClassifier::SetDeviceTypeForTests(DeviceClass::Tier2);
    // With the device fixed at tier 2, a maximum of 1 rules out two units even with enough ids,
    // while 100 leaves the choice to the number of ids: one is enough for "dmax" but not for
    // "dxmax".
    for (const Case c : {Case{"inter-bf", 100, true, false}, Case{"", 100, false, false}, Case{"inter-bf,inter-bf2", 1, false, false},
                         Case{"inter-bf,inter-bf2", 100, true, true}}) {
        data->InterstitialIOSAB = c.ab;
        MediationConfig::DoubleAdUnitMaxDeviceTier = c.maxTier;
        auto& dmax = Start<DmaxAdManager>();
        EXPECT_EQ(dynamic_cast<DmaxInterstitialController*>(&dmax.Interstitial()) != nullptr, c.dmaxTwoUnits) << c.ab << " " << c.maxTier;
        // The two controller classes exclude each other, so exactly one of the casts must succeed.
        EXPECT_EQ(dynamic_cast<MaxInterstitialController*>(&dmax.Interstitial()) != nullptr, !c.dmaxTwoUnits);
        auto& dxmax = Start<DxmaxAdManager>();
        EXPECT_EQ(dynamic_cast<DxmaxInterstitialController*>(&dxmax.Interstitial()) != nullptr, c.dxmaxTwoUnits) << c.ab << " " << c.maxTier;
    }
}

TEST_F(DoubleUnitTest, DxmaxSetsTheBidFloorFromTheStoredMainRevenues) {
    // Two ids are given because "dxmax" needs them; the second, inter-bf, is the one that gets the
    // floor below.
    data->InterstitialIOSAB = "inter-a,inter-bf";
    Engine::PlayerPrefs::SetString(DxmaxInterstitialController::LAST_AD_REVENUES_KEY, "[]");
    Engine::Debug::Capture capture;
    Start<DxmaxAdManager>();
    EXPECT_EQ(Loads(), Strings{"inter-1"}) << "no stored revenue: the main unit alone";
    max->Fill(AdType::Inter, "inter-1", 0.002);
    Pump();
    EXPECT_EQ(Engine::PlayerPrefs::GetString(DxmaxInterstitialController::LAST_AD_REVENUES_KEY), "[0.002]");
    ShowAndClose("inter-1");
    // The stored main revenue 0.002 leads to a floor of 0.003, which is sent times 1000, as 3. The
    // main unit gets no such parameter.
    EXPECT_EQ(*max->Extra("inter-bf", "jC7Fp"), "3");
    EXPECT_EQ(max->Extra("inter-1", "jC7Fp"), nullptr);
    EXPECT_TRUE(capture.Contains("[Dxmax] Requesting BidFloor (inter-bf); threshold=5; floor=0.003; prevRevs=[0.002]"));
    // The rewarded type has a single A/B id here, too few for "dxmax", so rwd-bf is absent from
    // this list although "dmax" includes it.
    EXPECT_EQ(max->globalExtra["disable_b2b_ad_unit_ids"], "inter-bf");
}

TEST_F(DoubleUnitTest, DxmaxKeepsTheWindowsNewestRevenuesNeverBelowZero) {
    data->InterstitialIOSAB = "inter-a,inter-bf";
    struct Case {
        int window;
        std::vector<double> fills;
        std::string stored;
    };
    // Six fills in a window of five drop the oldest, 0.001. A window of 0 still keeps one revenue,
    // the newest, and a negative revenue is stored as 0.
    for (const Case& c : {Case{5, {0.001, 0.002, 0.003, 0.004, 0.005, 0.006}, "[0.002,0.003,0.004,0.005,0.006]"},
                          Case{0, {0.001, 0.002}, "[0.002]"}, Case{5, {-0.5}, "[0]"}}) {
        Engine::PlayerPrefs::SetString(DxmaxInterstitialController::LAST_AD_REVENUES_KEY, "[]");
        MediationConfig::DoubleAdUnitComparisonWindow = c.window;
        max->units.clear();   // no ad of the last case is held
        Start<DxmaxAdManager>();
        for (double r : c.fills) max->Fill(AdType::Inter, "inter-1", r);
        Pump();
        EXPECT_EQ(Engine::PlayerPrefs::GetString(DxmaxInterstitialController::LAST_AD_REVENUES_KEY), c.stored) << c.window;
        // Removes this round's controller, so it cannot hear the next round's fills and store them
        // too.
        managers.clear();
    }
}

// What the remote values and the stored queue can make unusable has a fallback.
TEST_F(DoubleUnitTest, DxmaxFallsBackOnAnUnreadableQueueAndEmptyMultipliers) {
    data->InterstitialIOSAB = "inter-a,inter-bf";
    // Text that cannot be read as a list counts as no stored revenues: the controller starts with
    // an empty list and logs the reason.
    Engine::PlayerPrefs::SetString(DxmaxInterstitialController::LAST_AD_REVENUES_KEY, "{broken");
    MediationConfig::DoubleAdUnitMultipliers.clear();
    Engine::Debug::Capture capture;
    Start<DxmaxAdManager>();
    auto* inter = dynamic_cast<DxmaxInterstitialController*>(&Inter());
    ASSERT_NE(inter, nullptr);
    EXPECT_TRUE(inter->MainLastAdRevenues().empty());
    EXPECT_TRUE(capture.Contains("are not a list of numbers"));
    max->Fill(AdType::Inter, "inter-1", 0.002);
    Pump();
    ShowAndClose("inter-1");
    // The same floor as in the test with the default multipliers, 0.002 leading to 3, so an empty
    // list changes nothing but the log.
    EXPECT_EQ(*max->Extra("inter-bf", "jC7Fp"), "3");
    EXPECT_TRUE(capture.Contains("DoubleAdUnitMultipliers is empty"));
}

}  // namespace Quenor::Ostrel::Testing
