#include "framework/ads/AdsStandIns.h"

namespace Quenor::Ostrel {

namespace {
struct State {
    ListenerDelegate<float> rewarded;
    ListenerDelegate<float> interstitial;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

std::string ToString(AdType type) {
    switch (type) {
        case AdType::Banner: return "Banner";
        case AdType::Inter: return "Inter";
        case AdType::Rewarded: return "Rewarded";
        case AdType::RewardedInter: return "RewardedInter";
        default: return "Unknown";
    }
}

void AdCallbacks::AddPersistentRewardedAdLoadListener(Listener<float> listener) { S().rewarded.Add(std::move(listener)); }
void AdCallbacks::RemovePersistentRewardedAdLoadListener(const Listener<float>& listener) { S().rewarded.Remove(listener); }
void AdCallbacks::AddPersistentInterstitialAdLoadListener(Listener<float> listener) { S().interstitial.Add(std::move(listener)); }
void AdCallbacks::RemovePersistentInterstitialAdLoadListener(const Listener<float>& listener) { S().interstitial.Remove(listener); }
void AdCallbacks::RewardedAdLoaded(float revenue) { ListenerControlExtensions::SafeInvoke(S().rewarded, revenue); }
void AdCallbacks::InterstitialAdLoaded(float revenue) { ListenerControlExtensions::SafeInvoke(S().interstitial, revenue); }
void AdCallbacks::Reset() { S() = State{}; }

}  // namespace Quenor::Ostrel
