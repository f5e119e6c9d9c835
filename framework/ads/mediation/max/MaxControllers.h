// The "max" network's three controllers over the framework's bases: each fills the base's network
// hooks through the interpreter, turns the SDK's events of its own ad units into the base's reports
// (revenue raised to 0, clicks as reported), rotates and retries its units, and starts its unit's
// one pre-bid request of the process.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ads/BaseBannerController.h"
#include "framework/ads/BaseInterstitialController.h"
#include "framework/ads/BaseRewardedController.h"
#include "framework/ads/mediation/core/AmazonInterpreter.h"
#include "framework/ads/mediation/max/MaxInterpreter.h"
#include "framework/ads/mediation/max/MaxKinds.h"

namespace Quenor::Ostrel::Monetization::Internal {

// What the MAX interstitial and rewarded controllers do alike; Kind names the SDK calls, events and
// base reports of the type.
template <class Kind> class MaxFullscreenController : public Kind::Base {
public:
    static constexpr bool FLOW_SUPPORTED = true;

    MaxFullscreenController(std::shared_ptr<BaseMaxInterpreter> interpreter, std::shared_ptr<BaseAmazonInterpreter> amazon);
    ~MaxFullscreenController() override;

    void RefreshAdUnitIds() override;
    float GetRetryIntervalInternal() const override;
    const std::vector<std::string>& AdUnitIds() const { return _adUnitIds; }
    const std::string& LoadedAdUnitId() const { return _loadedAdUnitId; }
    std::string ActiveAdUnitId() const;

protected:
    bool InitializedInternal() override { return _instance->IsInitialized(); }
    void SetInitializationEventInternal(std::function<void()> onInitialized) override;
    void SetRequestEventsInternal() override;
    void SetEventsInternal() override;
    void UnsetRequestEventsInternal() override;
    void UnsetEventsInternal() override;
    bool RequestInternal() override;
    bool IsReadyInternal() const override;
    void ShowInternal() override;
    void SetCeilingInternal(double ceiling) override;
    void SetFloorInternal(double floor) override;

    std::shared_ptr<BaseMaxInterpreter> _instance;
    std::shared_ptr<BaseAmazonInterpreter> _amazonInstance;
    std::vector<std::string> _adUnitIds;
    std::string _loadedAdUnitId;
    std::string _amazonAdUnitId;

private:
    friend struct MaxEvents::Subscriber;
    bool Own(const std::string& adUnit, const char* event) const;
    void OnLoadedEvent(const std::string& adUnit, const MaxAdInfo* info);
    void OnFailedToLoadEvent(const std::string& adUnit, const MaxErrorInfo& error);
    void OnShownEvent(const std::string& adUnit, const MaxAdInfo* info);
    void OnImpressionTrackedEvent(const std::string& adUnit, const MaxAdInfo* info);
    void OnClickedEvent(const std::string& adUnit, const MaxAdInfo* info);
    void OnDismissedEvent(const std::string& adUnit, const MaxAdInfo* info);
    void OnFailedToPlayEvent(const std::string& adUnit, const MaxErrorInfo& error, const MaxAdInfo* info);
    void OnReceivedRewardEvent(const std::string& adUnit, const MaxReward& reward, const MaxAdInfo* info);
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);   // the SDK's start outlives no controller
};

class MaxInterstitialController : public MaxFullscreenController<MaxInterstitialKind> {
public:
    using MaxFullscreenController::MaxFullscreenController;

protected:
    // The base's start, then the back-to-back setting of the pacing configuration.
    void OnInitialized() override;
};

class MaxRewardedController : public MaxFullscreenController<MaxRewardedKind> {
public:
    using MaxFullscreenController::MaxFullscreenController;
};

class MaxBannerController : public BaseBannerController {
public:
    static constexpr bool FLOW_SUPPORTED = true;

    MaxBannerController(std::shared_ptr<BaseMaxInterpreter> interpreter, std::shared_ptr<BaseAmazonInterpreter> amazon);
    ~MaxBannerController() override;

    void RefreshAdUnitIds() override;
    float GetRetryIntervalInternal() const override;
    std::string ActiveAdUnitId() const;
    const std::string& LoadedAdUnitId() const { return _loadedAdUnitId; }
    // true: automatic retries, pre-caching and refresh are off on the active unit.
    void SetManualFlow(bool enabled);

    // Tests: the shift's draw from lo to hi, both included (default: the engine's generator).
    static inline std::function<int(int lo, int hi)> ShiftDraw;

protected:
    bool InitializedInternal() override { return _instance->IsInitialized(); }
    void SetInitializationEventInternal(std::function<void()> onInitialized) override;
    void SetEventsInternal() override;
    void UnsetEventsInternal() override;
    void CreateInternal() override;
    void DestroyInternal() override;
    void LoadInternal(bool forceLoad) override;
    void ShowInternal() override;
    void HideInternal() override;
    void SetCeilingInternal(double ceiling) override;
    void SetFloorInternal(double floor) override;
    void SetRefreshRateInternal(int refreshRate) override;

private:
    bool Own(const std::string& adUnit, const char* event) const;
    void OnBannerLoadedEvent(const std::string& adUnit, const MaxAdInfo* info);
    void OnBannerImpressionTrackedEvent(const std::string& adUnit, const MaxAdInfo* info);
    void OnBannerFailedEvent(const std::string& adUnit, const MaxErrorInfo& error);
    void OnBannerClickedEvent(const std::string& adUnit, const MaxAdInfo* info);
    void OnBannerCollapsedEvent(const std::string& adUnit, const MaxAdInfo* info);
    void OnBannerExpandedEvent(const std::string& adUnit, const MaxAdInfo* info);

    std::shared_ptr<BaseMaxInterpreter> _instance;
    std::shared_ptr<BaseAmazonInterpreter> _amazonInstance;
    std::vector<std::string> _adUnitIds;
    std::string _loadedAdUnitId;
    std::string _amazonAdUnitId;
    bool _manualFlow = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Quenor::Ostrel::Monetization::Internal
