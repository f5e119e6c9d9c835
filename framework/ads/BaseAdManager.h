// The framework half of every network's ad manager: per ad type, the component the facade hands to
// the game (the network's real controller or a refusing placeholder), chosen by the gating from the
// player's state. An adapter derives it, starts its SDK and creates its controllers, installing them
// only through the component setters.
#pragma once

#include <memory>
#include <typeinfo>

#include "framework/ads/AdPlaceholders.h"
#include "framework/monetization/AdComponents.h"

namespace Quenor::Ostrel::Ads {
// The gating's thresholds: the banner configuration's and the interstitial pacing's.
int BannerMinimumLevel();
int BannerMinimumDays();
bool IsBannerConstraintLogicOr();
int InterstitialMinimumLevel();
int InterstitialMinimumDays();
bool IsInterConstraintLogicOr();
}  // namespace Quenor::Ostrel::Ads

namespace Quenor::Ostrel::Monetization::Internal {

class BaseInterstitialController;
class BaseRewardedController;

// One type's components. A real controller (anything that is not the type's placeholder) is kept
// for the manager's life once set; placeholders are replaced.
template <class I, class Placeholder> class ComponentSlot {
public:
    I* Active() const { return _active; }
    I* Stored() const { return _stored.get(); }
    bool ActiveIsStored() const { return _active && _active == _stored.get(); }

    void Set(std::unique_ptr<I> value) {
        if (!_stored) {
            if (value && !dynamic_cast<Placeholder*>(value.get())) {
                _stored = std::move(value);
                _active = _stored.get();
                return;
            }
            Replace(std::move(value));
            return;
        }
        if (ActiveIsStored()) Component(_stored.get())->Deactivate();
        Replace(std::move(value));
    }
    void SetStored() {
        if (!_stored || ActiveIsStored()) return;
        Component(_stored.get())->Activate();
        _active = _stored.get();
        _placeholder.reset();
    }
    template <class P> void Install() {
        if (_active && typeid(*_active) == typeid(P)) return;
        Set(std::make_unique<P>());
    }

private:
    static IAdComponent* Component(I* c) { return dynamic_cast<IAdComponent*>(c); }
    void Replace(std::unique_ptr<I> value) {
        _placeholder = std::move(value);
        _active = _placeholder.get();
    }
    I* _active = nullptr;
    std::unique_ptr<I> _stored;
    std::unique_ptr<I> _placeholder;
};

class BaseAdManager : public IAdManager {
public:
    // Reads before the first re-check get the type's plain placeholder.
    IBannerController& Banner() override;
    IInterstitialController& Interstitial() override;
    IRewardedController& RewardedVideo() override;
    void LoadBannerComponent() override { CheckBannerComponent(); }
    void LoadInterstitialComponent() override { CheckInterstitialComponent(); }
    void LoadRewardedComponent() override { CheckRewardedVideoComponent(); }
    void DeactivateBannerComponent() override;
    void DeactivateInterstitialComponent() override;
    void DeactivateRewardedComponent() override;

    void CheckBannerComponent();
    void CheckInterstitialComponent();
    void CheckRewardedVideoComponent();

    // The re-engagement grant is the player's only no-ads.
    static bool IsReengagementNoAds();

    bool InitInvoked = false;

protected:
    void SetBannerComponent(std::unique_ptr<IBannerController> c) { _banner.Set(std::move(c)); }
    void SetInterstitialComponent(std::unique_ptr<IInterstitialController> c) { _inter.Set(std::move(c)); }
    void SetRewardedVideoComponent(std::unique_ptr<IRewardedController> c) { _rewarded.Set(std::move(c)); }

private:
    bool ActivateBannerComponentInternal();
    bool ActivateInterstitialComponentInternal();
    bool ActivateRewardedVideoComponentInternal();

    ComponentSlot<IBannerController, BannerPlaceholderComponent> _banner;
    ComponentSlot<IInterstitialController, InterstitialPlaceholder> _inter;
    ComponentSlot<IRewardedController, RewardedPlaceholder> _rewarded;
};

// The manager of the built-in "Placeholder" network: every component refuses.
class AdManagerPlaceholder : public BaseAdManager {
public:
    void InitializeSDK() override;
    bool ActivateBannerComponent() override;
    bool ActivateInterstitialComponent() override;
    bool ActivateRewardedVideoComponent() override;
    void OpenTestPanel() override {}
};

}  // namespace Quenor::Ostrel::Monetization::Internal
