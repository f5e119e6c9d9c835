/*
 * Carries the process-wide side of the MAX seam and, off Android, a desktop layer that acts out an
 * SDK. A load command goes through Fill, which waits out the test network's delay, marks the unit
 * ready and fires the loaded event. A fullscreen show goes through Play, which uses up that
 * readiness and gives the test-ad page hooks that fire the remaining events. Both paths end in the
 * one subscriber set behind Events(), so the controllers listen the same way whichever SDK is
 * current. The static screen facts ask the current SDK and fall back to fixed values without one.
 */
#include "framework/ads/mediation/max/MaxSdk.h"

#include "framework/ads/mediation/core/SeamSupport.h"

#include <map>

#include "framework/ads/TestAdNetwork.h"
#include "framework/ads/TestAdPage.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/core/RoutineRunner.h"

namespace Quenor::Ostrel::Monetization::Internal {

namespace {

#ifndef __ANDROID__
// The desktop layer: every load fills after the test network's delay with its revenue, and a shown
// ad plays on the test-ad page.
class DesktopMaxSdk : public MaxSdk {
public:
    void SetHasUserConsent(bool) override {}
    void SetSdkKey(const std::string&) override {}
    void SetMuted(bool) override {}
    void InitializeSdk(const std::optional<std::vector<std::string>>&) override {
        // At every start, as the other networks' layers do: a reset of the ads takes the page away.
        TestAdSdk::UseDesktopPage();
        // A repeated start ends here, so one layer object raises SdkInitialized once.
        if (_initialized) return;
        _initialized = true;
        // Queued and not called directly: the subscribers run after InitializeSdk has set the
        // flag, and IsInitialized already answers true to them.
        Raise([](MaxSdkEvents& e) { ListenerControlExtensions::SafeInvoke(e.SdkInitialized); });
    }
    bool IsInitialized() override { return _initialized; }
    void SetCreativeDebuggerEnabled(bool) override {}
    void SetVerboseLogging(bool) override {}
    void ShowMediationDebugger() override {}
    void SetExtraParameter(const std::string&, const std::string&) override {}
    std::string GetAdValue(const std::string&, const std::string&) override { return {}; }
    // Both overloads ignore the position and load at once. A LoadBanner call after creation
    // therefore starts a second fill with its own events.
    void CreateBanner(const std::string& adUnit, BannerPosition) override { LoadBanner(adUnit); }
    void CreateBanner(const std::string& adUnit, float, float) override { LoadBanner(adUnit); }
    void SetBannerPlacement(const std::string&, const std::string&) override {}
    void DestroyBanner(const std::string&) override { TestBannerView::Hide(); }
    void LoadBanner(const std::string& adUnit) override {
        // Banners are the one format that gives Fill a revenue event: ShowBanner fires none, so
        // the impression is paid together with the fill.
        Fill(adUnit, "BANNER", [](MaxSdkEvents& e) -> MaxAdEvent& { return e.BannerLoaded; }, &MaxSdkEvents::BannerRevenuePaid);
    }
    void ShowBanner(const std::string&) override { TestBannerView::Show(); }
    void HideBanner(const std::string&) override { TestBannerView::Hide(); }
    void SetBannerWidth(const std::string&, int) override {}
    void StartBannerAutoRefresh(const std::string&) override {}
    void StopBannerAutoRefresh(const std::string&) override {}
    void SetBannerExtraParameter(const std::string&, const std::string&, const std::string&) override {}
    void SetBannerLocalExtraParameter(const std::string&, const std::string&, const std::any&) override {}
    // A unit that was never filled gets a false entry from the map's operator[], so it reads as
    // not ready.
    bool IsInterstitialReady(const std::string& adUnit) override { return _ready["INTER" + adUnit]; }
    void LoadInterstitial(const std::string& adUnit) override {
        Fill(adUnit, "INTER", [](MaxSdkEvents& e) -> MaxAdEvent& { return e.InterstitialLoaded; }, nullptr);
    }
    void ShowInterstitial(const std::string& adUnit, const std::string&, const std::string&) override { Play(adUnit, AdType::Inter); }
    void SetInterstitialExtraParameter(const std::string&, const std::string&, const std::string&) override {}
    void SetInterstitialLocalExtraParameter(const std::string&, const std::string&, const std::any&) override {}
    bool IsRewardedAdReady(const std::string& adUnit) override { return _ready["REWARDED" + adUnit]; }
    void LoadRewardedAd(const std::string& adUnit) override {
        Fill(adUnit, "REWARDED", [](MaxSdkEvents& e) -> MaxAdEvent& { return e.RewardedLoaded; }, nullptr);
    }
    void ShowRewardedAd(const std::string& adUnit, const std::string&, const std::string&) override { Play(adUnit, AdType::Rewarded); }
    void SetRewardedAdExtraParameter(const std::string&, const std::string&, const std::string&) override {}
    void SetRewardedAdLocalExtraParameter(const std::string&, const std::string&, const std::any&) override {}
    float ScreenDensity() override { return 1; }
    bool IsTablet() override { return false; }
    float AdaptiveBannerHeight(float) override { return 50; }

private:
    static MaxAdInfo Info(const std::string& adUnit, const char* format) {
        MaxAdInfo info;
        info.AdUnitIdentifier = adUnit;
        info.AdFormat = format;
        info.NetworkName = "desktop";
        info.NetworkPlacement = "desktop";
        info.CreativeIdentifier = "desktop";
        info.Revenue = TestAdSdk::AUTOMATIC_REVENUE;
        info.RevenuePrecision = "exact";
        return info;
    }
    // The format serves as key prefix and as AdFormat, loaded picks the subscriber list, and paid
    // is null for formats that report revenue when shown. Unit "a" with "INTER" ends up under the
    // key "INTERa". The delayed callback holds a plain this, so the layer has to exist until it
    // has run.
    void Fill(const std::string& adUnit, const char* format, MaxAdEvent& (*loaded)(MaxSdkEvents&), MaxAdEvent MaxSdkEvents::*paid) {
        RoutineRunner::InvokeAfterSecondsRealtime(
            [this, adUnit, format, loaded, paid] {
                _ready[format + adUnit] = true;   // an interstitial and a rewarded unit may share an id
                const MaxAdInfo info = Info(adUnit, format);
                auto& events = Events();
                // Readiness is set before this call, so a handler may show the ad straight from
                // the loaded event. The info is a local: the pointer is good only during the
                // calls, and a subscriber that needs it later must copy it.
                ListenerControlExtensions::SafeInvoke(loaded(events), adUnit, &info);
                if (paid) ListenerControlExtensions::SafeInvoke(events.*paid, adUnit, &info);
            },
            TestAdSdk::FILL_DELAY_SECONDS);
    }
    void Play(const std::string& adUnit, AdType type) {
        const bool rewarded = type == AdType::Rewarded;
        // The key must be built as in Fill, or the show would not find its load.
        bool& ready = _ready[(rewarded ? "REWARDED" : "INTER") + adUnit];
        if (!ready) return;
        // One fill serves one show. A second show before the next load returns above without
        // firing an event.
        ready = false;
        const MaxAdInfo info = Info(adUnit, rewarded ? "REWARDED" : "INTER");
        TestAdSdk::PlayHooks hooks;
        // The hooks run after Play may have returned, so they own copies of the unit and the info
        // and do not touch this object.
        hooks.shown = [adUnit, info, rewarded] {
            auto& e = Events();
            ListenerControlExtensions::SafeInvoke(rewarded ? e.RewardedDisplayed : e.InterstitialDisplayed, adUnit, &info);
            ListenerControlExtensions::SafeInvoke(rewarded ? e.RewardedRevenuePaid : e.InterstitialRevenuePaid, adUnit, &info);
        };
        // The reward is a default one, with an empty label and amount 0.
        hooks.rewarded = [adUnit, info] { ListenerControlExtensions::SafeInvoke(Events().RewardedReceivedReward, adUnit, MaxReward{}, &info); };
        hooks.closed = [adUnit, info, rewarded] {
            auto& e = Events();
            ListenerControlExtensions::SafeInvoke(rewarded ? e.RewardedHidden : e.InterstitialHidden, adUnit, &info);
        };
        TestAdSdk::Instance().Play(type, std::move(hooks));
    }

