// The framework half of every network's banner controller. Its state is a set of blocker flags
// (offline, rotated, deactivated, destroyed or hidden by the game): each change runs one step
// (create, destroy, show, hide) that acts only when the flags allow it and logs why not otherwise.
// It reserves the bottom strip, schedules loads and retries when the network does not refresh by
// itself, and carries the game's last show or hide across network changes. An adapter derives it,
// fills the *Internal slots and reports back through the On* operations, on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "framework/ads/BottomArea.h"
#include "framework/monetization/AdComponents.h"

namespace Quenor::Ostrel {
class FlowController;
}

namespace Quenor::Ostrel::Monetization::Internal {

class BaseBannerController : public IBannerController, public IAdComponent {
public:
    struct BannerBlocker {
        enum : int {
            None = 0,
            Network = 1,
            Orientation = 2,
            Deactivate = 4,
            ManualDestroy = 8,
            ManualHide = 16,
            FullscreenAd = 32,
            Destroy = 15,   // mask: Network, Orientation, Deactivate or ManualDestroy destroy the banner
            Hide = 16,      // mask: ManualHide hides it
        };
    };

    BaseBannerController();
    ~BaseBannerController() override;

    bool OnScreen() const override { return _isOnScreen; }
    void Create() override;
    void Destroy() override;
    void Show() override;
    void Hide() override;
    void Activate() override;
    void Deactivate() override;
    double LoadedAdEcpm() const override;

    // Called once by the ad manager after the adapter created the controller.
    void Initialize();
    virtual void RefreshAdUnitIds() = 0;
    // true: the network refreshes its banner by itself at the refresh rate.
    virtual bool AutoRefresh() const { return true; }
    virtual float GetRetryIntervalInternal() const;
    static BannerSize GetSize();

    int Blockers() const { return _blockerStatus; }
    bool IsActivated() const { return _isActivated; }
    bool IsLoaded() const { return _isLoaded; }
    bool LoadPending() const { return static_cast<bool>(_loadRoutine); }
    const BottomArea& Strip() const { return _bottomArea; }
    // The flags' names, as the refusal logs write them ("Network, ManualHide"; "None").
    static std::string BlockerNames(int flags);

    // Reports from the adapter.
    void OnBannerShown(const std::string& adID, const std::string& networkName, double revenue, const std::string& creativeId,
                       bool flowSupported, const std::string& message);
    void OnBannerImpressionTracked(float ecpm, std::int64_t latencyMillis);
    void OnBannerFailedToLoad(bool flowSupported, const std::string& message);
    void OnBannerClicked(const std::string& networkName, const std::string& placementName, const std::string& creativeId, double revenue);
    void OnBannerExpanded();
    void OnBannerCollapsed();
    void OnBannerExpired();
    void OnBannerClosed();
    void OnBannerLeavingApplication();

protected:
    // Consecutive failed loads since the last fill: a network with several ad units rotates by it.
    int FailedLoadCount() const { return requestCount; }
    virtual bool InitializedInternal() = 0;
    virtual void SetInitializationEventInternal(std::function<void()> onInitialized) = 0;
    virtual void OnInitialized();
    virtual void SetEventsInternal() = 0;
    virtual void UnsetEventsInternal() = 0;
    virtual void CreateInternal() = 0;
    virtual void DestroyInternal() = 0;
    virtual void LoadInternal(bool forceLoad) = 0;
    virtual void ShowInternal() = 0;
    virtual void HideInternal() = 0;
    virtual void SetCeilingInternal(double ceiling) = 0;
    virtual void SetFloorInternal(double floor) = 0;
    virtual void SetRefreshRateInternal(int refreshRate) = 0;

private:
    void OnConnectionStatusChanged(bool connected);
    void OnScreenOrientationChanged(Engine::ScreenOrientation orientation, Engine::Vector2 resolution);
    void SetRefreshRate(bool success = true);
    void SetBannerArea();
    void ExecuteCreate();
    void ExecuteDestroy();
    void ExecuteShow();
    void ExecuteHide();
    void Load(float timer, bool forced);
    void ExecuteLoad(bool forceLoad);
    void Request(bool create, bool forceLoad);
    bool Has(int flags) const { return (_blockerStatus & flags) != 0; }
    // Sets or clears one flag; false when it already was so.
    bool Change(int flag, bool set);

    BottomArea _bottomArea;
    std::unique_ptr<FlowController> _flowController;
    bool _initialized = false;
    bool _isActivated = false;
    bool _isRequesting = false;
    bool _isLoaded = false;
    bool _isOnScreen = false;
    bool _preloadHide = false;
    float _preloadHideTimer = 0;
    int _refreshRate = 0;
    int requestCount = 0;
    double _loadedAdRevenue = 0;
    int _blockerStatus = BannerBlocker::Deactivate | BannerBlocker::ManualHide;
    Engine::RoutineHandle _loadRoutine;
};

}  // namespace Quenor::Ostrel::Monetization::Internal
