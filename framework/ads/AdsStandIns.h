// Stand-ins for what the game still calls instead of the ads facade (framework/ads/Ads.h): the
// rewarded video, the level-end interstitial, the banner and the rewarded-or-interstitial.
#pragma once

#include <functional>
#include <string>

#include "framework/ads/Ads.h"
#include "framework/monetization/AdCallbacks.h"
#include "framework/monetization/AdTypes.h"

namespace Quenor::Ostrel {

namespace Ads {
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
