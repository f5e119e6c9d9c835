// The default mediation network's SDK seam: every command the MAX interpreter forwards, the three
// screen facts the banner reads, and the SDK's events as multicast lists (a subscriber is removed by
// handing the same object and handler again). Events reach the subscribers on the main thread.
// A build installs the SDK it carries; off Android, with none installed, a desktop layer fills each
// load after a short delay and plays the shown ad on the test-ad page. On Android no SDK of this
// network is part of a build, so nothing answers there.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/ListenerControlExtensions.h"

namespace Quenor::Ostrel::Monetization::Internal {

struct MaxAdInfo {
    std::string AdUnitIdentifier;
    std::string AdFormat;
    std::string NetworkName;
    std::string NetworkPlacement;
    std::string Placement;
    std::string CreativeIdentifier;
    double Revenue = 0;   // US dollars for this one impression; may be below zero
    std::string RevenuePrecision;
    std::int64_t LatencyMillis = 0;
};

struct MaxErrorInfo {
    std::string Message;
    std::string AdLoadFailureInfo;
};

struct MaxReward {
    std::string Label;
    int Amount = 0;
};

// The ad information is null when the SDK sends none.
using MaxAdEvent = ListenerDelegate<const std::string&, const MaxAdInfo*>;
using MaxErrorEvent = ListenerDelegate<const std::string&, const MaxErrorInfo&>;
using MaxDisplayFailedEvent = ListenerDelegate<const std::string&, const MaxErrorInfo&, const MaxAdInfo*>;
using MaxRewardEvent = ListenerDelegate<const std::string&, const MaxReward&, const MaxAdInfo*>;

struct MaxSdkEvents {
    ListenerDelegate<> SdkInitialized;
    MaxAdEvent BannerLoaded, BannerClicked, BannerCollapsed, BannerExpanded, BannerRevenuePaid;
    MaxErrorEvent BannerLoadFailed;
    MaxAdEvent InterstitialLoaded, InterstitialDisplayed, InterstitialClicked, InterstitialHidden, InterstitialRevenuePaid;
    MaxErrorEvent InterstitialLoadFailed;
    MaxDisplayFailedEvent InterstitialDisplayFailed;
    MaxAdEvent RewardedLoaded, RewardedDisplayed, RewardedClicked, RewardedHidden, RewardedRevenuePaid;
    MaxErrorEvent RewardedLoadFailed;
    MaxDisplayFailedEvent RewardedDisplayFailed;
    MaxRewardEvent RewardedReceivedReward;
};

class MaxSdk {
public:
    enum class BannerPosition { BottomCenter };

    virtual ~MaxSdk() = default;
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void SetMuted(bool muted) = 0;
    virtual void InitializeSdk(const std::optional<std::vector<std::string>>& adUnitIds) = 0;
    virtual bool IsInitialized() = 0;
    virtual void SetCreativeDebuggerEnabled(bool enabled) = 0;
    virtual void SetVerboseLogging(bool enabled) = 0;
    virtual void ShowMediationDebugger() = 0;
    virtual void SetExtraParameter(const std::string& key, const std::string& value) = 0;
    virtual std::string GetAdValue(const std::string& adUnit, const std::string& key) = 0;
    virtual void CreateBanner(const std::string& adUnit, BannerPosition position) = 0;
    virtual void CreateBanner(const std::string& adUnit, float x, float y) = 0;
    virtual void SetBannerPlacement(const std::string& adUnit, const std::string& placement) = 0;
    virtual void DestroyBanner(const std::string& adUnit) = 0;
    virtual void LoadBanner(const std::string& adUnit) = 0;
    virtual void ShowBanner(const std::string& adUnit) = 0;
    virtual void HideBanner(const std::string& adUnit) = 0;
    virtual void SetBannerWidth(const std::string& adUnit, int width) = 0;
    virtual void StartBannerAutoRefresh(const std::string& adUnit) = 0;
    virtual void StopBannerAutoRefresh(const std::string& adUnit) = 0;
    virtual void SetBannerExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value) = 0;
    virtual void SetBannerLocalExtraParameter(const std::string& adUnit, const std::string& key, const std::any& value) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnit) = 0;
    virtual void LoadInterstitial(const std::string& adUnit) = 0;
    virtual void ShowInterstitial(const std::string& adUnit, const std::string& placement, const std::string& customData) = 0;
    virtual void SetInterstitialExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value) = 0;
    virtual void SetInterstitialLocalExtraParameter(const std::string& adUnit, const std::string& key, const std::any& value) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnit) = 0;
    virtual void LoadRewardedAd(const std::string& adUnit) = 0;
    virtual void ShowRewardedAd(const std::string& adUnit, const std::string& placement, const std::string& customData) = 0;
    virtual void SetRewardedAdExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value) = 0;
    virtual void SetRewardedAdLocalExtraParameter(const std::string& adUnit, const std::string& key, const std::any& value) = 0;
    // Screen facts.
    virtual float ScreenDensity() = 0;
    virtual bool IsTablet() = 0;
    virtual float AdaptiveBannerHeight(float width) = 0;

    // The SDK installed in this build (tests install a fake).
    static std::shared_ptr<MaxSdk>& Installed();
    // The installed SDK, else off Android the desktop layer; null when there is none.
    static MaxSdk* Current();
    // The screen facts of the current SDK; 1, false and 50 without one.
    static float Density();
    static bool Tablet();
    static float AdaptiveHeight(float width);

    // The subscribers of the SDK's events, one set per process.
    static MaxSdkEvents& Events();
    // From any thread: the event reaches its subscribers on the main thread, each guarded.
    static void Raise(std::function<void(MaxSdkEvents&)> fire);
    static void ResetEvents();   // tests
};

}  // namespace Quenor::Ostrel::Monetization::Internal