    bool _initialized = false;
    // Keyed by format plus unit id; true from a fill until the next show of that unit.
    std::map<std::string, bool> _ready;
};
#else
using DesktopMaxSdk = void;   // no desktop layer on Android
#endif

}  // namespace

std::shared_ptr<MaxSdk>& MaxSdk::Installed() { return InstalledSeam<MaxSdk>(); }
MaxSdk* MaxSdk::Current() { return CurrentSeam<MaxSdk, DesktopMaxSdk>(); }

float MaxSdk::Density() {
    MaxSdk* sdk = Current();
    return sdk ? sdk->ScreenDensity() : 1.f;
}
bool MaxSdk::Tablet() {
    MaxSdk* sdk = Current();
    return sdk && sdk->IsTablet();
}
float MaxSdk::AdaptiveHeight(float width) {
    // 50 is also the desktop layer's answer for every width.
    MaxSdk* sdk = Current();
    return sdk ? sdk->AdaptiveBannerHeight(width) : 50.f;
}

MaxSdkEvents& MaxSdk::Events() {
    static auto* events = new MaxSdkEvents;   // outlives the controllers at exit
    return *events;
}

// Events() is looked up when the queued call runs, so the event goes to those subscribed at that
// moment, not at the time of raising.
void MaxSdk::Raise(std::function<void(MaxSdkEvents&)> fire) {
    MainThreadDispatcher::Enqueue([fire = std::move(fire)] { fire(Events()); });
}

// The set is overwritten in place: references taken from Events() stay valid, but every
// subscription is gone.
void MaxSdk::ResetEvents() { Events() = MaxSdkEvents{}; }

}  // namespace Quenor::Ostrel::Monetization::Internal
