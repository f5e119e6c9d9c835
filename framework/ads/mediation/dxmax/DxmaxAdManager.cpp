#include "framework/ads/mediation/dxmax/DxmaxAdManager.h"

#include "framework/ads/Ads.h"
#include "framework/ads/MediationConfig.h"

namespace Quenor::Ostrel::Monetization::Internal {

bool DxmaxAdManager::ActivateInterstitialComponent() {
    if (MediationConfig::DoubleAdUnitDisabled() || MaxInterstitialKind::ABTestUnits().size() < 2) return MaxAdManager::ActivateInterstitialComponent();
    SetInterstitialComponent(std::make_unique<DxmaxInterstitialController>(instance, amazonInstance));
    return true;
}

bool DxmaxAdManager::ActivateRewardedVideoComponent() {
    if (MediationConfig::DoubleAdUnitDisabled() || MaxRewardedKind::ABTestUnits().size() < 2) return MaxAdManager::ActivateRewardedVideoComponent();
    SetRewardedVideoComponent(std::make_unique<DxmaxRewardedController>(instance, amazonInstance));
    return true;
}

void DxmaxAdManager::PostInitialize() {
    MaxAdManager::PostInitialize();
    std::string joined;
    if (const auto ab = MaxInterstitialKind::ABTestUnits(); ab.size() >= 2) {
        instance->SetInterstitialExtraParameter(ab[1], "disable_auto_retries", "true");
        joined = ab[1];
    }
    if (const auto ab = MaxRewardedKind::ABTestUnits(); ab.size() >= 2) {
        instance->SetRewardedAdExtraParameter(ab[1], "disable_auto_retries", "true");
        joined += (joined.empty() ? "" : ",") + ab[1];
    }
    instance->SetExtraParameter("disable_b2b_ad_unit_ids", joined);
}

namespace {
const bool registeredDxmax = [] {
    Ads::RegisterAdManager("Dxmax", [] { return std::make_unique<DxmaxAdManager>(); });
    return true;
}();
}  // namespace

}  // namespace Quenor::Ostrel::Monetization::Internal
