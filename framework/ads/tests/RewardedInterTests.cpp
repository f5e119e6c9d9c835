// The rewarded-or-interstitial choice over the facade and the scripted test network: the interstitial
// only when it pays strictly more than the rewarded ad times the remote coefficient.
#include "framework/ads/RewardedInterController.h"

#include <optional>

#include "framework/ads/tests/AdsTestSupport.h"
#include "framework/ads/tests/ScriptedAdNetwork.h"
#include "framework/analytics/EventParam.h"
#include "framework/user/UserData.h"

namespace Quenor::Ostrel::Testing {
namespace {

using Monetization::Internal::RewardedInterController;

// Sets the remote coefficient, loads ads of chosen revenue and checks which one the controller
// picks, shows and pays for. The controller is reached two ways: through the Ads facade, as a
// caller would, and through its own instance for NextAd and the coefficient. Pacing is refreshed
// before the network starts, and teardown runs in the reverse order of setup. Callback results
// collect in one vector, so a test can check both their values and how many came.
class RewardedInterTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        // All limits are zero, so level and cooldown do not hold back an interstitial. The
        // cooldown test puts its own values over these.
        remote->live[FullscreenAdConfig::INTER_CONFIG_KEY] = R"({"min_level":0,"default":0,"change":0,"minimum":0})";
        FullscreenAdConfig::Refresh();
        ScriptedAdNetwork::Start();
    }
    void TearDown() override {
        ScriptedAdNetwork::Stop();
        AdsTest::TearDown();
    }
    void Coefficient(const char* value) {
        // The setter takes no argument, so the remote value must be in place before it is called.
        remote->live[RewardedInterController::INTER_COEFFICIENT] = value;
        RewardedInterController::Instance().SetInterstitialCoefficient();
    }
    void Fill(AdType type, double revenue) {
        // Goes to the SDK directly so that the test names the revenue. Revenue is per impression:
        // 0.002 times 1000 is an eCPM of 2.0.
        ScriptedAdNetwork::Sdk::Instance().Fill(type, revenue);
        ScriptedAdNetwork::Pump();
    }
    std::vector<RewardedAttemptResult> results;
};

TEST_F(RewardedInterTest, ALoadedInterstitialServesWhenNoRewardedAdIsLoaded) {
    // A coefficient this high favours the rewarded ad heavily, yet it plays no part while no
    // rewarded ad is loaded.
    Coefficient("999");
    auto& controller = Ads::RewardedInter();
    EXPECT_FALSE(controller.IsReady()) << "nothing loaded";
    Fill(AdType::Inter, 0.002);   // eCPM 2.0
    EXPECT_TRUE(controller.IsReady());
    EXPECT_EQ(RewardedInterController::Instance().NextAd(), AdType::Inter);
    EXPECT_DOUBLE_EQ(controller.LoadedAdEcpm(), 2.0);
    controller.Show(ScreenInternal("Game"), "InGameRewarded", [this](RewardedAttemptResult r) { results.push_back(r); });
    EXPECT_EQ(ScriptedAdNetwork::Shows(AdType::Inter), 1);
    // The facade records the combined type, although the ad the network showed was a plain
    // interstitial.
    EXPECT_EQ(Ads::LastShownFullscreenAdType, AdType::RewardedInter);
    ScriptedAdNetwork::Play(AdType::Inter);
    EXPECT_EQ(results, std::vector<RewardedAttemptResult>{RewardedAttemptResult::Success}) << "the dismissal pays";
}

TEST_F(RewardedInterTest, EqualEcpmsAtCoefficientOneGoToTheRewardedAd) {
    Coefficient("1");
    Fill(AdType::Inter, 0.002);
    Fill(AdType::Rewarded, 0.002);
    // Both eCPMs are 2.0, and 2.0 is not greater than 2.0 times 1, so the tie goes to the rewarded
    // ad.
    EXPECT_EQ(RewardedInterController::Instance().NextAd(), AdType::Rewarded);
    Ads::RewardedInter().Show(ScreenInternal("Shop"), "MenuShopRewarded", [this](RewardedAttemptResult r) { results.push_back(r); });
    EXPECT_EQ(ScriptedAdNetwork::Shows(AdType::Rewarded), 1);
    EXPECT_EQ(ScriptedAdNetwork::Shows(AdType::Inter), 0);
    ScriptedAdNetwork::Play(AdType::Rewarded);
    EXPECT_EQ(results, std::vector<RewardedAttemptResult>{RewardedAttemptResult::Success});
    Fill(AdType::Inter, 0.0021);
    EXPECT_EQ(RewardedInterController::Instance().NextAd(), AdType::Inter) << "strictly greater, nothing rewarded loaded";
}

// The interstitial served in a rewarded place is shown under the modifier: no-ads ignored, no
// cooldown, and (with "reset_cooldown_after_rewarded" off) it does not restart the plain one's cooldown.
TEST_F(RewardedInterTest, TheInterstitialItServesIgnoresNoAdsAndTheCooldown) {
    remote->live[FullscreenAdConfig::INTER_CONFIG_KEY] = R"({"min_level":0,"default":600,"minimum":600,"every_x_levels":0})";
    FullscreenAdConfig::Refresh();
    Coefficient("999");
    std::optional<AdAttemptResult> plain;
    auto showPlain = [&] {
        // Cleared first because the check below reads an empty value as "the ad is on screen".
        plain.reset();
        // An ad is loaded before the attempt, so a refusal comes from no-ads or the cooldown and
        // not from a missing ad.
        Fill(AdType::Inter, 0.002);
        Ads::Interstitial().Show(ScreenInternal("Game"), "LevelEnd", [&](AdAttemptResult r) { plain = r; });
        // A refusal reports during Show itself, leaving nothing to play. Otherwise the result
        // comes only once the ad has been played and closed.
        if (!plain) ScriptedAdNetwork::Play(AdType::Inter);
    };
    int rewardedShows = 0;
    auto showRewardedInter = [&] {
        Fill(AdType::Inter, 0.002);
        const int before = ScriptedAdNetwork::Shows(AdType::Inter);
        Ads::RewardedInter().Show(ScreenInternal("Game"), "InGameRewarded", [this](RewardedAttemptResult r) { results.push_back(r); });
        // Adds only the shows made by this call, so the plain interstitials in between do not
        // count.
        rewardedShows += ScriptedAdNetwork::Shows(AdType::Inter) - before;
        ScriptedAdNetwork::Play(AdType::Inter);
        Advance(1);
    };

    UserData::SetNoAds();
    showPlain();
    EXPECT_EQ(plain, AdAttemptResult::NoAds);
    showRewardedInter();
    EXPECT_EQ(rewardedShows, 1) << "no-ads ignored";

    UserData::RevokeNoAds();
    showPlain();
    // Only a short time has passed since the rewarded-place show, far less than the 600
    // configured. Success here therefore means that show did not start the cooldown. This plain
    // show does start it, and the next plain attempt is refused.
    EXPECT_EQ(plain, AdAttemptResult::Success) << "the rewarded-place show left the cooldown alone";
    showPlain();
    EXPECT_EQ(plain, AdAttemptResult::Cooldown);
    showRewardedInter();
    EXPECT_EQ(rewardedShows, 2) << "no cooldown";
    EXPECT_EQ(results, (std::vector<RewardedAttemptResult>{RewardedAttemptResult::Success, RewardedAttemptResult::Success}));
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
