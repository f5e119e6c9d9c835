// The "admob" network's ad manager and controllers over the AdMob SDK seam: one banner view and at
// most one held interstitial and rewarded ad; every SDK event moves to the main thread first (a paid
// event's values are captured before). Revenue comes from the paid events, or, when one carries no
// value, from the name of the placement that filled the ad. No eCPM flow, ceiling or floor applies.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ads/BaseAdManager.h"
#include "framework/ads/BaseBannerController.h"
#include "framework/ads/BaseInterstitialController.h"
#include "framework/ads/BaseRewardedController.h"
#include "framework/ads/mediation/admob/AdmobSdk.h"

namespace Quenor::Ostrel::Monetization::Internal {

struct AdmobLoadInfo {
    std::string NetworkName;
    std::string PlacementName;   // the instance name the revenue came from; empty when none gave one
    double Revenue = 0;          // per impression
    std::int64_t LatencyMillis = 0;
    std::string CreativeId;
};

class AdmobAdManager : public BaseAdManager {
public:
    static constexpr const char* NETWORK = "admob";

    void InitializeSDK() override;
    bool ActivateBannerComponent() override;
    bool ActivateInterstitialComponent() override;
    bool ActivateRewardedVideoComponent() override;
    void OpenTestPanel() override;

    static bool IsInitialized() { return _Initialized; }
    // After the start the listener runs at once, before it is queued.
    static void OnSdkInitialized(std::function<void()> listener);
    static void LogRevenueEvents(double revenue, const std::string& currency, const std::string& precision, const std::string& adUnitId,
                                 const std::string& network, const std::string& format);
    static AdmobLoadInfo GetLoadInfoFromResponse(const std::optional<AdmobResponseInfo>& response);
    static void ResetProcess();   // tests

private:
    static inline bool _Initialized = false;
    static inline std::vector<std::function<void()>> _OnSdkInitialized;
};

// A paid event's values, captured on the SDK's thread.
struct AdmobPaid {
    std::optional<AdmobAdValue> value;
    AdmobLoadInfo loadInfo;
    std::string adUnit;
    // eCPM, currency and precision: the placement's revenue marked "WF_Estimated" without a value.
    double Ecpm() const;
    std::string Currency() const;
    std::string Precision() const;
};

template <class Kind> class AdmobFullscreenController : public Kind::Base {
public:
    static constexpr bool FLOW_SUPPORTED = false;
    AdmobFullscreenController();
    ~AdmobFullscreenController() override;
    void RefreshAdUnitIds() override { _adUnitId = Kind::Unit(); }
    const std::string& AdUnitId() const { return _adUnitId; }
    const AdmobLoadInfo& LoadInfo() const { return _loadInfo; }

protected:
    bool InitializedInternal() override { return AdmobAdManager::IsInitialized(); }
    void SetInitializationEventInternal(std::function<void()> onInitialized) override;
    void SetRequestEventsInternal() override {}
    void SetEventsInternal() override {}
    void UnsetRequestEventsInternal() override {}
    void UnsetEventsInternal() override {}
    bool RequestInternal() override;
    bool IsReadyInternal() const override { return _ad && _ad->CanShowAd(); }
    void ShowInternal() override;
    void SetCeilingInternal(double) override {}
    void SetFloorInternal(double) override {}

private:
    void OnLoadCompleted(std::shared_ptr<AdmobAd> ad, AdmobError error);
    void DestroyAd();
    // The SDK's call, brought to the main thread while this controller lives.
    std::function<void()> OnMain(std::function<void()> action);

    std::string _adUnitId;
    std::shared_ptr<AdmobAd> _ad;
    AdmobLoadInfo _loadInfo;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

struct AdmobInterstitialKind;
struct AdmobRewardedKind;
using AdmobInterstitialController = AdmobFullscreenController<AdmobInterstitialKind>;
using AdmobRewardedController = AdmobFullscreenController<AdmobRewardedKind>;

class AdmobBannerController : public BaseBannerController {
public:
    static constexpr bool FLOW_SUPPORTED = false;
    AdmobBannerController();
    ~AdmobBannerController() override;
    void RefreshAdUnitIds() override;
    const std::string& AdUnitId() const { return _adUnitId; }

protected:
    bool InitializedInternal() override { return AdmobAdManager::IsInitialized(); }
    void SetInitializationEventInternal(std::function<void()> onInitialized) override;
    void SetEventsInternal() override {}
    void UnsetEventsInternal() override {}
    void CreateInternal() override;
    void DestroyInternal() override;
    void LoadInternal(bool forceLoad) override;
    void ShowInternal() override;
    void HideInternal() override;
    void SetCeilingInternal(double) override {}
    void SetFloorInternal(double) override {}
    void SetRefreshRateInternal(int) override {}

private:
    std::function<void()> OnMain(std::function<void()> action);
    std::string _adUnitId;
    std::shared_ptr<AdmobAd> _bannerView;
    AdmobLoadInfo _loadInfo;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Quenor::Ostrel::Monetization::Internal
