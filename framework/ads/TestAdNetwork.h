// The test ad network "test": our own stand-in for an ad SDK, so the game's ads run end to end with
// nothing reaching a real network. The SDK seam (TestAdSdk) raises its events on any thread and
// brings them to the main thread through MainThreadDispatcher::Enqueue. Automatic (the desktop), it
// fills a request after a short delay and plays a shown ad for COUNTDOWN_SECONDS, granting a
// rewarded ad's reward as the countdown ends; with a page installed (TestAdPage) the player closes
// the ad, without one it closes itself then. Scripted (tests), the caller raises each event.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

#include "framework/ads/BaseAdManager.h"
#include "framework/ads/BaseBannerController.h"
#include "framework/ads/BaseInterstitialController.h"
#include "framework/ads/BaseRewardedController.h"

namespace Quenor::Ostrel::Monetization::Internal {

class TestAdSdk {
public:
    static constexpr float FILL_DELAY_SECONDS = 1;
    static constexpr float COUNTDOWN_SECONDS = 5;
    static constexpr double AUTOMATIC_REVENUE = 0.002;   // one impression, US dollars

    struct Events {
        std::function<void(double revenue)> loaded;
        std::function<void(const std::string&)> failedToLoad;
        std::function<void()> shown;
        std::function<void(const std::string&)> failedToPlay;
        std::function<void()> rewarded;
        std::function<void()> closed;
    };

    static TestAdSdk& Instance();

    bool Initialized() const { return _initialized; }
    void Initialize();
    void OnInitialized(std::function<void()> action);
    void SetEvents(AdType type, Events events) { _events[type] = std::move(events); }
    void ClearEvents(AdType type) { _events.erase(type); }
    // What the controllers ask.
    bool Load(AdType type);
    // A banner view drops what it held (a new view, a new load, or destroyed).
    void Discard(AdType type) { _loaded[type] = false; }
    bool IsLoaded(AdType type) const;
    void Show(AdType type);
    int Requests(AdType type) const;
    int Shows(AdType type) const;

    // Scripting, from any thread; each event reaches the controller on the main thread.
    void Fill(AdType type, double revenue);
    void FailLoad(AdType type, const std::string& message = "no fill");
    void Shown(AdType type);
    void FailPlay(AdType type, const std::string& message = "play failed");
    void Reward(AdType type);
    void Close(AdType type);

    bool Automatic() const { return _automatic; }
    void SetAutomatic(bool automatic) { _automatic = automatic; }
    // What shows an automatic ad on screen; its close button calls ClosePlaying.
    void SetPage(std::function<void(AdType)> open) { _page = std::move(open); }
    // What a played ad reports back.
    struct PlayHooks {
        std::function<void()> shown;
        std::function<void()> rewarded;
        std::function<void()> closed;
    };
    // Plays an ad on the page as an automatic show does; the desktop layers of the other networks'
    // SDKs show their ads so too. The hooks run on the main thread.
    void Play(AdType type, PlayHooks hooks);
    // On the desktop: the automatic mode with the test-ad page, unless a test keeps it scripted.
    static void UseDesktopPage();
    // Tests: the facade's start leaves a scripted SDK scripted.
    static inline bool KeepScripted = false;
    // The automatic ad on screen: its type and the real seconds left of its countdown.
    bool Playing() const { return _playing != AdType::Unknown; }
    AdType PlayingType() const { return _playing; }
    float SecondsLeft() const;
    // The player closes the automatic ad; before the countdown ends a rewarded ad grants nothing.
    void ClosePlaying();

    void Reset();   // tests: keeps the automatic mode and the page

private:
    void Raise(AdType type, std::function<void(Events&)> pick);
    bool _initialized = false;
    bool _automatic = false;
    std::vector<std::function<void()>> _onInitialized;
    std::map<AdType, Events> _events;
    std::map<AdType, bool> _loaded;
    std::map<AdType, int> _requests;
    std::map<AdType, int> _shows;
    AdType _playing = AdType::Unknown;
    PlayHooks _playHooks;
    double _playEndsAt = 0;
    std::function<void(AdType)> _page;
    std::map<AdType, Engine::RoutineHandle> _fillTimers;
    Engine::RoutineHandle _playTimer;
};

// What the test network's interstitial and rewarded controllers share: both ask the one SDK seam
// about their own format; only the events they bind differ.
template <class TBase, AdType Format>
class TestFullscreenController : public TBase {
public:
    ~TestFullscreenController() override;
    void RefreshAdUnitIds() override {}

protected:
    bool InitializedInternal() override;
    void SetInitializationEventInternal(std::function<void()> onInitialized) override;
    void SetEventsInternal() override {}
    void UnsetRequestEventsInternal() override {}
    void UnsetEventsInternal() override {}
    bool RequestInternal() override;
    bool IsReadyInternal() const override;
    void ShowInternal() override;
    void SetCeilingInternal(double) override {}
    void SetFloorInternal(double) override {}
};

class TestInterstitialController : public TestFullscreenController<BaseInterstitialController, AdType::Inter> {
protected:
    void SetRequestEventsInternal() override;
};

class TestRewardedController : public TestFullscreenController<BaseRewardedController, AdType::Rewarded> {
protected:
    void SetRequestEventsInternal() override;
};

// A banner the framework refreshes (the network does not refresh by itself), so its loads and
// retries are the framework's. It counts what the base asks of the view.
class TestBannerController : public BaseBannerController {
public:
    ~TestBannerController() override;
    void RefreshAdUnitIds() override {}
    bool AutoRefresh() const override { return false; }
    int creates = 0, destroys = 0, loads = 0, shows = 0, hides = 0;

protected:
    bool InitializedInternal() override;
    void SetInitializationEventInternal(std::function<void()> onInitialized) override;
    void SetEventsInternal() override;
    void UnsetEventsInternal() override;
    void CreateInternal() override;
    void DestroyInternal() override;
    void LoadInternal(bool forceLoad) override;
    // The banner is drawn over the banner strip while shown.
    void ShowInternal() override;
    void HideInternal() override;
    void SetCeilingInternal(double) override {}
    void SetFloorInternal(double) override {}
    void SetRefreshRateInternal(int) override {}
};

class TestAdManager : public BaseAdManager {
public:
    static constexpr const char* NETWORK = "test";
    void InitializeSDK() override;
    // Tests that count only the full-screen formats turn the banner off.
    static inline bool ServeBanner = true;
    bool ActivateBannerComponent() override;
    bool ActivateInterstitialComponent() override;
    bool ActivateRewardedVideoComponent() override;
    void OpenTestPanel() override {}
};

}  // namespace Quenor::Ostrel::Monetization::Internal
