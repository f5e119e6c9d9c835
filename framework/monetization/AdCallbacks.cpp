/*
 * Keeps the listeners for loaded and dismissed ads behind static functions and calls them when the
 * ad code reports such an event. The lists live together in one holder that the first call of any
 * function makes and Reset drops. A load passes its revenue on to the listeners, while a dismissal
 * carries no value. The rewarded-inter load list is shared: it is told of interstitial loads and
 * of rewarded loads.
 */
#include "framework/monetization/AdCallbacks.h"

#include <memory>

#include "framework/core/ListenerList.h"

namespace Quenor::Ostrel::Monetization {

namespace {
// Interstitial loads have persistent listeners only, so a bare delegate is enough there; the other
// events use a ListenerList, which takes plain and persistent ones.
struct Lists {
    ListenerList<float> rewardedLoad;
    ListenerDelegate<float> interstitialLoadPersistent;
    ListenerList<float> rewardedInterLoad;
    ListenerList<> rewardedDismiss;
    ListenerList<> interstitialDismiss;
    ListenerList<> rewardedInterDismiss;
};
// A static inside the function is built on the first call, so listeners can be added even during
// static initialization of another source file.
std::unique_ptr<Lists>& Holder() {
    static std::unique_ptr<Lists> lists;
    return lists;
}
// The reference is good until Reset, so fetch it anew for each use instead of keeping it.
Lists& L() {
    auto& lists = Holder();
    if (!lists) lists = std::make_unique<Lists>();
    return *lists;
}
}  // namespace

// Adding takes the listener by value and moves it into the list. Plain and persistent listeners
// have separate calls, so pair each add with the remove of the same kind.
void AdCallbacks::AddRewardedAdLoadListener(Listener<float> l) { L().rewardedLoad.AddListener(std::move(l)); }
void AdCallbacks::RemoveRewardedAdLoadListener(const Listener<float>& l) { L().rewardedLoad.RemoveListener(l); }
void AdCallbacks::AddPersistentRewardedAdLoadListener(Listener<float> l) { L().rewardedLoad.AddPersistentListener(std::move(l)); }
void AdCallbacks::RemovePersistentRewardedAdLoadListener(const Listener<float>& l) { L().rewardedLoad.RemovePersistentListener(l); }
void AdCallbacks::AddPersistentInterstitialAdLoadListener(Listener<float> l) { L().interstitialLoadPersistent.Add(std::move(l)); }
void AdCallbacks::RemovePersistentInterstitialAdLoadListener(const Listener<float>& l) { L().interstitialLoadPersistent.Remove(l); }
void AdCallbacks::AddRewardedInterAdLoadListener(Listener<float> l) { L().rewardedInterLoad.AddListener(std::move(l)); }
void AdCallbacks::RemoveRewardedInterAdLoadListener(const Listener<float>& l) { L().rewardedInterLoad.RemoveListener(l); }
void AdCallbacks::AddPersistentRewardedInterAdLoadListener(Listener<float> l) { L().rewardedInterLoad.AddPersistentListener(std::move(l)); }
void AdCallbacks::RemovePersistentRewardedInterAdLoadListener(const Listener<float>& l) { L().rewardedInterLoad.RemovePersistentListener(l); }

void AdCallbacks::AddRewardedAdDismissedListener(Listener<> l) { L().rewardedDismiss.AddListener(std::move(l)); }
void AdCallbacks::RemoveRewardedAdDismissedListener(const Listener<>& l) { L().rewardedDismiss.RemoveListener(l); }
void AdCallbacks::AddPersistentRewardedAdDismissedListener(Listener<> l) { L().rewardedDismiss.AddPersistentListener(std::move(l)); }
void AdCallbacks::RemovePersistentRewardedAdDismissedListener(const Listener<>& l) { L().rewardedDismiss.RemovePersistentListener(l); }
void AdCallbacks::AddInterstitialAdDismissedListener(Listener<> l) { L().interstitialDismiss.AddListener(std::move(l)); }
void AdCallbacks::RemoveInterstitialAdDismissedListener(const Listener<>& l) { L().interstitialDismiss.RemoveListener(l); }
void AdCallbacks::AddPersistentInterstitialAdDismissedListener(Listener<> l) { L().interstitialDismiss.AddPersistentListener(std::move(l)); }
void AdCallbacks::RemovePersistentInterstitialAdDismissedListener(const Listener<>& l) { L().interstitialDismiss.RemovePersistentListener(l); }
void AdCallbacks::AddRewardedInterAdDismissedListener(Listener<> l) { L().rewardedInterDismiss.AddListener(std::move(l)); }
void AdCallbacks::RemoveRewardedInterAdDismissedListener(const Listener<>& l) { L().rewardedInterDismiss.RemoveListener(l); }
void AdCallbacks::AddPersistentRewardedInterAdDismissedListener(Listener<> l) { L().rewardedInterDismiss.AddPersistentListener(std::move(l)); }
void AdCallbacks::RemovePersistentRewardedInterAdDismissedListener(const Listener<>& l) { L().rewardedInterDismiss.RemovePersistentListener(l); }

// Interstitial listeners come first, then the shared list. With a revenue of 0.02 both are given
// 0.02, so a callback added to both is called twice.
void AdCallbacks::InterstitialAdLoaded(float revenue) {
    const auto persistent = L().interstitialLoadPersistent;   // a listener may change the list
    ListenerControlExtensions::SafeInvoke(persistent, revenue);
    L().rewardedInterLoad.Invoke(revenue);
}

// The rewarded list is served before the shared one, and interstitial listeners hear nothing of
// it.
void AdCallbacks::RewardedAdLoaded(float revenue) {
    L().rewardedLoad.Invoke(revenue);
    L().rewardedInterLoad.Invoke(revenue);
}

// Unlike a load, a dismissal is told to its own list alone.
void AdCallbacks::InterstitialAdDismissed() { L().interstitialDismiss.Invoke(); }
void AdCallbacks::RewardedAdDismissed() { L().rewardedDismiss.Invoke(); }

// Drops plain and persistent listeners alike; the next call starts with empty lists.
void AdCallbacks::Reset() { Holder().reset(); }

}  // namespace Quenor::Ostrel::Monetization
