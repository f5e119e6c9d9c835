#include "framework/ads/AdsStandIns.h"

#include "engine/core/Debug.h"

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

namespace {
struct InterState {
    AdAttemptResult canShow = AdAttemptResult::Success;
    AdAttemptResult showResult = AdAttemptResult::Success;
    int shows = 0;
    bool bannerHidden = false;
};
InterState& I() {
    static InterState s;
    return s;
}
}  // namespace

AdAttemptResult Ads::Interstitial::CanShow() { return I().canShow; }
void Ads::Interstitial::Show(const std::string& screen, const std::string& reason, std::function<void(AdAttemptResult)> onResult) {
    ++I().shows;
    Engine::Debug::Log("[Interstitial] placeholder: no ad shown (screen " + screen + ", reason " + reason + ")");
    if (onResult) onResult(I().showResult);
}
int Ads::Interstitial::ShowCount() { return I().shows; }
void Ads::Interstitial::SetCanShowForTests(AdAttemptResult result) { I().canShow = result; }
void Ads::Interstitial::SetShowResultForTests(AdAttemptResult result) { I().showResult = result; }
void Ads::Interstitial::Reset() {
    const bool hidden = I().bannerHidden;
    I() = InterState{};
    I().bannerHidden = hidden;
}
void Ads::Banner::Hide() { I().bannerHidden = true; }
void Ads::Banner::Show() { I().bannerHidden = false; }
bool Ads::Banner::IsHidden() { return I().bannerHidden; }
void Ads::Banner::Reset() { I().bannerHidden = false; }

}  // namespace Quenor::Ostrel
