/*
 * Starts the SDK through an interpreter and connects its events to two consumers: handlers that
 * pass paid impressions on to the tracking services, and a registry that keeps the latest revenue
 * of each loaded full-screen unit. The start flag, the subscription flag and the registry's maps
 * are static, so the managers of the family share them, while controllers are built per manager
 * from its own interpreter pointers. InitializeSDK is the entry point: it subscribes the registry
 * before the SDK starts and the revenue handlers through PostInitialize.
 */
#include "framework/ads/mediation/max/MaxAdManager.h"

#include <algorithm>
#include <exception>

#include "framework/ads/BaseInterstitialController.h"
#include "framework/ads/BaseRewardedController.h"
#include "framework/ads/mediation/core/AdapterSupport.h"
#include "framework/ads/mediation/core/MediationModuleReflectionHelper.h"
#include "framework/ads/mediation/max/MaxControllers.h"
#include "framework/analytics/Analytics.h"
#include "framework/analytics/AppsFlyer.h"
#include "framework/analytics/FacebookSDK.h"
#include "framework/core/Log.h"
#include "framework/core/OstrelData.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/SuperUser.h"
#include "framework/platform/GeoLocation.h"
#include "framework/privacy/GdprManager.h"

namespace Quenor::Ostrel::Monetization::Internal {

namespace {

using AdHandler = void (*)(const std::string&, const MaxAdInfo*);

// The value is the revenue of a single impression, not an eCPM: an ad that paid 0.012 dollars is
// sent as 0.012. Screen and reason are added only for the full-screen formats, just ahead of the
// creative id.
EventParams RevenueParameters(const std::string& adUnit, const MaxAdInfo& info, const char* format, bool withScreen,
                              const std::string& screen, const std::string& reason) {
    EventParams params{EventParam("ad_platform", "Max"),   EventParam("ad_source", info.NetworkName),
                       EventParam("ad_unit_name", adUnit), EventParam("ad_format", format),
                       EventParam("value", info.Revenue),  EventParam("currency", "USD"),
                       EventParam("precision", info.RevenuePrecision)};
    if (withScreen) {
        params.emplace_back("screen", screen);
        params.emplace_back("reason", reason);
    }
    params.emplace_back("creative_id", info.CreativeIdentifier);
    return params;
}

void Track(const std::string& adUnit, const MaxAdInfo* info, const char* format, bool withScreen, const std::string& screen,
           const std::string& reason) {
    // Without ad info there is no revenue to report, so nothing is sent; the dereferences below
    // rely on this check.
    if (!info) return;
    Log::InfoSilent("ADS", "Tracked impression with placement name: " + info->Placement);
    MaxAdManager::LogRevenueEvents(static_cast<float>(info->Revenue), RevenueParameters(adUnit, *info, format, withScreen, screen, reason));
}

// The type is read when the impression arrives, so the label is right only if
// LastShownFullscreenAdType was set before the revenue event.
const char* FullscreenFormat() { return Ads::LastShownFullscreenAdType == AdType::RewardedInter ? "RewardedInter" : "Fullscreen"; }

}  // namespace

MaxAdManager::MaxAdManager()
    : instance(MaxReflectionHelper::GetServiceInstance<BaseMaxInterpreter>()),
      amazonInstance(MediationModuleReflectionHelper::GetServiceInstance<BaseAmazonInterpreter>()) {}

void MaxAdManager::InitializeSDK() {
    if (InitInvoked) return;
    InitInvoked = true;
    // The SDK is already running, so consent, key and the Amazon start are not repeated.
    // PostInitialize still runs, because a derived manager may have setup of its own there.
    if (MaxInitInvoked) {
        PostInitialize();
        return;
    }
    MaxInitInvoked = true;
    // Subscribed before the SDK starts, so that the registry sees loads from the very first one.
    MaxRevenueRegistry::Initialize();
    // Consent and key have to be in place before the SDK start below. Only a status of Denied is
    // passed on as no consent.
    instance->SetHasUserConsent(Privacy::GdprManager::GetStatus() != Privacy::ConsentStatus::Denied);
    instance->SetSdkKey(Setting(&OstrelData::GetMediationSdkKey));
    InitializeSDKInternal();
    instance->SetMuted(RemoteConfigManager::GetBoolValue(MUTED_KEY, true));
    instance->SetExtraParameter("enable_autorotate_crash_fix", "true");
    if (SuperUser::IsActive()) {
        instance->SetCreativeDebuggerEnabled(true);
        instance->SetVerboseLogging(true);
    }
    PostInitialize();
    const std::string appId = Setting(&OstrelData::GetHeaderBiddingAppId);
    // An empty app id skips the Amazon start. A std::exception from it is logged and goes no
    // further, so the MAX start that has already run stands.
    if (!appId.empty()) {
        try {
            amazonInstance->Initialize(appId);
        } catch (const std::exception& e) {
            Log::Error("ADS", std::string("Failed to initialize Amazon Max SDK: ") + e.what());
        }
    }
    Log::InfoSilent("ADS", "Max SDK is initialized.");
}

// A separate virtual step, so a derived manager can replace the SDK call alone and keep the
// settings made before and after it.
void MaxAdManager::InitializeSDKInternal() { instance->InitializeSdk(); }

// Once per process, whichever manager of the family comes first: each paid impression is reported
// once however many of them exist.
void MaxAdManager::PostInitialize() {
    if (_RevenueHandlersSubscribed) return;
    _RevenueHandlersSubscribed = true;
    auto& e = MaxSdk::Events();
    // Each revenue event gets two listeners: the one for its format, which sends Ad_Revenue and
    // the social SDK's impression, and the common one, which sends the analytics impression and
    // the attribution revenue. Both are static functions that hold no manager, so they stay valid
    // after the manager that subscribed them is gone.
    const auto add = [](MaxAdEvent& event, AdHandler type) {
        event.Add(Listener<const std::string&, const MaxAdInfo*>(type, "OnImpressionTrackedEvent"));
        event.Add(Listener<const std::string&, const MaxAdInfo*>(&OnImpressionTracked, "OnImpressionTracked"));
    };
    add(e.BannerRevenuePaid, &OnBannerImpressionTrackedEvent);
    add(e.InterstitialRevenuePaid, &OnInterImpressionTrackedEvent);
    add(e.RewardedRevenuePaid, &OnRewardedImpressionTrackedEvent);
}

bool MaxAdManager::ActivateBannerComponent() {
    SetBannerComponent(std::make_unique<MaxBannerController>(instance, amazonInstance));
    return true;
}
bool MaxAdManager::ActivateInterstitialComponent() {
    SetInterstitialComponent(std::make_unique<MaxInterstitialController>(instance, amazonInstance));
    return true;
}
bool MaxAdManager::ActivateRewardedVideoComponent() {
    SetRewardedVideoComponent(std::make_unique<MaxRewardedController>(instance, amazonInstance));
    return true;
}

void MaxAdManager::OpenTestPanel() { instance->OpenTestPanel(); }

void MaxAdManager::OnBannerImpressionTrackedEvent(const std::string& adUnit, const MaxAdInfo* info) {
    Track(adUnit, info, "Banner", false, {}, {});
}
// ScreenName and Reason are static and read when the event arrives, so they are the controller
// class's current values, not values stored with this ad.
void MaxAdManager::OnInterImpressionTrackedEvent(const std::string& adUnit, const MaxAdInfo* info) {
    Track(adUnit, info, FullscreenFormat(), true, BaseInterstitialController::ScreenName, BaseInterstitialController::Reason);
}
void MaxAdManager::OnRewardedImpressionTrackedEvent(const std::string& adUnit, const MaxAdInfo* info) {
    Track(adUnit, info, "Rewarded Ad", true, BaseRewardedController::ScreenName, BaseRewardedController::Reason);
}

// Revenue goes out unscaled, per impression, unlike the controllers, which book it times 1000. The
// country comes from GeoLocation, not from the ad info.
void MaxAdManager::OnImpressionTracked(const std::string& adUnit, const MaxAdInfo* info) {
    if (!info) return;
    Analytics::LogAdImpressionEvent("AppLovin", info->NetworkName, adUnit, info->AdFormat, info->Revenue, "USD");
    AppsFlyer::LogAdRevenue(info->NetworkName, Mediations::Max, info->Revenue, "USD", {{"Country", GeoLocation::GetLocationData().CountryCode}});
}

void MaxAdManager::LogRevenueEvents(float revenue, const EventParams& parameters) {
    Analytics::LogEvent("Ad_Revenue", parameters);
    FacebookSDK::LogAdImpression(revenue);
}

// Flags and events have to be reset together. With the events cleared but the flags still set, the
// next manager would skip its subscriptions and no paid impression would be reported.
void MaxAdManager::ResetProcess() {
    MaxInitInvoked = false;
    _RevenueHandlersSubscribed = false;
    MaxRevenueRegistry::Reset();
    MaxSdk::ResetEvents();
    ResetPreBidUnits();
    MaxReflectionHelper::Reset();
    MediationModuleReflectionHelper::Reset();
}

// --- registry

void MaxRevenueRegistry::Initialize() {
    // A second pass would add the same listeners again, so the flag is checked here and not left
    // to the caller.
    if (_Initialized) return;
    _Initialized = true;
    auto& e = MaxSdk::Events();
    using Ad = Listener<const std::string&, const MaxAdInfo*>;
    using Failed = Listener<const std::string&, const MaxErrorInfo&, const MaxAdInfo*>;
    // An entry lives from the load until the ad is displayed or fails to display, as either one
    // uses up the loaded ad.
    e.InterstitialLoaded.Add(Ad(&OnInterstitialLoaded, "OnInterstitialLoaded"));
    e.InterstitialDisplayed.Add(Ad(&OnInterstitialGone, "OnInterstitialGone"));
    e.InterstitialDisplayFailed.Add(Failed(&OnInterstitialFailed, "OnInterstitialFailed"));
    e.RewardedLoaded.Add(Ad(&OnRewardedLoaded, "OnRewardedLoaded"));
    e.RewardedDisplayed.Add(Ad(&OnRewardedGone, "OnRewardedGone"));
    e.RewardedDisplayFailed.Add(Failed(&OnRewardedFailed, "OnRewardedFailed"));
}

// A later load of the same unit overwrites the entry. Missing info and negative revenue are both
// stored as 0, so -1 becomes 0 while 0.012 stays 0.012; the unit still counts as loaded.
void MaxRevenueRegistry::OnInterstitialLoaded(const std::string& adUnit, const MaxAdInfo* info) {
    _Interstitial[adUnit] = std::max(0.0, info ? info->Revenue : 0.0);
}
void MaxRevenueRegistry::OnInterstitialGone(const std::string& adUnit, const MaxAdInfo*) { _Interstitial.erase(adUnit); }
void MaxRevenueRegistry::OnInterstitialFailed(const std::string& adUnit, const MaxErrorInfo&, const MaxAdInfo*) { _Interstitial.erase(adUnit); }
void MaxRevenueRegistry::OnRewardedLoaded(const std::string& adUnit, const MaxAdInfo* info) {
    _Rewarded[adUnit] = std::max(0.0, info ? info->Revenue : 0.0);
}
void MaxRevenueRegistry::OnRewardedGone(const std::string& adUnit, const MaxAdInfo*) { _Rewarded.erase(adUnit); }
void MaxRevenueRegistry::OnRewardedFailed(const std::string& adUnit, const MaxErrorInfo&, const MaxAdInfo*) { _Rewarded.erase(adUnit); }

namespace {
// Writes revenue in both cases, 0 on a miss. The return value is therefore the only way to tell a
// loaded ad with revenue 0 from a unit with no ad.
bool Find(const std::map<std::string, double>& map, const std::string& adUnit, double& revenue) {
    auto it = map.find(adUnit);
    revenue = it == map.end() ? 0 : it->second;
    return it != map.end();
}
}  // namespace

bool MaxRevenueRegistry::TryGetInterstitialRevenue(const std::string& adUnit, double& revenue) { return Find(_Interstitial, adUnit, revenue); }
bool MaxRevenueRegistry::TryGetRewardedRevenue(const std::string& adUnit, double& revenue) { return Find(_Rewarded, adUnit, revenue); }

// Leaves the listeners subscribed. ResetProcess drops them through MaxSdk::ResetEvents; without
// that, the next Initialize would add them a second time.
void MaxRevenueRegistry::Reset() {
    _Interstitial.clear();
    _Rewarded.clear();
    _Initialized = false;
}

}  // namespace Quenor::Ostrel::Monetization::Internal
