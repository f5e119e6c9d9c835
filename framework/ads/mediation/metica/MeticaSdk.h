// The Metica mediation SDK (a layer over the default network's SDK) as a seam of ours: consent, the
// start, per ad type its commands and events. Events and the start's answer reach the adapter on the
// main thread. A build installs the SDK it carries; off Android, with none installed, a desktop layer
// fills each load after a short delay and plays the shown ad on the test-ad page. On Android no such
// SDK is part of a build, so nothing answers there.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/core/ListenerControlExtensions.h"
#include "framework/monetization/AdTypes.h"

namespace Quenor::Ostrel::Monetization::Internal {

struct MeticaAd {
    std::string AdUnitId;
    std::optional<double> Revenue;   // US dollars for the impression
    std::string NetworkName;
    std::string PlacementTag;
    std::string AdFormat;
    std::string CreativeId;
    std::int64_t LatencyMillis = 0;
};

struct MeticaError {
    std::string Message;
    std::string AdUnitId;
};

struct MeticaInitResponse {
    enum class UserGroup { Trial = 0, Holdout = 1 };
    struct SmartFloors {
        UserGroup Group = UserGroup::Trial;
        bool IsForcedHoldout = false;
    };
    std::string UserId;
    std::optional<SmartFloors> SmartFloorData;
};

// One ad type's events; the ad record is null when the SDK sends none.
struct MeticaTypeEvents {
    ListenerDelegate<const MeticaAd*> LoadSuccess, ShowSuccess, Click, Hidden, RevenuePaid, RewardEarned;
    ListenerDelegate<const MeticaError&> LoadFailure;
    ListenerDelegate<const MeticaAd*, const MeticaError&> ShowFailure;
};

struct MeticaSdkEvents {
    MeticaTypeEvents Banner, Interstitial, Rewarded;
    MeticaTypeEvents& Of(AdType type) { return type == AdType::Banner ? Banner : type == AdType::Rewarded ? Rewarded : Interstitial; }
};

class MeticaSdk {
public:
    virtual ~MeticaSdk() = default;
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;
    virtual void SetLogEnabled(bool enabled) = 0;
    // With no user id; the mediation is the default network with its SDK key. done: once, on the main
    // thread.
    virtual void Initialize(const std::string& apiKey, const std::string& appId, const std::string& mediationSdkKey,
                            std::function<void(MeticaInitResponse)> done) = 0;
    virtual void CreateBannerBottomCenter(const std::string& adUnit) = 0;
    virtual void LoadBanner(const std::string& adUnit) = 0;
    virtual void ShowBanner(const std::string& adUnit) = 0;
    virtual void HideBanner(const std::string& adUnit) = 0;
    virtual void DestroyBanner(const std::string& adUnit) = 0;
    virtual void SetBannerExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value) = 0;
    // Interstitial and rewarded; a banner's local extra parameter goes through the banner type.
    virtual void Load(AdType type, const std::string& adUnit) = 0;
    virtual void Show(AdType type, const std::string& adUnit) = 0;
    virtual bool IsReady(AdType type, const std::string& adUnit) = 0;
    virtual void SetLocalExtraParameter(AdType type, const std::string& adUnit, const std::string& key, const std::any& value) = 0;

    static std::shared_ptr<MeticaSdk>& Installed();
    static MeticaSdk* Current();
    static MeticaSdkEvents& Events();
    // From any thread: the event reaches its subscribers on the main thread.
    static void Raise(std::function<void(MeticaSdkEvents&)> fire);
    static void ResetEvents();   // tests
};

}  // namespace Quenor::Ostrel::Monetization::Internal
