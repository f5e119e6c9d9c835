// The "dmax" network: the "max" adapter with a main and a bid-floor unit per full-screen type (the
// first entry of the settings' A/B-test list); the plain MAX controller on a device tier above the
// configured one or without an A/B-test unit.
#pragma once

#include "framework/ads/mediation/max/MaxAdManager.h"

namespace Quenor::Ostrel::Monetization::Internal {

class DmaxAdManager : public MaxAdManager {
public:
    bool ActivateInterstitialComponent() override;
    bool ActivateRewardedVideoComponent() override;

protected:
    void PostInitialize() override;
};

}  // namespace Quenor::Ostrel::Monetization::Internal
