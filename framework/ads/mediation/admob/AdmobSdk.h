// Google's mobile ads SDK as a seam of ours: the start, the ad inspector, banner views and loaded
// full-screen ads with their events. The SDK answers and raises events on threads of its own; the
// adapter moves them to the main thread. A build installs the SDK it carries; off Android, with none
// installed, a desktop layer fills each load after a short delay and plays the shown ad on the
// test-ad page. On Android no such SDK is part of a build, so nothing answers there.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quenor::Ostrel::Monetization::Internal {

struct AdmobAdapterResponse {
    std::string AdSourceName;
    std::string AdSourceInstanceId;
    std::string AdSourceInstanceName;
    std::int64_t LatencyMillis = 0;
};

struct AdmobResponseInfo {
    std::optional<AdmobAdapterResponse> LoadedAdapterResponse;
    std::vector<AdmobAdapterResponse> AdapterResponses;   // in the order they were asked
};

struct AdmobAdValue {
    std::int64_t ValueMicros = 0;   // micro-units of the currency
    std::string CurrencyCode;
    std::string Precision;
};

using AdmobError = std::optional<std::string>;   // the error's message, when it has one

// A banner view or a loaded full-screen ad. The SDK calls its events on any thread.
class AdmobAd {
public:
    struct Events {
        std::function<void()> loaded;                              // banner views
        std::function<void(AdmobError)> loadFailed;                // banner views
        std::function<void()> clicked;
        std::function<void(std::optional<AdmobAdValue>)> paid;
        std::function<void()> opened;
        std::function<void()> closed;
        std::function<void(AdmobError)> failedToShow;
    };
    Events events;

    virtual ~AdmobAd() = default;
    virtual bool CanShowAd() = 0;
    // A rewarded ad calls onReward when the player earned it.
    virtual void Show(std::function<void()> onReward) = 0;
    virtual void Hide() = 0;                     // banner views
    virtual void LoadAd() = 0;                   // banner views: a new, empty ad request
    virtual void Destroy() = 0;
    virtual std::optional<AdmobResponseInfo> GetResponseInfo() = 0;
};

enum class AdmobBannerSize { AnchoredAdaptive, Leaderboard, Standard };

class AdmobSdk {
public:
    using LoadDone = std::function<void(std::shared_ptr<AdmobAd>, AdmobError)>;

    virtual ~AdmobSdk() = default;
    // Both the child-directed and the under-age-of-consent tags unspecified.
    virtual void SetRequestConfigurationUnspecified() = 0;
    // done: each adapter's name and state.
    virtual void Initialize(std::function<void(std::map<std::string, std::string>)> done) = 0;
    virtual void OpenAdInspector(std::function<void(AdmobError)> done) = 0;
    // A view at the bottom of the screen; adaptive sizes span the screen's width.
    virtual std::shared_ptr<AdmobAd> CreateBannerView(const std::string& adUnit, AdmobBannerSize size) = 0;
    virtual void LoadInterstitial(const std::string& adUnit, LoadDone done) = 0;
    virtual void LoadRewarded(const std::string& adUnit, LoadDone done) = 0;

    static std::shared_ptr<AdmobSdk>& Installed();
    static AdmobSdk* Current();
};

}  // namespace Quenor::Ostrel::Monetization::Internal
