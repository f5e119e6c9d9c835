// The placeholder interstitial and rewarded video send what the controllers will: the dismissal lists
// in their orders, and the interstitial's results to the offline penalty.
#include "framework/ads/AdsStandIns.h"

#include "framework/ads/tests/AdsTestSupport.h"

namespace Quenor::Ostrel::Testing {
namespace {

class AdPlaceholders : public AdsTest {
protected:
    void TearDown() override {
        Ads::Interstitial::Reset();
        Ads::RewardedVideo::Reset();
        AdsTest::TearDown();
    }
    // One log shared by listeners and callbacks, so their relative order can be compared.
    std::vector<std::string> heard;
};

// The two formats differ: an interstitial answers its caller first and then the dismissal
// listeners, a rewarded video the other way round.
TEST_F(AdPlaceholders, DismissalsFollowAndPrecedeTheCallers) {
    AdCallbacks::AddPersistentInterstitialAdDismissedListener(Listener<>([this] { heard.push_back("inter dismissed"); }));
    AdCallbacks::AddPersistentRewardedAdDismissedListener(Listener<>([this] { heard.push_back("rewarded dismissed"); }));
    Ads::Interstitial::Show("Game", "level_end", [this](AdAttemptResult) { heard.push_back("inter callback"); });
    Ads::RewardedVideo::Show("Game", "hint", [this](RewardedAttemptResult) { heard.push_back("rewarded callback"); });
    // Nothing is expected to arrive inside Show itself; ten frames of 0.25 give both placeholders
    // 2.5 in total to finish.
    for (int i = 0; i < 10; ++i) Frame(0.25);
    EXPECT_EQ(heard, (std::vector<std::string>{"inter callback", "inter dismissed", "rewarded dismissed", "rewarded callback"}));
}

TEST_F(AdPlaceholders, InterstitialResultsCountForThePenalty) {
    const std::pair<AdAttemptResult, const char*> cases[] = {
        {AdAttemptResult::Success, "watched"},       {AdAttemptResult::NoFill, "watched"},
        {AdAttemptResult::NoFillFirstRequest, "watched"}, {AdAttemptResult::NoConnection, "missed"},
        {AdAttemptResult::NoConnectionWithFill, "missed"}, {AdAttemptResult::Cooldown, "neither"}};
    PenaltyManager::Init();
    for (const auto& [result, counts] : cases) {
        SCOPED_TRACE(counts);
        // Counts add up across the cases, so each one compares the last entry with its value
        // before the show.
        const int watched = PenaltyManager::WatchedInterstitialData().back(), missed = PenaltyManager::MissedInterstitialData().back();
        Ads::Interstitial::SetShowResultForTests(result);
        // No frame runs before the check, so the result must be counted within Show, and without a
        // caller's callback. Cooldown must leave both counts unchanged.
        Ads::Interstitial::Show("Game", "level_end", nullptr);
        EXPECT_EQ(PenaltyManager::WatchedInterstitialData().back() - watched, std::string(counts) == "watched" ? 1 : 0);
        EXPECT_EQ(PenaltyManager::MissedInterstitialData().back() - missed, std::string(counts) == "missed" ? 1 : 0);
    }
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
