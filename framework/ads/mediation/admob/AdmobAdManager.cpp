/*
 * Connects AdMob to the framework's base controllers: it starts the SDK, loads and shows the ads,
 * and reports their events and revenue. One controller template serves both full-screen formats,
 * with a Kind struct supplying the load call and the booking calls of its base. Controllers wait
 * in OnSdkInitialized until the start completes. SDK callbacks are posted to the main thread,
 * where ad events run only while the controller lives and still holds the ad that raised them.
 * Load info is read when an ad loads and reused by its later events.
 */
#include "framework/ads/mediation/admob/AdmobAdManager.h"

#include <cerrno>
#include <cstdlib>

#include "framework/ads/Ads.h"
#include "framework/ads/BannerConfig.h"
#include "framework/ads/mediation/core/AdapterSupport.h"
#include "framework/analytics/Analytics.h"
#include "framework/analytics/AppsFlyer.h"
#include "framework/analytics/EventParam.h"
#include "framework/core/ListenerControlExtensions.h"
#include "framework/core/Log.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/core/NativeData.h"
#include "framework/core/OstrelData.h"
#include "framework/platform/GeoLocation.h"

namespace Quenor::Ostrel::Monetization::Internal {

namespace {

constexpr const char* ADMOB_MESSAGE = "AdMob mediation";

// May be null, so callers check it before use.
AdmobSdk* Sdk() { return AdmobSdk::Current(); }
// Covers both a missing and an empty error, so a load that brings neither ad nor error still has a
// message to book.
std::string ErrorText(const AdmobError& error) { return error && !error->empty() ? *error : "Unknown error"; }

// From an SDK thread: runs on the main thread while the owner lives.
void Post(const std::weak_ptr<bool>& alive, std::function<void()> action) {
    // The owner is checked when the action runs, not when it is posted, so one destroyed in
    // between is never touched through the captured pointer.
    MainThreadDispatcher::Enqueue([alive, action = std::move(action)] {
        if (alive.lock()) action();
    });
}

// The whole text is a number (the invariant culture's, with a point).
std::optional<double> ParseNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    // strtod sets errno on overflow but never clears it, so an old error would reject a good
    // number.
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The end pointer has to reach the end of the text: "12.5" passes, while "12.5x" stops at the
    // x and gives no value.
    if (errno != 0 || end != text.c_str() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

// --- the full-screen types

struct AdmobInterstitialKind {
    using Base = BaseInterstitialController;
    static std::string Unit() {
        return Setting(Ads::InterstitialMultipleMediation ? &OstrelData::GetSecondaryMultiInterstitialAdUnit : &OstrelData::GetSecondaryInterstitialAdUnit);
    }
    static void Load(AdmobSdk& sdk, const std::string& unit, AdmobSdk::LoadDone done) { sdk.LoadInterstitial(unit, std::move(done)); }
    // Read while the paid event is handled on the main thread, not at load time, because the same
    // interstitial may be played directly or by RewardedInterController.
    static std::string Format() { return Ads::LastShownFullscreenAdType == AdType::RewardedInter ? "RewardedInter" : "Fullscreen"; }
    static constexpr bool REWARDED = false;
    static void BookLoaded(Base& b, const std::string& unit, const AdmobLoadInfo& i) {
        b.OnInterstitialLoaded(unit, i.NetworkName, i.Revenue, i.LatencyMillis, i.CreativeId, false, ADMOB_MESSAGE);
    }
    static void BookFailedToLoad(Base& b, const std::string& message) { b.OnInterstitialFailedToLoad(false, message); }
    static void BookShown(Base& b, const std::string& unit, const std::string& network) { b.OnInterstitialShown(unit, false, network); }
    static void BookImpression(Base& b, float ecpm) { b.OnInterstitialImpressionTracked(ecpm); }
    static void BookClicked(Base& b, const AdmobLoadInfo& i) { b.OnInterstitialClicked(i.NetworkName, i.PlacementName, i.CreativeId, i.Revenue); }
    static void BookClosed(Base& b, const std::string& network) { b.OnInterstitialDismissed(network); }
    static void BookFailedToPlay(Base& b, const std::string& unit, const std::string& message) { b.OnInterstitialFailedToPlay(unit, false, message); }
    // An interstitial grants nothing; the empty function keeps both kinds alike in shape.
    static void BookReward(Base&) {}
};

// Offers the same names as AdmobInterstitialKind, so the template compiles against either.
// REWARDED decides whether ShowInternal hands over a reward callback.
struct AdmobRewardedKind {
    using Base = BaseRewardedController;
    static std::string Unit() {
        return Setting(Ads::RewardedMultipleMediation ? &OstrelData::GetSecondaryMultiRewardedAdUnit : &OstrelData::GetSecondaryRewardedAdUnit);
    }
    static void Load(AdmobSdk& sdk, const std::string& unit, AdmobSdk::LoadDone done) { sdk.LoadRewarded(unit, std::move(done)); }
    static std::string Format() { return "Rewarded Ad"; }
    static constexpr bool REWARDED = true;
    static void BookLoaded(Base& b, const std::string& unit, const AdmobLoadInfo& i) {
        b.OnRewardedVideoLoaded(unit, i.NetworkName, i.Revenue, i.LatencyMillis, i.CreativeId, false, ADMOB_MESSAGE);
    }
    static void BookFailedToLoad(Base& b, const std::string& message) { b.OnRewardedVideoFailedToLoad(false, message); }
    static void BookShown(Base& b, const std::string& unit, const std::string& network) { b.OnRewardedVideoShown(unit, network, false, ADMOB_MESSAGE); }
    static void BookImpression(Base& b, float ecpm) { b.OnRewardedVideoImpressionTracked(ecpm); }
    static void BookClicked(Base& b, const AdmobLoadInfo& i) { b.OnRewardedVideoClicked(i.NetworkName, i.PlacementName, i.CreativeId, i.Revenue); }
    static void BookClosed(Base& b, const std::string& network) { b.OnRewardedVideoClosed(network); }
    static void BookFailedToPlay(Base& b, const std::string& unit, const std::string& message) { b.OnRewardedVideoFailedToPlay(unit, false, message); }
    static void BookReward(Base& b) { b.OnRewardedVideoReceivedReward(); }
};

// --- paid events

double AdmobPaid::Ecpm() const {
    // Without a paid value, or with one of zero, the price estimated at load is used: a Revenue of
    // 0.002 gives an eCPM of 2. Otherwise 2500 micros, or 0.0025 per impression, divided by 1000
    // give 2.5.
    if (!value || value->ValueMicros == 0) return loadInfo.Revenue * 1000;
    return static_cast<double>(value->ValueMicros) / 1000;
}
// Currency and Precision test the same condition as Ecpm, so an estimate is never labelled with
// the SDK's currency or precision.
std::string AdmobPaid::Currency() const { return !value || value->ValueMicros == 0 ? "USD" : value->CurrencyCode; }
std::string AdmobPaid::Precision() const { return !value || value->ValueMicros == 0 ? "WF_Estimated" : value->Precision; }

// --- manager

void AdmobAdManager::InitializeSDK() {
    if (InitInvoked) return;
    InitInvoked = true;
    AdmobSdk* sdk = Sdk();
    if (!sdk) return;
    sdk->SetRequestConfigurationUnspecified();
    Log::Info("ADS", "AdMob SDK initialization invoked.");
    // The start's completion may come on the SDK's thread; the waiting controllers start on the main one.
    sdk->Initialize([](std::map<std::string, std::string> states) {
        MainThreadDispatcher::Enqueue([states = std::move(states)] {
            // Set before the listeners run, and the list is moved out, so a listener that
            // registers another has it called at once and doesn't alter the list being walked.
            _Initialized = true;
            auto waiting = std::move(_OnSdkInitialized);
            _OnSdkInitialized.clear();
            for (auto& listener : waiting) ListenerControlExtensions::SafeInvoke(Listener<>(std::move(listener)));
            for (const auto& [name, state] : states) Log::Info("ADS", "AdMob adapter " + name + ": " + state);
        });
    });
}

// Runs the listener inside this call once the SDK is ready, and keeps it until then. The flag and
// the list have no lock: the start's completion changes them on the main thread, so call this
// there too.
void AdmobAdManager::OnSdkInitialized(std::function<void()> listener) {
    if (!listener) return;
    if (_Initialized)
        listener();
    else
        _OnSdkInitialized.push_back(std::move(listener));
}

bool AdmobAdManager::ActivateBannerComponent() {
    SetBannerComponent(std::make_unique<AdmobBannerController>());
    return true;
}
bool AdmobAdManager::ActivateInterstitialComponent() {
    SetInterstitialComponent(std::make_unique<AdmobInterstitialController>());
    return true;
}
bool AdmobAdManager::ActivateRewardedVideoComponent() {
    SetRewardedVideoComponent(std::make_unique<AdmobRewardedController>());
    return true;
}

void AdmobAdManager::OpenTestPanel() {
    AdmobSdk* sdk = Sdk();
    if (!sdk) return;
    // An empty error means the inspector raised no problem. The message is copied into the queued
    // action, which may run after this callback has returned.
    sdk->OpenAdInspector([](AdmobError error) {
        if (!error) return;
        MainThreadDispatcher::Enqueue([message = *error] { Log::Error("ADS", "Failed to open AdMob Ad Inspector: " + message); });
    });
}

// Builds the network, creative, latency and price record of a loaded ad. The price isn't a field
// of the response: it is read from the end of an ad source instance's name.
AdmobLoadInfo AdmobAdManager::GetLoadInfoFromResponse(const std::optional<AdmobResponseInfo>& response) {
    // A missing response still yields a usable record with revenue 0, so the load is booked as
    // loaded and only the log tells of the gap.
    const auto unknown = [](const char* what) {
        Log::Error("ADS", std::string("AdMob ") + what + " is null, cannot extract load info.");
        return AdmobLoadInfo{"unknown", "unknown", 0, 0, ""};
    };
    if (!response) return unknown("ResponseInfo");
    if (!response->LoadedAdapterResponse) return unknown("AdapterResponseInfo");
    AdmobLoadInfo info;
    info.NetworkName = response->LoadedAdapterResponse->AdSourceName;
    info.CreativeId = response->LoadedAdapterResponse->AdSourceInstanceId;
    info.LatencyMillis = response->LoadedAdapterResponse->LatencyMillis;
    // Walks back from the last adapter response and stops at the first name that ends in a number
    // after its last underscore. "Inter_High_12.5" gives an eCPM of 12.5, so a Revenue of 0.0125
    // per impression; "Inter_High" gives no number, and the walk goes on to the response before
    // it. If none fits, Revenue and PlacementName keep their defaults.
    for (auto it = response->AdapterResponses.rbegin(); it != response->AdapterResponses.rend(); ++it) {
        const std::string& name = it->AdSourceInstanceName;
        const auto cut = name.rfind('_');
        if (cut == std::string::npos) continue;
        if (const auto ecpm = ParseNumber(name.substr(cut + 1))) {
            info.Revenue = *ecpm / 1000;
            info.PlacementName = name;
            break;
        }
    }
    // The text is put together only if verbose logging is on.
    if (Log::CompareLevel(LogLevel::Verbose))
        Log::Any("ADS", "AdMob ad revenue parsed from placement name: " + info.PlacementName + " | Revenue: " + InvariantText(info.Revenue));
    return info;
}

void AdmobAdManager::LogRevenueEvents(double revenue, const std::string& currency, const std::string& precision, const std::string& adUnitId,
                                      const std::string& network, const std::string& format) {
    const std::string source = network.empty() ? "unknown" : network;
    Analytics::LogEvent("Ad_Revenue", {EventParam("ad_platform", "AdMob"), EventParam("ad_source", source), EventParam("ad_unit_name", adUnitId),
                                       EventParam("ad_format", format), EventParam("value", revenue), EventParam("currency", currency),
                                       EventParam("precision", precision)});
    Analytics::LogAdImpressionEvent("AdMob", source, adUnitId, format, revenue, currency);
    std::map<std::string, std::string> extra;
    const LocationData location = GeoLocation::GetLocationData();
    // The country is added only when the location came from the IP address; otherwise the extra
    // data stays empty.
    if (location.IsIPBased) extra["Country"] = location.CountryCode;
    AppsFlyer::LogAdRevenue(source, Mediations::Admob, revenue, currency, extra);
}

// Listeners still waiting are dropped without being called.
void AdmobAdManager::ResetProcess() {
    _Initialized = false;
    _OnSdkInitialized.clear();
}

// --- interstitial and rewarded

template <class Kind> AdmobFullscreenController<Kind>::AdmobFullscreenController() { RefreshAdUnitIds(); }
template <class Kind> AdmobFullscreenController<Kind>::~AdmobFullscreenController() { DestroyAd(); }

// The waiting list is static and can outlive this controller, hence the wrapper with its _alive
// token.
template <class Kind> void AdmobFullscreenController<Kind>::SetInitializationEventInternal(std::function<void()> onInitialized) {
    AdmobAdManager::OnSdkInitialized(WhileAlive(_alive, std::move(onInitialized)));
}

template <class Kind> bool AdmobFullscreenController<Kind>::RequestInternal() {
    AdmobSdk* sdk = Sdk();
    // False tells the caller that no request was started. One request at a time keeps two
    // completions from competing for _ad.
    if (this->HasActiveRequest() || !sdk) return false;
    const std::weak_ptr<bool> alive = _alive;
    // The completion may come on an SDK thread, so it only posts; the controller itself is touched
    // in the posted action, after the alive check.
    Kind::Load(*sdk, _adUnitId, [this, alive](std::shared_ptr<AdmobAd> ad, AdmobError error) {
        Post(alive, [this, ad = std::move(ad), error = std::move(error)]() mutable { OnLoadCompleted(std::move(ad), std::move(error)); });
    });
    return true;
}

template <class Kind> void AdmobFullscreenController<Kind>::OnLoadCompleted(std::shared_ptr<AdmobAd> ad, AdmobError error) {
    // An ad delivered together with an error counts as a failed load. The ad held before, if there
    // is one, stays in place.
    if (!ad || error) {
        Kind::BookFailedToLoad(*this, ErrorText(error));
        return;
    }
    // The old ad is released only now that its replacement is here. This also clears _loadInfo, so
    // it has to come before the new info is stored.
    DestroyAd();
    _ad = ad;
    const std::weak_ptr<bool> alive = _alive;
    // A raw pointer used only for comparison. A shared pointer captured in the ad's own events
    // would make the ad keep itself alive.
    AdmobAd* held = ad.get();
    // Copied, so later events name the unit this ad was loaded with even if _adUnitId has been
    // refreshed since.
    const std::string unit = _adUnitId;
    const auto onMain = [this, alive, held](std::function<void()> action) {
        Post(alive, [this, held, action = std::move(action)] {
            if (_ad.get() == held) action();   // a destroyed ad's late event is dropped
        });
    };
    // The value, load info and unit are bundled as the event comes in, so the impression and the
    // revenue events are booked from one record.
    ad->events.paid = [this, onMain, unit](std::optional<AdmobAdValue> value) {
        AdmobPaid paid{std::move(value), _loadInfo, unit};
        onMain([this, paid] {
            Kind::BookImpression(*this, static_cast<float>(paid.Ecpm()));
            // Ecpm is per thousand impressions, while the revenue events want the price of one.
            AdmobAdManager::LogRevenueEvents(paid.Ecpm() / 1000, paid.Currency(), paid.Precision(), paid.adUnit, paid.loadInfo.NetworkName,
                                             Kind::Format());
        });
    };
    ad->events.clicked = [this, onMain] { onMain([this] { Kind::BookClicked(*this, _loadInfo); }); };
    ad->events.opened = [this, onMain, unit] { onMain([this, unit] { Kind::BookShown(*this, unit, _loadInfo.NetworkName); }); };
    ad->events.closed = [this, onMain] {
        onMain([this] {
            // Booked before DestroyAd, which clears the network name passed here.
            Kind::BookClosed(*this, _loadInfo.NetworkName);
            DestroyAd();
        });
    };
    // An ad that failed to show isn't kept for another try; the next show needs a new load.
    ad->events.failedToShow = [this, onMain, unit](AdmobError e) {
        onMain([this, unit, e] {
            Kind::BookFailedToPlay(*this, unit, ErrorText(e));
            DestroyAd();
        });
    };
    // The event handlers are attached by now, so if BookLoaded leads straight to a show, none of
    // its events is missed.
    _loadInfo = AdmobAdManager::GetLoadInfoFromResponse(ad->GetResponseInfo());
    Kind::BookLoaded(*this, _adUnitId, _loadInfo);
}

template <class Kind> void AdmobFullscreenController<Kind>::ShowInternal() {
    if (!_ad || !_ad->CanShowAd()) return;
    std::function<void()> onReward;
    // Posted with the alive check only, not the held-ad check of the other events: a reward that
    // arrives after the close, when DestroyAd has already reset _ad, is still granted. For an
    // interstitial the callback stays empty.
    if constexpr (Kind::REWARDED) onReward = [this, alive = std::weak_ptr<bool>(_alive)] { Post(alive, [this] { Kind::BookReward(*this); }); };
    _ad->Show(std::move(onReward));
}

template <class Kind> void AdmobFullscreenController<Kind>::DestroyAd() {
    if (!_ad) return;
    // Handlers are removed first, so nothing Destroy sets off reaches the controller. Events
    // already queued are dropped by the comparison with _ad.
    _ad->events = {};
    _ad->Destroy();
    _ad.reset();
    _loadInfo = {};
}

// The members are defined in this source file, so each Kind in use is instantiated here for the
// rest of the program to link against.
template class AdmobFullscreenController<AdmobInterstitialKind>;
template class AdmobFullscreenController<AdmobRewardedKind>;

// --- banner

AdmobBannerController::AdmobBannerController() { RefreshAdUnitIds(); }
// A virtual call from a destructor resolves to this class's own version, so a further override
// wouldn't run here.
AdmobBannerController::~AdmobBannerController() { DestroyInternal(); }

void AdmobBannerController::RefreshAdUnitIds() {
    _adUnitId = Setting(Ads::BannerMultipleMediation ? &OstrelData::GetSecondaryMultiBannerAdUnit : &OstrelData::GetSecondaryBannerAdUnit);
}

void AdmobBannerController::SetInitializationEventInternal(std::function<void()> onInitialized) {
    AdmobAdManager::OnSdkInitialized(WhileAlive(_alive, std::move(onInitialized)));
}

void AdmobBannerController::CreateInternal() {
    AdmobSdk* sdk = Sdk();
    if (!sdk) return;
    // A new view always replaces the old one, so its size and unit follow the current settings.
    DestroyInternal();
    // The adaptive setting wins over the device type; the tablet check matters only when it is
    // off.
    const AdmobBannerSize size = BannerConfig::AdaptiveBanner() ? AdmobBannerSize::AnchoredAdaptive
                                 : NativeData::IsTablet()     ? AdmobBannerSize::Leaderboard
                                                              : AdmobBannerSize::Standard;
    _bannerView = sdk->CreateBannerView(_adUnitId, size);
    if (!_bannerView) return;
    const std::weak_ptr<bool> alive = _alive;
    AdmobAd* view = _bannerView.get();
    const std::string unit = _adUnitId;
    // As with the full-screen ads, an event counts only while its view is still the held one, so a
    // replaced banner's late events are dropped.
    const auto onMain = [this, alive, view](std::function<void()> action) {
        Post(alive, [this, view, action = std::move(action)] {
            if (_bannerView.get() == view) action();
        });
    };
    view->events.loaded = [this, onMain, unit] {
        onMain([this, unit] {
            // Read again at each load, because LoadInternal reuses the view and the next ad may
            // come from another network at another price.
            _loadInfo = AdmobAdManager::GetLoadInfoFromResponse(_bannerView ? _bannerView->GetResponseInfo() : std::nullopt);
            // With this network a loaded banner is an impression.
            OnBannerShown(unit, _loadInfo.NetworkName, _loadInfo.Revenue, _loadInfo.CreativeId, FLOW_SUPPORTED, ADMOB_MESSAGE);
        });
    };
    view->events.loadFailed = [this, onMain](AdmobError e) { onMain([this, e] { OnBannerFailedToLoad(FLOW_SUPPORTED, ErrorText(e)); }); };
    view->events.clicked = [this, onMain] {
        onMain([this] { OnBannerClicked(_loadInfo.NetworkName, _loadInfo.PlacementName, _loadInfo.CreativeId, _loadInfo.Revenue); });
    };
    // For a banner, opened and closed mean that it expanded over the game or collapsed again, not
    // that the ad began or ended.
    view->events.opened = [this, onMain] { onMain([this] { OnBannerExpanded(); }); };
    view->events.closed = [this, onMain] { onMain([this] { OnBannerCollapsed(); }); };
    view->events.paid = [this, onMain, unit](std::optional<AdmobAdValue> value) {
        AdmobPaid paid{std::move(value), _loadInfo, unit};
        onMain([this, paid] {
            OnBannerImpressionTracked(static_cast<float>(paid.Ecpm()), paid.loadInfo.LatencyMillis);
            AdmobAdManager::LogRevenueEvents(paid.Ecpm() / 1000, paid.Currency(), paid.Precision(), paid.adUnit, paid.loadInfo.NetworkName, "Banner");
        });
    };
    // Last, once the handlers are attached, so even an immediate result is reported.
    view->LoadAd();
}

void AdmobBannerController::DestroyInternal() {
    if (!_bannerView) return;
    // Same order as DestroyAd: handlers off, then destroy, then forget the info that belonged to
    // the view.
    _bannerView->events = {};
    _bannerView->Destroy();
    _bannerView.reset();
    _loadInfo = {};
}

// Without a view, CreateInternal both builds one and starts its load, so no second LoadAd is
// needed. An existing view keeps its handlers and only loads again.
void AdmobBannerController::LoadInternal(bool) {
    if (!_bannerView)
        CreateInternal();
    else
        _bannerView->LoadAd();
}

void AdmobBannerController::ShowInternal() {
    // This parameter carries the reward callback of full-screen ads; a banner has none to give.
    if (_bannerView) _bannerView->Show(nullptr);
}
void AdmobBannerController::HideInternal() {
    if (_bannerView) _bannerView->Hide();
}

namespace {
// Exists for its side effect: static initialization runs the lambda, which registers the factory
// under "Admob". RegisterAdManager therefore has to work at that stage, whichever other globals
// are built by then.
const bool registeredAdmob = [] {
    Ads::RegisterAdManager("Admob", [] { return std::make_unique<AdmobAdManager>(); });
    return true;
}();
}  // namespace

}  // namespace Quenor::Ostrel::Monetization::Internal
