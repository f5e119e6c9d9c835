// The one rewarded-or-interstitial controller behind Ads::RewardedInter: each show plays whichever
// loaded ad pays more, the interstitial only when its eCPM is strictly above the rewarded ad's
// times the remote coefficient.
#pragma once

#include "framework/monetization/AdComponents.h"

namespace Quenor::Ostrel::Monetization::Internal {

class RewardedInterController : public IRewardedInter {
public:
    static constexpr const char* INTER_COEFFICIENT = "DEZ_rewardedinter_coefficient";
    static constexpr float DEFAULT_COEFFICIENT = 999;

    static RewardedInterController& Instance();

    void Show(const ScreenInternal& screen, const std::string& reason, std::function<void(RewardedAttemptResult)> callback) override;
    bool IsReady() const override;
    float TimeSinceLastImpression() const override;
    double LoadedAdEcpm() const override;

    AdType NextAd() const;
    float InterCoefficient() const { return _interCoefficient; }
    void SetInterstitialCoefficient(bool success = true);

private:
    RewardedInterController();
    float _interCoefficient = DEFAULT_COEFFICIENT;
};

}  // namespace Quenor::Ostrel::Monetization::Internal
