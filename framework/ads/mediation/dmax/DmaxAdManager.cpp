/*
 * Extends the MAX manager with two-unit controllers for interstitial and rewarded ads, and
 * registers it under the name "Dmax" during static initialization.
 */
#include "framework/ads/mediation/dmax/DmaxAdManager.h"

#include "framework/ads/Ads.h"
#include "framework/ads/mediation/dmax/TwoUnitControllers.h"

namespace Quenor::Ostrel::Monetization::Internal {

bool DmaxAdManager::ActivateInterstitialComponent() {
    // Index 0 must match the bidFloorIndex given to the Dmax controllers and to
    // ConfigureBidFloorUnits, or the entry checked here would differ from the one loaded.
    if (!TwoUnitsServe(MaxInterstitialKind::ABTestUnits(), 0)) return MaxAdManager::ActivateInterstitialComponent();
    SetInterstitialComponent(std::make_unique<DmaxInterstitialController>(instance, amazonInstance));
    return true;
}

bool DmaxAdManager::ActivateRewardedVideoComponent() {
    if (!TwoUnitsServe(MaxRewardedKind::ABTestUnits(), 0)) return MaxAdManager::ActivateRewardedVideoComponent();
    SetRewardedVideoComponent(std::make_unique<DmaxRewardedController>(instance, amazonInstance));
    return true;
}

void DmaxAdManager::PostInitialize() {
    MaxAdManager::PostInitialize();
    ConfigureBidFloorUnits(*instance, 0);
}

namespace {
const bool registeredDmax = [] {
    Ads::RegisterAdManager("Dmax", [] { return std::make_unique<DmaxAdManager>(); });
    return true;
}();
}  // namespace

}  // namespace Quenor::Ostrel::Monetization::Internal
