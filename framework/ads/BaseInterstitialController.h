// The framework half of every network's interstitial controller: the pacing check with its fixed
// order of result codes, the show flow, loads with growing retry delays over the eCPM floor flow,
// the per-session count and the cooldown reset after rewarded ads. A network adapter derives it and
// fills the *Internal slots; it reports back through the On* operations, on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "framework/ads/FlowController.h"
#include "framework/monetization/AdComponents.h"

namespace Quenor::Ostrel::Monetization::Internal {

class BaseInterstitialController : public IInterstitialController, public IAdComponent {
public:
    ~BaseInterstitialController() override;

    AdAttemptResult CanShow(const AdConditionModifier* modifier = nullptr) override;
    void Show(const ScreenInternal& screen, const std::string& reason, std::function<void(AdAttemptResult)> callback = nullptr,
              const AdConditionModifier* modifier = nullptr) override;
    void SkipNextBgInter(bool skip) override { _skipBgInterForOnce = skip; }
    void SetBGInterScreenActive(bool isActive) override { _isPreBgInterScreenEnabled = isActive; }
    bool IsReady() const override;
    float TimeSinceLastImpression() const override;
    void Activate() override;
    void Deactivate() override;
    double LoadedAdEcpm() const override;

    // Called once by the ad manager after the adapter created the controller.
    void Initialize();
    virtual void RefreshAdUnitIds() = 0;
    bool HasActiveRequest() const { return _isRequesting; }
    bool IsActivated() const { return _isActivated; }
    // The pre-interstitial screen is on: configured, a template named, and the game allows it.
    bool IsBGInterScreenEnabled() const;
    static bool IsBGInterTimeoutExceeded();
    int SessionInterCount() const { return _sessionInterCount; }
    const FlowController* Flow() const { return _flowController.get(); }
    virtual float GetRetryIntervalInternal() const;

    // Reports from the adapter.
    void OnInterstitialLoaded(const std::string& adID, const std::string& networkName, double revenue, std::int64_t latencyMillis,
                              const std::string& creativeId, bool flowSupported, const std::string& message);
    void OnInterstitialFailedToLoad(bool flowSupported, const std::string& message);
    void OnInterstitialShown(const std::string& adID, bool flowSupported, const std::string& message);
    void OnInterstitialImpressionTracked(float ecpm);
    void OnInterstitialClicked(const std::string& networkName, const std::string& placementName, const std::string& creativeId,
                               double revenue);
    void OnInterstitialFailedToPlay(const std::string& adID, bool flowSupported, const std::string& message);
    void OnInterstitialDismissed(const std::string& message);
    void OnInterstitialExpired();

    // The screen and reason of the last show that began, shared by every network's controller.
    static inline std::string ScreenName;
    static inline std::string Reason;

protected:
    virtual bool InitializedInternal() = 0;
    virtual void SetInitializationEventInternal(std::function<void()> onInitialized) = 0;
    virtual void OnInitialized();
    virtual void SetRequestEventsInternal() = 0;
    virtual void SetEventsInternal() = 0;
    virtual void UnsetRequestEventsInternal() = 0;
    virtual void UnsetEventsInternal() = 0;
    virtual bool RequestInternal() = 0;
    virtual bool IsReadyInternal() const = 0;
    virtual void ShowInternal() = 0;
    virtual void SetCeilingInternal(double ceiling) = 0;
    virtual void SetFloorInternal(double floor) = 0;

private:
    void ParseRemoteValues(bool success = true);
    void OnPauseStateChanged(bool paused);
    // Run when the player comes back to the application.
    void ShowBackgroundInterstitial();
    void ResetCooldown();
    void ResetSessionInterCount() { _sessionInterCount = 0; }
    void Toggle(bool connected);
    void Request();
    void OnInterstitialWillPlay(const std::string& message);
    std::function<void(AdAttemptResult)> CurrentCallback();

    std::unique_ptr<FlowController> _flowController;
    bool _isActivated = false;
    bool _retriedAfterFailedToPlay = false;
    bool _isRequesting = false;
    bool _initialized = false;
    int _fillCount = 0;
    int _sessionInterCount = 0;
    int requestCount = 0;
    float _lastImpressionTime = -1000;
    int _lastImpressionLevel = 0;
    double _lastLoadedAdRevenue = 0;
    bool _isPreBgInterScreenEnabled = false;
    bool _skipBgInterForOnce = false;
    std::function<void(AdAttemptResult)> _currentCallback;
    Engine::RoutineHandle _retry;
};

}  // namespace Quenor::Ostrel::Monetization::Internal
