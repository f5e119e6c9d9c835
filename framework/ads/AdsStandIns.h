// Stand-in for the ads mediation and consent services (replaced when that subsystem is built).
#pragma once

#include <functional>
#include <string>

#include "framework/core/ListenerControlExtensions.h"

namespace Quenor::Ostrel {

enum class AdType { Unknown = -1, Banner = 0, Inter = 1, Rewarded = 2, RewardedInter = 3 };
std::string ToString(AdType type);

enum class Mediations { Max = 0, LevelPlay = 1, Admob = 2 };
enum class AdAttemptResult { Success = 1, FailedToPlay = -80 };
enum class RewardedAttemptResult { Success = 1, Failed = -1, Aborted = -2, NotReady = -3 };

// Ad loads as the ad controllers report them, with the loaded ad's revenue.
class AdCallbacks {
public:
    static void AddPersistentRewardedAdLoadListener(Listener<float> listener);
    static void RemovePersistentRewardedAdLoadListener(const Listener<float>& listener);
    static void AddPersistentInterstitialAdLoadListener(Listener<float> listener);
    static void RemovePersistentInterstitialAdLoadListener(const Listener<float>& listener);
    static void RewardedAdLoaded(float revenue);
    static void InterstitialAdLoaded(float revenue);
    static void Reset();   // tests
};

class PenaltyManager {
public:
    // No interstitial is missed without an ad service.
    static float GetWatchedInterstitialRatio() { return 1.0f; }
    // A paying player is never penalised for avoiding ads; without an ad service there is no penalty.
    static void RegisterInAppPurchase() {}
};

class NativeConsentManager {
public:
    // Does nothing off iOS.
    static void UpdateConversionValue(int value) {}
};

namespace Ads {
// Every ad component re-checks whether it may show (after a tester changed the forced-ads
// setting). The placeholders decide at each show, so there is nothing to reload; it counts the calls.
void ReloadAdComponents();
int ReloadCount();   // tests

class RewardedInter {
public:
    static bool IsReady() { return false; }
};

// The rewarded video: a placeholder that is always ready and grants the reward after a simulated watch
// of WatchSeconds (unscaled frame time). One ad at a time; a second Show while one plays is refused.
// Each watch that starts counts as an impression in the admin counters (SuperUser::RewardedStats).
class RewardedVideo {
public:
    static constexpr double WatchSeconds = 2.0;
    static bool IsReady();
    static bool IsShowing();
    static void Show(const std::string& screen, const std::string& reason, std::function<void(RewardedAttemptResult)> onResult);
    // Tests: whether the placeholder reports ready, and the result the next watch ends with.
    static void SetReady(bool ready);
    static void SetNextResult(RewardedAttemptResult result);
    static void Reset();
};

// Placeholder interstitial: no ad network is linked, so a show writes one information line and
// reports its result at once; a successful one counts as an impression (SuperUser::InterStats).
// Tests choose whether it can show and what it reports.
class Interstitial {
public:
    static AdAttemptResult CanShow();
    static void Show(const std::string& screen, const std::string& reason, std::function<void(AdAttemptResult)> onResult);
    static int ShowCount();
    static void SetCanShowForTests(AdAttemptResult result);
    static void SetShowResultForTests(AdAttemptResult result);
    static void Reset();
};

// Placeholder banner: only remembers whether it is hidden; each Show counts as an impression
// (SuperUser::BannerStats).
class Banner {
public:
    static void Hide();
    static void Show();
    static bool IsHidden();
    static void Reset();
};
}  // namespace Ads

}  // namespace Quenor::Ostrel
