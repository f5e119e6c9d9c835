/*
 * Picks between the loaded interstitial and the loaded rewarded ad by eCPM and plays the winner.
 * The choice isn't stored: showing, timing and pricing each ask NextAd again, so they follow what
 * the two controllers report at that moment.
 */
#include "framework/ads/RewardedInterController.h"

#include "framework/ads/Ads.h"
#include "framework/ads/FullscreenAdConfig.h"
#include "framework/core/RemoteConfigManager.h"

namespace Quenor::Ostrel::Monetization::Internal {

RewardedInterController& RewardedInterController::Instance() {
    static RewardedInterController* instance = new RewardedInterController;   // listens to the remote to the end
    return *instance;
}

RewardedInterController::RewardedInterController() {
    // Takes the value at hand through the default argument, so the first choice needn't wait for a
    // fetch.
    SetInterstitialCoefficient();
    RemoteConfigManager::AddFetchListener(Listener<bool>(this, &RewardedInterController::SetInterstitialCoefficient));
}

void RewardedInterController::SetInterstitialCoefficient(bool success) {
    // A failed fetch keeps the coefficient already in use.
    if (!success) return;
    _interCoefficient = RemoteConfigManager::GetFloatValue(INTER_COEFFICIENT, DEFAULT_COEFFICIENT);
}

AdType RewardedInterController::NextAd() const {
    const double inter = dynamic_cast<IAdComponent&>(Ads::Interstitial()).LoadedAdEcpm();
    const double rewarded = dynamic_cast<IAdComponent&>(Ads::RewardedVideo()).LoadedAdEcpm();
    // With the default of 999 and a rewarded eCPM of 2, the interstitial must be above 1998. At a
    // rewarded eCPM of 0 any positive interstitial wins, and a tie goes to Rewarded.
    return inter > rewarded * _interCoefficient ? AdType::Inter : AdType::Rewarded;
}

bool RewardedInterController::IsReady() const { return Ads::Interstitial().IsReady() || Ads::RewardedVideo().IsReady(); }

float RewardedInterController::TimeSinceLastImpression() const {
    return NextAd() == AdType::Inter ? Ads::Interstitial().TimeSinceLastImpression() : Ads::RewardedVideo().TimeSinceLastImpression();
}

double RewardedInterController::LoadedAdEcpm() const {
    return NextAd() == AdType::Inter ? dynamic_cast<IAdComponent&>(Ads::Interstitial()).LoadedAdEcpm()
                                     : dynamic_cast<IAdComponent&>(Ads::RewardedVideo()).LoadedAdEcpm();
}

void RewardedInterController::Show(const ScreenInternal& screen, const std::string& reason,
                                   std::function<void(RewardedAttemptResult)> callback) {
    if (NextAd() == AdType::Inter) {
        // A local passed by address: it is valid only until this block ends.
        AdConditionModifier modifier;
        modifier.IgnoreNoAds = true;
        modifier.MinimumLevel = 0;
        modifier.Cooldown = 0;
        modifier.ResetCooldown = FullscreenAdConfig::InterstitialConfig::ResetCooldownAfterRewarded();
        // The interstitial's code goes to the caller as is: its dismissal is Success.
        Ads::Interstitial().Show(
            screen, reason,
            [callback = std::move(callback)](AdAttemptResult result) {
                if (callback) callback(static_cast<RewardedAttemptResult>(static_cast<int>(result)));
            },
            &modifier);
    } else {
        Ads::RewardedVideo().Show(screen, reason, std::move(callback));
    }
    // Set after either Show returns; AdmobInterstitialKind::Format reads it to label revenue.
    Ads::LastShownFullscreenAdType = AdType::RewardedInter;
}

}  // namespace Quenor::Ostrel::Monetization::Internal
