/*
 * Picks, per full-screen format, between a two-unit controller and the inherited MAX one, and
 * registers the manager's factory under "Dxmax" during static initialization.
 */
#include "framework/ads/mediation/dxmax/DxmaxAdManager.h"

#include "framework/ads/Ads.h"

namespace Quenor::Ostrel::Monetization::Internal {

bool DxmaxAdManager::ActivateInterstitialComponent() {
    if (!TwoUnitsServe(MaxInterstitialKind::ABTestUnits(), 1)) return MaxAdManager::ActivateInterstitialComponent();
    SetInterstitialComponent(std::make_unique<DxmaxInterstitialController>(instance, amazonInstance));
    return true;
}

bool DxmaxAdManager::ActivateRewardedVideoComponent() {
    if (!TwoUnitsServe(MaxRewardedKind::ABTestUnits(), 1)) return MaxAdManager::ActivateRewardedVideoComponent();
    SetRewardedVideoComponent(std::make_unique<DxmaxRewardedController>(instance, amazonInstance));
    return true;
}

// Runs even when another manager of the family has already started the SDK: the base's early
// return skips only the revenue subscriptions, so the bid-floor units are still configured.
void DxmaxAdManager::PostInitialize() {
    MaxAdManager::PostInitialize();
    ConfigureBidFloorUnits(*instance, 1);
}

namespace {
const bool registeredDxmax = [] {
    Ads::RegisterAdManager("Dxmax", [] { return std::make_unique<DxmaxAdManager>(); });
    return true;
}();
}  // namespace

}  // namespace Quenor::Ostrel::Monetization::Internal
