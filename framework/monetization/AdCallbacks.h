// Listener lists that follow full-screen ads being loaded and dismissed. Load listeners take the
// revenue the network reported for the loaded ad. Plain lists are emptied at every scene unload,
// persistent ones stay for the run; a listener added twice runs twice, a removal takes its last
// occurrence, and each listener runs guarded.
#pragma once

#include "framework/core/ListenerControlExtensions.h"

namespace Quenor::Ostrel::Monetization {

class AdCallbacks {
public:
    static void AddRewardedAdLoadListener(Listener<float> listener);
    static void RemoveRewardedAdLoadListener(const Listener<float>& listener);
    static void AddPersistentRewardedAdLoadListener(Listener<float> listener);
    static void RemovePersistentRewardedAdLoadListener(const Listener<float>& listener);
    static void AddPersistentInterstitialAdLoadListener(Listener<float> listener);
    static void RemovePersistentInterstitialAdLoadListener(const Listener<float>& listener);
    static void AddRewardedInterAdLoadListener(Listener<float> listener);
    static void RemoveRewardedInterAdLoadListener(const Listener<float>& listener);
    static void AddPersistentRewardedInterAdLoadListener(Listener<float> listener);
    static void RemovePersistentRewardedInterAdLoadListener(const Listener<float>& listener);

    static void AddRewardedAdDismissedListener(Listener<> listener);
    static void RemoveRewardedAdDismissedListener(const Listener<>& listener);
    static void AddPersistentRewardedAdDismissedListener(Listener<> listener);
    static void RemovePersistentRewardedAdDismissedListener(const Listener<>& listener);
    static void AddInterstitialAdDismissedListener(Listener<> listener);
    static void RemoveInterstitialAdDismissedListener(const Listener<>& listener);
    static void AddPersistentInterstitialAdDismissedListener(Listener<> listener);
    static void RemovePersistentInterstitialAdDismissedListener(const Listener<>& listener);
    // Subscribable; no controller fires them (the interstitial lists already carry every dismissal).
    static void AddRewardedInterAdDismissedListener(Listener<> listener);
    static void RemoveRewardedInterAdDismissedListener(const Listener<>& listener);
    static void AddPersistentRewardedInterAdDismissedListener(Listener<> listener);
    static void RemovePersistentRewardedInterAdDismissedListener(const Listener<>& listener);

    // Fired by the controllers. An interstitial load: its persistent list, then the
    // rewarded-or-interstitial lists; a rewarded load: the rewarded lists, then those.
    static void InterstitialAdLoaded(float revenue);
    static void RewardedAdLoaded(float revenue);
    // After the show request's own callback.
    static void InterstitialAdDismissed();
    // Before the show request's callback.
    static void RewardedAdDismissed();

    static void Reset();   // tests
};

}  // namespace Quenor::Ostrel::Monetization

namespace Quenor::Ostrel {
using Monetization::AdCallbacks;
}
