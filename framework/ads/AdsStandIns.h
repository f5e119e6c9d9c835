// Stand-in for the ads facade and its controllers (replaced when they are built); the vocabulary,
// pacing, ceiling flow and penalty are real (framework/monetization, FullscreenAdConfig, FlowController,
// PenaltyManager).
#pragma once

#include <functional>
#include <string>

#include "framework/monetization/AdCallbacks.h"
#include "framework/monetization/AdTypes.h"

namespace Quenor::Ostrel {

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
// Each watch that starts counts as an impression in the admin counters (SuperUser::RewardedStats); its
// end fires the rewarded dismissal lists before the caller's callback.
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
// reports its result at once; a successful one counts as an impression (SuperUser::InterStats) and
// fires the interstitial dismissal lists after the caller's callback. Each result counts for the
// offline penalty as the interstitial controller's would.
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
