/*
 * Checks the manager that runs Metica on top of the MAX seam: when it is chosen, how it starts,
 * when its controllers begin to load and which SDK's revenue it reports. Start leaves the Metica
 * start pending in the fake, and the test finishes it with CompleteStart and Pump, so the states
 * before and after can be examined apart. Both fakes stay installed, which lets a test show that a
 * command or event went through one and not the other.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "framework/ads/Ads.h"
#include "framework/ads/BannerConfig.h"
#include "framework/ads/mediation/metica/MeticaAdManager.h"
#include "framework/ads/mediation/tests/MediationTestSupport.h"
#include "framework/ads/mediation/tests/fakes/FakeMeticaSdk.h"
#include "framework/privacy/GdprManager.h"

namespace Quenor::Ostrel::Testing {

using namespace Monetization::Internal;
using Monetization::BannerConfig;
using Monetization::Internal::Metica::MeticaAdManager;

class MeticaTest : public MediationTest {
protected:
    void SetUp() override {
        MediationTest::SetUp();
        MeticaAdManager::ResetProcess();
        metica = std::make_shared<FakeMeticaSdk>();
        MeticaSdk::Installed() = metica;
        // The base has already saved the settings, so its tear-down undoes these two edits as
        // well.
        data->AdOptimisationAppId = "metica-app";
        data->AdOptimisationApiKey = "metica-key";
    }
    void TearDown() override {
        // The managers and the Ads facade are let go before the fake is uninstalled. The base
        // clears the managers again, which does nothing on an empty list.
        managers.clear();
        Ads::Reset();
        MeticaSdk::Installed().reset();
        MeticaAdManager::ResetProcess();
        BannerConfig::Reset();
        MediationTest::TearDown();
    }
    std::shared_ptr<FakeMeticaSdk> metica;
};

TEST_F(MeticaTest, TheFacadeMakesTheManagerOnlyWithAnAppIdAndAnApiKey) {
    data->AdOptimisationApiKey = "";
    // The pointer form of dynamic_cast gives null when another kind of manager is served, where
    // the reference form would throw.
    EXPECT_EQ(dynamic_cast<MeticaAdManager*>(&Ads::GetAdManager("metica")), nullptr);
    // Resets the facade between the two requests, so the second one chooses its manager under the
    // changed settings.
    Ads::Reset();
    data->AdOptimisationApiKey = "metica-key";
    EXPECT_NE(dynamic_cast<MeticaAdManager*>(&Ads::GetAdManager("metica")), nullptr);
}

// Metica starts in place of the default SDK with the stored consent; its user id is masked in the
// log. Controllers made before its start wait for it, later ones start at once.
TEST_F(MeticaTest, ItStartsWithTheStoredConsentAndItsControllersWaitForIt) {
    // Has to be stored before the start, which reads it. A denial shows up twice and with opposite
    // signs: consent false and do-not-sell true.
    Privacy::GdprManager::SetStatus(Privacy::ConsentStatus::Denied);
    Start<MeticaAdManager>();
    // The whole list is compared, so the start has to be the last command while it is pending.
    EXPECT_EQ(metica->commands, (std::vector<std::string>{"SetHasUserConsent false", "SetDoNotSell true", "SetLogEnabled true",
                                                          "Initialize metica-key metica-app max sdk-key"}));
    EXPECT_TRUE(max->Has("SetHasUserConsent false"));
    EXPECT_FALSE(max->Has("InitializeSdk")) << "in place of the default SDK's start";
    EXPECT_FALSE(metica->Has("Load")) << "the controllers wait for the start";

    Engine::Debug::Capture capture;
    // The holdout group with a forced flag comes back in the event as the text "1" and the JSON
    // value true.
    MeticaInitResponse response{"user-123456", MeticaInitResponse::SmartFloors{MeticaInitResponse::UserGroup::Holdout, true}};
    metica->CompleteStart(response);
    Pump();
    EXPECT_TRUE(metica->Has("Load Interstitial inter-1"));
    EXPECT_TRUE(metica->Has("Load Rewarded rwd-1"));
    // The id has 11 characters: the first seven become stars and the last four stay readable. The
    // next check makes sure the full id is not logged elsewhere during the start.
    EXPECT_TRUE(capture.Contains("Metica user ID: *******3456"));
    EXPECT_FALSE(capture.Contains("user-123456"));
    const auto started = revenue.Named("metica_initialized");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].Keys(), (std::vector<std::string>{"user_group", "is_forced_holdout", "user_id"}));
    EXPECT_EQ(started[0].Find("user_group")->ValueText(), "1");
    EXPECT_EQ(started[0].Find("is_forced_holdout")->ValueJson(), "true");

    remote->live[BannerConfig::KEY] = R"({"min_level":0})";
    BannerConfig::Refresh();
    // No second CompleteStart follows, so the banner can be created only if the controller sees
    // that the start is already done.
    managers.back()->CheckBannerComponent();
    Pump();
    EXPECT_TRUE(metica->Has("CreateBanner banner-1")) << "a controller made after the start starts at once";
}

TEST_F(MeticaTest, RevenueIsReportedOnceFromItsOwnSdk) {
    Start<MeticaAdManager>();
    metica->CompleteStart({"user-1", std::nullopt});
    Pump();
    struct Case {
        std::optional<double> revenue;
        const char* creative;
        bool hasValue;
        const char* creativeReported;
        float social;
    };
    // Without a revenue the event is still sent but has no value parameter, its creative_id reads
    // "null", and the social SDK still gets one call, with 0.
    for (const Case& c : {Case{0.003, "creative-9", true, "creative-9", 0.003f}, Case{std::nullopt, "", false, "null", 0}}) {
        revenue = {};
        metica->Paid(AdType::Rewarded, FakeMeticaSdk::Ad("rwd-1", c.revenue, c.creative));
        Pump();
        const auto events = revenue.Named("Ad_Revenue");
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].Find("value") != nullptr, c.hasValue);
        EXPECT_EQ(events[0].Find("creative_id")->ValueText(), c.creativeReported);
        EXPECT_EQ(events[0].Find("ad_format")->ValueText(), "Rewarded Ad");
        ASSERT_EQ(revenue.social.size(), 1u);
        EXPECT_FLOAT_EQ(revenue.social[0], c.social);
    }
    // The default SDK's paid events are not Metica's to report.
    revenue = {};
    // Same unit and value as the first case, raised through the MAX fake instead. A manager
    // listening to both SDKs would count such an impression twice.
    max->Paid(AdType::Rewarded, "rwd-1", 0.003);
    Pump();
    EXPECT_TRUE(revenue.Named("Ad_Revenue").empty());
}

}  // namespace Quenor::Ostrel::Testing
