// The framework half of every network's rewarded-video controller: whether a show can start, the
// show with its analytics and pause reason, and its one outcome: Success only when the network both
// granted the reward and closed the ad (in either order, the reward up to one real second after the
// close), Aborted otherwise. Loads and retries as the interstitial controller does.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "framework/ads/FlowController.h"
#include "framework/monetization/AdComponents.h"

namespace Quenor::Ostrel::Monetization::Internal {

class BaseRewardedController : public IRewardedController, public IAdComponent {
public:
    static constexpr float ABORT_GRACE_SECONDS = 1;

    ~BaseRewardedController() override;

    void Show(const ScreenInternal& screen, const std::string& reason, std::function<void(RewardedAttemptResult)> callback) override;
    bool IsReady() const override;
    float TimeSinceLastImpression() const override;
    void Activate() override;
    void Deactivate() override;
    double LoadedAdEcpm() const override;

    void Initialize();
    virtual void RefreshAdUnitIds() = 0;
    bool HasActiveRequest() const { return _isRequesting; }
    bool IsActivated() const { return _isActivated; }
    virtual float GetRetryIntervalInternal() const;

    void OnRewardedVideoLoaded(const std::string& adID, const std::string& networkName, double revenue, std::int64_t latencyMillis,
                               const std::string& creativeId, bool flowSupported, const std::string& message);
    void OnRewardedVideoFailedToLoad(bool flowSupported, const std::string& message);
    void OnRewardedVideoFailedToPlay(const std::string& adID, bool flowSupported, const std::string& message);
    void OnRewardedVideoShown(const std::string& adID, const std::string& networkName, bool flowSupported, const std::string& message);
    void OnRewardedVideoImpressionTracked(float ecpm);
    void OnRewardedVideoClicked(const std::string& networkName, const std::string& placementName, const std::string& creativeId,
                                double revenue);
    void OnRewardedVideoReceivedReward();
    void OnRewardedVideoClosed(const std::string& message);
    void OnRewardedVideoLeavingApplication();
    void OnRewardedVideoExpired();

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
    void Toggle(bool connected);
    void Request();
    void OnRewardedVideoWillPlay(const std::string& message);
    void GiveReward();
    void OnRewardedVideoAborted();
    void StopAbortWait();
    std::function<void(RewardedAttemptResult)> CurrentCallback();

    std::unique_ptr<FlowController> _flowController;
    bool _isActivated = false;
    bool _isRequesting = false;
    bool _initialized = false;
    bool _completedClosing = false;
    bool _receivedReward = false;
    bool _retriedAfterFailedToPlay = false;
    int _fillCount = 0;
    int requestCount = 0;
    float _lastImpressionTime = -1000;
    double _lastLoadedAdRevenue = 0;
    Engine::RoutineHandle _abortRoutine;
    Engine::RoutineHandle _retry;
    std::function<void(RewardedAttemptResult)> _currentCallback;
};

}  // namespace Quenor::Ostrel::Monetization::Internal
