// What the interstitial and rewarded controllers share: waiting for the network's SDK, activation
// (the network's events, a request when online and again whenever the device comes back online),
// requests with their analytics, the load reports with their retries of 2^min(n, 7) + 5 s over the
// eCPM floor flow, and the one silent replay of an ad that failed to play.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "framework/ads/FlowController.h"
#include "framework/monetization/AdComponents.h"

namespace Quenor::Ostrel::Monetization::Internal {

class FullscreenAdController : public IAdComponent {
public:
    ~FullscreenAdController() override;

    void Activate() override;
    void Deactivate() override;
    double LoadedAdEcpm() const override;

    // Called once by the ad manager after the adapter created the controller.
    void Initialize();
    virtual void RefreshAdUnitIds() = 0;
    // A network that loads two ad units side by side answers for both.
    virtual bool HasActiveRequest() const { return _isRequesting; }
    bool IsActivated() const { return _isActivated; }
    const FlowController* Flow() const { return _flowController.get(); }
    virtual float GetRetryIntervalInternal() const;

protected:
    // words: the custom keys' ("inter": "inter_loaded", "last_loaded_inter"; "rwd" and "rewarded").
    FullscreenAdController(AdType type, const char* tag, const char* eventWord, const char* keyWord);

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
    // Each type's own part of activation and deactivation.
    virtual void OnActivated() {}
    virtual void OnDeactivated() {}

    void Request();
    void ReportLoaded(const std::string& adID, const std::string& networkName, double revenue, std::int64_t latencyMillis,
                      const std::string& creativeId, bool flowSupported, const std::string& message);
    void ReportFailedToLoad(bool flowSupported, const std::string& message);
    // A new request, and the ad played once more when one is ready; false when it is not replayed
    // (the show then failed for good).
    bool ReplayAfterFailedToPlay(const std::string& adID, bool flowSupported);

    std::unique_ptr<FlowController> _flowController;
    bool _isActivated = false;
    bool _isRequesting = false;
    bool _initialized = false;
    int _fillCount = 0;
    int requestCount = 0;
    float _lastImpressionTime = -1000;
    double _lastLoadedAdRevenue = 0;

private:
    void Toggle(bool connected);

    const AdType _type;
    const char* _tag;
    const char* _eventWord;
    const char* _keyWord;
    bool _retriedAfterFailedToPlay = false;
    Engine::RoutineHandle _retry;
};

}  // namespace Quenor::Ostrel::Monetization::Internal
