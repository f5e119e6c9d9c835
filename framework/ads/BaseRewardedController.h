// The framework half of every network's rewarded-video controller: whether a show can start, the
// show with its analytics and pause reason, and its one outcome: Success only when the network both
// granted the reward and closed the ad (in either order, the reward up to one real second after the
// close), Aborted otherwise. Loads and retries are FullscreenAdController's.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "framework/ads/FullscreenAdController.h"

namespace Quenor::Ostrel::Monetization::Internal {

// The shared base comes first: its listeners are removed at its destruction by the same address.
class BaseRewardedController : public FullscreenAdController, public IRewardedController {
public:
    static constexpr float ABORT_GRACE_SECONDS = 1;

    BaseRewardedController();
    ~BaseRewardedController() override;

    void Show(const ScreenInternal& screen, const std::string& reason, std::function<void(RewardedAttemptResult)> callback) override;
    bool IsReady() const override;
    float TimeSinceLastImpression() const override;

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

private:
    void OnRewardedVideoWillPlay(const std::string& message);
    void GiveReward();
    void OnRewardedVideoAborted();
    void StopAbortWait();
    std::function<void(RewardedAttemptResult)> CurrentCallback();

    bool _completedClosing = false;
    bool _receivedReward = false;
    Engine::RoutineHandle _abortRoutine;
    std::function<void(RewardedAttemptResult)> _currentCallback;
};

}  // namespace Quenor::Ostrel::Monetization::Internal
