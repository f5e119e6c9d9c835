// The framework half of every network's interstitial controller: the pacing check with its fixed
// order of result codes, the show flow, the per-session count, the cooldown reset after rewarded ads
// and the background interstitial (loads and retries are FullscreenAdController's). A network adapter derives it and
// fills the *Internal slots; it reports back through the On* operations, on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/ads/FullscreenAdController.h"

namespace Quenor::Ostrel::Monetization::Internal {

// The shared base comes first: its listeners are removed at its destruction by the same address.
class BaseInterstitialController : public FullscreenAdController, public IInterstitialController {
public:
    BaseInterstitialController();
    ~BaseInterstitialController() override;

    AdAttemptResult CanShow(const AdConditionModifier* modifier = nullptr) override;
    void Show(const ScreenInternal& screen, const std::string& reason, std::function<void(AdAttemptResult)> callback = nullptr,
              const AdConditionModifier* modifier = nullptr) override;
    void SkipNextBgInter(bool skip) override { _skipBgInterForOnce = skip; }
    void SetBGInterScreenActive(bool isActive) override { _isPreBgInterScreenEnabled = isActive; }
    bool IsReady() const override;
    float TimeSinceLastImpression() const override;

    // Called once by the ad manager after the adapter created the controller.
    void Initialize();
    // The pre-interstitial screen is on: configured, a template named, and the game allows it.
    bool IsBGInterScreenEnabled() const;
    static bool IsBGInterTimeoutExceeded();
    int SessionInterCount() const { return _sessionInterCount; }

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
    void OnInitialized() override;
    void OnActivated() override;
    void OnDeactivated() override;

private:
    void ParseRemoteValues(bool success = true);
    void OnPauseStateChanged(bool paused);
    // Run when the player comes back to the application.
    void ShowBackgroundInterstitial();
    void ResetCooldown();
    void ResetSessionInterCount() { _sessionInterCount = 0; }
    void OnInterstitialWillPlay(const std::string& message);
    std::function<void(AdAttemptResult)> CurrentCallback();

    int _sessionInterCount = 0;
    int _lastImpressionLevel = 0;
    bool _isPreBgInterScreenEnabled = false;
    bool _skipBgInterForOnce = false;
    std::function<void(AdAttemptResult)> _currentCallback;
};

}  // namespace Quenor::Ostrel::Monetization::Internal
