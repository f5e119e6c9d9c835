// The "metica" network: the "max" family's start-up with the Metica SDK started in place of the
// default SDK, and three controllers over the Metica SDK without the eCPM flow. Metica's revenue is
// reported from its own SDK's paid events.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ads/BaseBannerController.h"
#include "framework/ads/mediation/max/MaxAdManager.h"
#include "framework/ads/mediation/max/MaxKinds.h"
#include "framework/ads/mediation/metica/MeticaSdk.h"

namespace Quenor::Ostrel::Monetization::Internal::Metica {

// The start flag, the subscription flag and the listener list are static, so they belong to the
// process and not to one manager: a manager made after the SDK's start finds Initialized() already
// true.
class MeticaAdManager : public MaxAdManager {
public:
    bool ActivateBannerComponent() override;
    bool ActivateInterstitialComponent() override;
    bool ActivateRewardedVideoComponent() override;

    // Both controller classes below answer InitializedInternal from this flag, so they follow the
    // SDK's state without holding a pointer to the manager.
    static bool Initialized() { return _Initialized; }
    static void OnInitialized(const MeticaInitResponse& response);
    // After the SDK's start the listener runs at once.
    static void AddSDKInitalizedListener(Listener<> listener);
    static void RemoveSDKInitializedListener(const Listener<>& listener);
    // The static state outlives every manager, so without this a test would inherit the start and
    // the listeners of the test before it.
    static void ResetProcess();   // tests

protected:
    void InitializeSDKInternal() override;
    // The default SDK's paid events are not Metica's: its impressions are reported from its own SDK.
    void PostInitialize() override {}

private:
    // Being static, the three revenue handlers need no living manager when a paid event arrives.
    // The ad may be null, because the SDK can raise an event without a record.
    static void OnBannerImpressionTrackedEvent(const MeticaAd* ad);
    static void OnInterImpressionTrackedEvent(const MeticaAd* ad);
    static void OnRewardedImpressionTrackedEvent(const MeticaAd* ad);
    static inline bool _Initialized = false;
    static inline bool _RevenueHandlersSubscribed = false;
    // Has no argument, so listeners learn only that the SDK has started; the MeticaInitResponse
    // goes to OnInitialized.
    static inline ListenerDelegate<> _sdkInitializedEvent;
};

// One body serves both full-screen types. Kind supplies the base class whose hooks are overridden
// here and the AdType constant, so a change here affects interstitial and rewarded ads alike.
template <class Kind> class MeticaFullscreenController : public Kind::Base {
public:
    // Goes with the empty SetCeilingInternal and SetFloorInternal below: a price bound set on this
    // controller has no effect.
    static constexpr bool FLOW_SUPPORTED = false;
    explicit MeticaFullscreenController(std::shared_ptr<BaseAmazonInterpreter> amazon);
    ~MeticaFullscreenController() override;
    void RefreshAdUnitIds() override;
    float GetRetryIntervalInternal() const override;
    // The reference is to the member itself, so it shows later changes and ends with the
    // controller; copy the string to keep it.
    const std::string& LoadedAdUnitId() const { return _loadedAdUnitId; }

protected:
    bool InitializedInternal() override { return MeticaAdManager::Initialized(); }
    void SetInitializationEventInternal(std::function<void()> onInitialized) override;
    void SetRequestEventsInternal() override;
    void SetEventsInternal() override;
    void UnsetRequestEventsInternal() override;
    void UnsetEventsInternal() override;
    bool RequestInternal() override;
    bool IsReadyInternal() const override;
    void ShowInternal() override;
    void SetCeilingInternal(double) override {}
    void SetFloorInternal(double) override {}

private:
    // The SDK's event lists are per ad type, not per ad unit, so a handler can be handed an event
    // of a unit that this controller does not hold.
    bool Own(const std::string& adUnit, const char* event) const;
    // The record may be null, and the desktop layer passes the address of a local variable, so the
    // pointer holds only during the call. Copy the fields that are needed later, not the pointer.
    void OnLoadedEvent(const MeticaAd* ad);
    void OnFailedToLoadEvent(const MeticaError& error);
    void OnShownEvent(const MeticaAd* ad);
    void OnImpressionTrackedEvent(const MeticaAd* ad);
    void OnClickedEvent(const MeticaAd* ad);
    void OnDismissedEvent(const MeticaAd* ad);
    void OnFailedToPlayEvent(const MeticaAd* ad, const MeticaError& error);
    void OnReceivedRewardEvent(const MeticaAd* ad);

    std::shared_ptr<BaseAmazonInterpreter> _amazonInstance;
    std::vector<std::string> _adUnitIds;
    std::string _loadedAdUnitId;
    std::string _amazonAdUnitId;
    // As a shared object it can be captured by a callback that outlives the controller and still
    // be read then, which a plain member could not.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// The MAX kinds' units and base reports, over the Metica SDK's type.
struct MeticaInterstitialKind : MaxInterstitialKind {
    // The constant hides a TYPE inherited from the MAX kind. It is the AdType that MeticaSdk's
    // commands and MeticaSdkEvents::Of take.
    static constexpr AdType TYPE = AdType::Inter;
};
struct MeticaRewardedKind : MaxRewardedKind {
    static constexpr AdType TYPE = AdType::Rewarded;
};

class MeticaInterstitialController : public MeticaFullscreenController<MeticaInterstitialKind> {
public:
    using MeticaFullscreenController::MeticaFullscreenController;
};
class MeticaRewardedController : public MeticaFullscreenController<MeticaRewardedKind> {
public:
    using MeticaFullscreenController::MeticaFullscreenController;
};

// Banners are not served by the template above, because the SDK has separate commands to create,
// load, show, hide and destroy them and its IsReady is meant for full-screen ads.
class MeticaBannerController : public BaseBannerController {
public:
    static constexpr bool FLOW_SUPPORTED = false;
    explicit MeticaBannerController(std::shared_ptr<BaseAmazonInterpreter> amazon);
    ~MeticaBannerController() override;
    void RefreshAdUnitIds() override;
    // Returns a copy, so unlike LoadedAdUnitId above the result does not change with the
    // controller.
    std::string ActiveAdUnitId() const;

protected:
    bool InitializedInternal() override { return MeticaAdManager::Initialized(); }
    void SetInitializationEventInternal(std::function<void()> onInitialized) override;
    void SetEventsInternal() override;
    void UnsetEventsInternal() override;
    void CreateInternal() override;
    void DestroyInternal() override;
    void LoadInternal(bool forceLoad) override;
    void ShowInternal() override;
    void HideInternal() override;
    void SetCeilingInternal(double) override {}
    void SetFloorInternal(double) override {}
    void SetRefreshRateInternal(int refreshRate) override;

private:
    bool Own(const std::string& adUnit, const char* event) const;
    void OnBannerLoadedEvent(const MeticaAd* ad);
    void OnBannerImpressionTrackedEvent(const MeticaAd* ad);
    void OnBannerFailedEvent(const MeticaError& error);
    void OnBannerClickedEvent(const MeticaAd* ad);

    std::shared_ptr<BaseAmazonInterpreter> _amazonInstance;
    std::vector<std::string> _adUnitIds;
    std::string _loadedAdUnitId;
    std::string _amazonAdUnitId;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Quenor::Ostrel::Monetization::Internal::Metica
