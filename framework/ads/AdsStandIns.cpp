#include "framework/ads/AdsStandIns.h"

#include "engine/core/Debug.h"
#include "framework/ads/PenaltyManager.h"
#include "framework/core/SuperUser.h"

namespace Quenor::Ostrel {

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

// A shown interstitial and a lack of fill online count as watched, a lack of connection as missed.
void CountForPenalty(AdAttemptResult result) {
    switch (result) {
        case AdAttemptResult::Success:
        case AdAttemptResult::NoFill:
        case AdAttemptResult::NoFillFirstRequest: PenaltyManager::RegisterInterstitialWatched(); break;
        case AdAttemptResult::NoConnection:
        case AdAttemptResult::NoConnectionWithFill: PenaltyManager::RegisterInterstitialMissed(); break;
        default: break;
    }
}
}  // namespace

AdAttemptResult Ads::Interstitial::CanShow() { return I().canShow; }
void Ads::Interstitial::Show(const std::string& screen, const std::string& reason, std::function<void(AdAttemptResult)> onResult) {
    ++I().shows;
    Engine::Debug::Log("[Interstitial] placeholder: no ad shown (screen " + screen + ", reason " + reason + ")");
    if (I().showResult == AdAttemptResult::Success) ++SuperUser::InterStats.ImpressionCount;
    CountForPenalty(I().showResult);
    if (onResult) onResult(I().showResult);
    if (I().showResult == AdAttemptResult::Success) AdCallbacks::InterstitialAdDismissed();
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
void Ads::Banner::Show() {
    I().bannerHidden = false;
    ++SuperUser::BannerStats.ImpressionCount;
}
bool Ads::Banner::IsHidden() { return I().bannerHidden; }
void Ads::Banner::Reset() { I().bannerHidden = false; }

}  // namespace Quenor::Ostrel
