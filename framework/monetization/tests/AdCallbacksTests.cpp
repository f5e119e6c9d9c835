// The ad load and dismiss listener lists: scene unloads, guarded listeners, repeats and firing orders.
#include "framework/monetization/AdCallbacks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "framework/core/tests/KernelTestSupport.h"
#include "framework/monetization/AdComponents.h"

namespace Quenor::Ostrel::Testing {
namespace {

using Monetization::AdConditionModifier;

// The listener lists are static and outlive each test, so the fixture empties them on both sides
// of it. Test listeners append their name to heard, which turns the firing order into a list that
// can be compared.
class AdCallbacksTest : public KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        AdCallbacks::Reset();
    }
    void TearDown() override {
        // The listeners capture this fixture by pointer, so they have to leave the static lists
        // before it is destroyed.
        AdCallbacks::Reset();
        KernelTest::TearDown();
    }
    Listener<float> Load(const std::string& name) {
        return Listener<float>([this, name](float) { heard.push_back(name); });
    }
    Listener<> Dismiss(const std::string& name) {
        return Listener<>([this, name] { heard.push_back(name); });
    }
    std::vector<std::string> heard;
};

// In each pair the persistent listener is added first, yet the plain one is expected first: the
// order comes from the lists, not from the order of adding.
TEST_F(AdCallbacksTest, FiresInItsOrders) {
    AdCallbacks::AddPersistentRewardedInterAdLoadListener(Load("ri persistent"));
    AdCallbacks::AddRewardedInterAdLoadListener(Load("ri"));
    AdCallbacks::AddPersistentRewardedAdLoadListener(Load("rewarded persistent"));
    AdCallbacks::AddRewardedAdLoadListener(Load("rewarded"));
    AdCallbacks::AddPersistentInterstitialAdLoadListener(Load("inter persistent"));
    AdCallbacks::InterstitialAdLoaded(0.01f);
    // The two rewarded listeners are absent, since an interstitial load does not reach their
    // lists.
    EXPECT_EQ(heard, (std::vector<std::string>{"inter persistent", "ri", "ri persistent"}));
    heard.clear();
    AdCallbacks::RewardedAdLoaded(0.01f);
    EXPECT_EQ(heard, (std::vector<std::string>{"rewarded", "rewarded persistent", "ri", "ri persistent"}));

    heard.clear();
    AdCallbacks::AddPersistentInterstitialAdDismissedListener(Dismiss("inter persistent"));
    AdCallbacks::AddInterstitialAdDismissedListener(Dismiss("inter"));
    AdCallbacks::AddPersistentRewardedAdDismissedListener(Dismiss("rewarded persistent"));
    AdCallbacks::AddRewardedAdDismissedListener(Dismiss("rewarded"));
    AdCallbacks::AddRewardedInterAdDismissedListener(Dismiss("ri"));   // no controller fires these
    AdCallbacks::InterstitialAdDismissed();
    AdCallbacks::RewardedAdDismissed();
    EXPECT_EQ(heard, (std::vector<std::string>{"inter", "inter persistent", "rewarded", "rewarded persistent"}));
}

// Shows which listeners survive a scene change, and that a repeated listener counts once per
// addition, both when firing and when removed.
TEST_F(AdCallbacksTest, PlainListenersLeaveWithTheSceneAndRepeatsRunTwice) {
    Engine::SceneManager::Register("A", 0, [](Engine::Scene&) {});
    Engine::SceneManager::Register("B", 1, [](Engine::Scene&) {});
    Engine::SceneManager::LoadSceneImmediate("A");
    // Kept in a variable so that the same listener can be added twice and later handed to the
    // removal.
    auto twice = Load("twice");
    AdCallbacks::AddRewardedAdLoadListener(Load("plain"));
    AdCallbacks::AddPersistentRewardedAdLoadListener(twice);
    AdCallbacks::AddPersistentRewardedAdLoadListener(Load("between"));
    AdCallbacks::AddPersistentRewardedAdLoadListener(twice);
    AdCallbacks::AddInterstitialAdDismissedListener(Dismiss("dismiss"));
    // Loading B unloads A, which empties the plain lists, so "plain" and "dismiss" are gone before
    // anything fires.
    Engine::SceneManager::LoadSceneImmediate("B");
    AdCallbacks::RewardedAdLoaded(1);
    AdCallbacks::InterstitialAdDismissed();
    EXPECT_EQ(heard, (std::vector<std::string>{"twice", "between", "twice"}));

    heard.clear();
    // "between" sits in the middle to tell the two repeats apart: from twice, between, twice,
    // dropping the last leaves twice, between, while dropping the first would leave between,
    // twice.
    AdCallbacks::RemovePersistentRewardedAdLoadListener(twice);   // the last occurrence
    // Removing a listener that is not in the list changes nothing.
    AdCallbacks::RemovePersistentRewardedAdLoadListener(Load("never added"));
    AdCallbacks::RewardedAdLoaded(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"twice", "between"}));
}

TEST_F(AdCallbacksTest, AThrowingListenerDoesNotStopTheRest) {
    // The throwing listener is added first, so "after" is heard only if the exception is caught
    // inside the loop over the list.
    AdCallbacks::AddPersistentInterstitialAdLoadListener(Listener<float>([](float) { throw std::runtime_error("listener"); }));
    AdCallbacks::AddPersistentInterstitialAdLoadListener(Load("after"));
    EXPECT_NO_THROW(AdCallbacks::InterstitialAdLoaded(0.5f));
    EXPECT_EQ(heard, std::vector<std::string>{"after"});
}

// Runs without the fixture and reads process-wide values, so it holds only while no earlier test
// in the same process has left them changed.
TEST(AdVocabulary, DefaultsAndSharedValues) {
    const AdConditionModifier& m = AdConditionModifier::Default();
    EXPECT_EQ(m.MinimumEcpm, -1);
    EXPECT_EQ(m.MinimumLevel, -1);
    EXPECT_EQ(m.Cooldown, -1);
    EXPECT_FALSE(m.IgnoreNoAds);
    EXPECT_TRUE(m.ResetCooldown);
    EXPECT_EQ(m.MaxAdsPerSession, -1);
    EXPECT_EQ(Ads::LastShownFullscreenAdType, AdType::Unknown);
    EXPECT_FALSE(Ads::LowLevelInterstitialPreparation);
    EXPECT_FALSE(Monetization::Internal::BannerPlaceholder::ManualDestroy);
    EXPECT_TRUE(Monetization::Internal::BannerPlaceholder::ManualHide);
    EXPECT_EQ(ToString(AdType::RewardedInter), "RewardedInter");
    // Compares the numbers behind two separate enumerations, here -991 on both sides, because a
    // result may cross from one to the other as a plain number.
    EXPECT_EQ(static_cast<int>(RewardedAttemptResult::NoFillFirstRequest), static_cast<int>(AdAttemptResult::NoFillFirstRequest));
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
