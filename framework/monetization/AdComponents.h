// The interfaces through which the game, the ads facade, the ad managers and the network adapters
// reach an ad component (a network's controller or a refusing placeholder), in slot order, and the
// few values the components and the facade share.
#pragma once

#include <functional>
#include <string>

#include "framework/monetization/AdTypes.h"

namespace Quenor::Ostrel {
class ScreenInternal;   // a named screen, from the analytics library
}

namespace Quenor::Ostrel::Monetization::Internal {

class IAdComponent {
public:
    virtual ~IAdComponent() = default;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    virtual double LoadedAdEcpm() const = 0;   // 0 when none is loaded
};

class IBannerController {
public:
    virtual ~IBannerController() = default;
    virtual bool OnScreen() const = 0;
    virtual void Create() = 0;
    virtual void Destroy() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

class IInterstitialController {
public:
    virtual ~IInterstitialController() = default;
    // A null modifier checks with AdConditionModifier::Default().
    virtual AdAttemptResult CanShow(const AdConditionModifier* modifier = nullptr) = 0;
    virtual void Show(const ScreenInternal& screen, const std::string& reason, std::function<void(AdAttemptResult)> callback = nullptr,
                      const AdConditionModifier* modifier = nullptr) = 0;
    virtual void SkipNextBgInter(bool skip) = 0;
    virtual void SetBGInterScreenActive(bool isActive) = 0;
    virtual bool IsReady() const = 0;
    virtual float TimeSinceLastImpression() const = 0;   // real seconds since the last show began
};

class IRewardedController {
public:
    virtual ~IRewardedController() = default;
    virtual void Show(const ScreenInternal& screen, const std::string& reason, std::function<void(RewardedAttemptResult)> callback) = 0;
    virtual bool IsReady() const = 0;
    virtual float TimeSinceLastImpression() const = 0;
};

class IRewardedInter {
public:
    virtual ~IRewardedInter() = default;
    virtual void Show(const ScreenInternal& screen, const std::string& reason, std::function<void(RewardedAttemptResult)> callback) = 0;
    virtual bool IsReady() const = 0;
    virtual float TimeSinceLastImpression() const = 0;
    virtual double LoadedAdEcpm() const = 0;
};

// One network's ad manager. The component and load/deactivate operations are the framework's
// (BaseAdManager), the SDK start, activations and test panel each network's adapter's.
class IAdManager {
public:
    virtual ~IAdManager() = default;
    virtual IBannerController& Banner() = 0;
    virtual IInterstitialController& Interstitial() = 0;
    virtual IRewardedController& RewardedVideo() = 0;
    virtual void LoadBannerComponent() = 0;
    virtual void LoadInterstitialComponent() = 0;
    virtual void LoadRewardedComponent() = 0;
    virtual void DeactivateBannerComponent() = 0;
    virtual void DeactivateInterstitialComponent() = 0;
    virtual void DeactivateRewardedComponent() = 0;
    virtual void InitializeSDK() = 0;
    virtual bool ActivateBannerComponent() = 0;
    virtual bool ActivateInterstitialComponent() = 0;
    virtual bool ActivateRewardedVideoComponent() = 0;
    virtual void OpenTestPanel() = 0;
};

// The game's last manual banner request, kept across the switches between real banner controllers
// and placeholders: a banner that becomes available later shows only if the game last asked for it.
struct BannerPlaceholder {
    static bool ManualDestroy;   // Create sets false, Destroy true
    static bool ManualHide;      // Show sets false, Hide true
};

}  // namespace Quenor::Ostrel::Monetization::Internal

namespace Quenor::Ostrel::Ads {
// Set by the controllers when a full-screen show begins; read when impression revenue is reported.
extern Monetization::AdType LastShownFullscreenAdType;
// Set by Ads::PrepareForLowLevelInterstitial: the interstitial component may be built below its level.
extern bool LowLevelInterstitialPreparation;
}  // namespace Quenor::Ostrel::Ads
