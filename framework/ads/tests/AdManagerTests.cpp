#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

#include "framework/ads/BannerConfig.h"
#include "framework/ads/BaseAdManager.h"
#include "framework/ads/tests/AdTestNetworkSupport.h"
#include "framework/core/SuperUser.h"
#include "framework/user/RecordText.h"
#include "framework/user/UserData.h"

namespace Quenor::Ostrel::Testing {
namespace {

using namespace Monetization::Internal;
using Monetization::BannerConfig;

// A stored re-engagement grant that ends far ahead (granting waits for the network clock).
void GrantReengagement() {
    Engine::PlayerPrefs::SetString(UserData::TEMP_NO_ADS_KEY,
                                   RecordText::FormatDate(Engine::DateTime(2099, 1, 1, 0, 0, 0, 0, Engine::DateTimeKind::Utc)) + "|" +
                                       std::to_string(static_cast<int>(NoAdsReason::Reengagement)));
}

class AdManagerTest : public AdNetworkTest {
public:
    void TearDown() override {
        SuperUser::RevokeForcedAdsStatus();
        BannerConfig::Reset();
        AdNetworkTest::TearDown();
    }
    void Gate(const std::string& interConfig, const std::string& bannerConfig) {
        remote->live[BannerConfig::KEY] = bannerConfig;
        BannerConfig::Refresh();
        StartManager(interConfig);
        manager->CheckBannerComponent();
    }
};

TEST_F(AdManagerTest, GatingPicksTheComponentOfThePlayersState) {
    struct Case {
        const char* name;
        std::function<void()> state;
        const char* inter;
        const char* banner;
        const std::type_info& bannerComponent;
        const std::type_info& interstitial;
        AdAttemptResult canShow;
    } cases[] = {
        {"one level below the minimum", [] { UserData::SetProgress(4); }, R"({"min_level":5})", R"({"min_level":10})",
         typeid(BannerLLPlaceholder), typeid(TestInterstitialController), AdAttemptResult::LowLevel},
        {"days and level both failing", [] { UserData::SetProgress(1); }, R"({"min_level":5,"min_required_days":3})",
         R"({"min_level":10,"min_days":2})", typeid(BannerInsufficientDaysPlaceholder), typeid(InterstitialInsufficientDaysPlaceholder),
         AdAttemptResult::InsufficientDays},
        {"either test with OR", [] { UserData::SetProgress(1); }, R"({"min_level":5,"constraint_logic":"or"})",
         R"({"min_level":10,"constraint_config":"Or"})", typeid(BannerPlaceholderComponent), typeid(TestInterstitialController),
         AdAttemptResult::LowLevel},
        {"re-engagement", [] { UserData::SetProgress(20); GrantReengagement(); }, R"({"min_level":5})",
         "{}", typeid(BannerPlaceholderComponent), typeid(InterstitialReengagementPlaceholder), AdAttemptResult::Reengagement},
        // Grants from here on outlive UserData::Reset.
        {"forced on over no-ads", [] { UserData::SetProgress(20); UserData::SetNoAds(); SuperUser::ForceAds(true); }, R"({"min_level":5})",
         "{}", typeid(BannerPlaceholderComponent), typeid(TestInterstitialController), AdAttemptResult::NoFillFirstRequest},
        {"forced off", [] { UserData::SetProgress(20); SuperUser::ForceAds(false); }, R"({"min_level":5})", "{}",
         typeid(BannerVipPlaceholder), typeid(TestInterstitialController), AdAttemptResult::NoAds},
        {"bought no-ads", [] { UserData::SetProgress(20); UserData::SetNoAds(); }, R"({"min_level":5})", "{}",
         typeid(BannerVipPlaceholder), typeid(TestInterstitialController), AdAttemptResult::NoAds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserData::Reset();
        SuperUser::RevokeForcedAdsStatus();
        c.state();
        BannerConfig::Reset();
        Gate(c.inter, c.banner);
        // The test network serves no banner: a real activation ends on the plain placeholder.
        EXPECT_EQ(typeid(manager->Banner()), c.bannerComponent);
        EXPECT_EQ(typeid(manager->Interstitial()), c.interstitial);
        EXPECT_EQ(manager->Interstitial().CanShow(), c.canShow);
        EXPECT_EQ(typeid(manager->RewardedVideo()), typeid(TestRewardedController)) << "rewarded ads always serve";
    }
}

TEST_F(AdManagerTest, ReChecksKeepThePlaceholderAndTheStoredController) {
    UserData::SetProgress(1);
    Gate(R"({"min_level":5})", "{}");
    IInterstitialController* placeholder = &manager->Interstitial();
    manager->CheckInterstitialComponent();
    EXPECT_EQ(&manager->Interstitial(), placeholder) << "the same refusing state keeps its instance";

    UserData::SetProgress(10);
    manager->CheckInterstitialComponent();
    Pump();
    auto* real = dynamic_cast<TestInterstitialController*>(&manager->Interstitial());
    ASSERT_NE(real, nullptr);
    EXPECT_TRUE(real->IsActivated());
    manager->DeactivateInterstitialComponent();
    EXPECT_FALSE(real->IsActivated());
    EXPECT_EQ(typeid(manager->Interstitial()), typeid(InterstitialPlaceholder));
    manager->CheckInterstitialComponent();
    EXPECT_EQ(&manager->Interstitial(), real) << "the real controller is kept and activated again";
    EXPECT_TRUE(real->IsActivated());
}

TEST_F(AdManagerTest, PlaceholdersRefuseWithTheirCodes) {
    AdManagerPlaceholder placeholder;
    placeholder.InitializeSDK();
    placeholder.CheckInterstitialComponent();
    placeholder.CheckRewardedVideoComponent();
    std::optional<AdAttemptResult> inter;
    placeholder.Interstitial().Show(game, "LevelEnd", [&](AdAttemptResult r) { inter = r; });
    EXPECT_EQ(inter, AdAttemptResult::NotReady);
    EXPECT_TRUE(placeholder.RewardedVideo().IsReady()) << "the game offers the button";
    std::optional<RewardedAttemptResult> rewarded;
    placeholder.RewardedVideo().Show(game, "InGameRewardedHint", [&](RewardedAttemptResult r) { rewarded = r; });
    EXPECT_EQ(rewarded, RewardedAttemptResult::NotReady);
}

TEST_F(AdManagerTest, BannerConfigReadsAliasesAndKeepsItsValueWhenUnreadable) {
    remote->live[BannerConfig::KEY] = R"({"bannerMinLevel":7,"min_days":3,"timer":20})";
    BannerConfig::Refresh();
    EXPECT_EQ(BannerConfig::BannerMinLevel(), 7);
    EXPECT_EQ(BannerConfig::BannerMinDays(), 3);
    EXPECT_EQ(BannerConfig::BannerTimer(), 20);
    remote->live[BannerConfig::KEY] = "{not json";
    BannerConfig::Refresh();
    EXPECT_EQ(BannerConfig::BannerMinLevel(), 7);
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
