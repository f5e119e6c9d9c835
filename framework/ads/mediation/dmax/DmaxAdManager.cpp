#include "framework/ads/mediation/dmax/DmaxAdManager.h"

#include "framework/ads/Ads.h"
#include "framework/ads/MediationConfig.h"
#include "framework/ads/mediation/dmax/TwoUnitControllers.h"

namespace Quenor::Ostrel::Monetization::Internal {

bool DmaxAdManager::ActivateInterstitialComponent() {
    if (MediationConfig::DoubleAdUnitDisabled() || MaxInterstitialKind::ABTestUnits().empty()) return MaxAdManager::ActivateInterstitialComponent();
    SetInterstitialComponent(std::make_unique<DmaxInterstitialController>(instance, amazonInstance));
    return true;
}

bool DmaxAdManager::ActivateRewardedVideoComponent() {
    if (MediationConfig::DoubleAdUnitDisabled() || MaxRewardedKind::ABTestUnits().empty()) return MaxAdManager::ActivateRewardedVideoComponent();
    SetRewardedVideoComponent(std::make_unique<DmaxRewardedController>(instance, amazonInstance));
    return true;
}

void DmaxAdManager::PostInitialize() {
    MaxAdManager::PostInitialize();
    std::vector<std::string> units;
    if (const auto ab = MaxInterstitialKind::ABTestUnits(); !ab.empty()) {
        instance->SetInterstitialExtraParameter(ab.front(), "disable_auto_retries", "true");
        units.push_back(ab.front());
    }
    if (const auto ab = MaxRewardedKind::ABTestUnits(); !ab.empty()) {
        instance->SetRewardedAdExtraParameter(ab.front(), "disable_auto_retries", "true");
        units.push_back(ab.front());
    }
    std::string joined;
    for (const auto& unit : units) joined += (joined.empty() ? "" : ",") + unit;
    instance->SetExtraParameter("disable_b2b_ad_unit_ids", joined);
}

namespace {
const bool registeredDmax = [] {
    Ads::RegisterAdManager("Dmax", [] { return std::make_unique<DmaxAdManager>(); });
    return true;
}();
}  // namespace

}  // namespace Quenor::Ostrel::Monetization::Internal
