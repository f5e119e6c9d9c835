// The "dxmax" network: the bid-floor variant whose bid-floor unit (the second entry of the settings'
// A/B-test list) gets its eCPM floor from the stored revenues of the recent main fills times a
// multiplier that falls with each bid-floor request; the plain MAX controller with fewer than two
// A/B-test units or on a device tier above the configured one.
#pragma once

#include "framework/ads/mediation/dmax/TwoUnitControllers.h"
#include "framework/ads/mediation/max/MaxAdManager.h"

namespace Quenor::Ostrel::Monetization::Internal {

class DxmaxInterstitialController : public TwoUnitController<MaxInterstitialKind> {
public:
    static constexpr const char* LAST_AD_REVENUES_KEY = "DEZ.Dxmax.LastRevs.Int";
    DxmaxInterstitialController(std::shared_ptr<BaseMaxInterpreter> interpreter, std::shared_ptr<BaseAmazonInterpreter> amazon)
        : TwoUnitController(std::move(interpreter), std::move(amazon), {"Dxmax", 1, LAST_AD_REVENUES_KEY}) {}
};

class DxmaxRewardedController : public TwoUnitController<MaxRewardedKind> {
public:
    static constexpr const char* LAST_AD_REVENUES_KEY = "DEZ.Dxmax.LastRevs.Rwd";
    DxmaxRewardedController(std::shared_ptr<BaseMaxInterpreter> interpreter, std::shared_ptr<BaseAmazonInterpreter> amazon)
        : TwoUnitController(std::move(interpreter), std::move(amazon), {"Dxmax", 1, LAST_AD_REVENUES_KEY}) {}
};

class DxmaxAdManager : public MaxAdManager {
public:
    bool ActivateInterstitialComponent() override;
    bool ActivateRewardedVideoComponent() override;

protected:
    void PostInitialize() override;
};

}  // namespace Quenor::Ostrel::Monetization::Internal
