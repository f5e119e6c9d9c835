/*
 * Runs ads through the Metica SDK and translates its events into the framework's own bookkeeping.
 * The manager passes consent and keys to the SDK, and the answer releases the listeners that
 * waited for initialization. One template drives interstitial and rewarded ads, with Kind
 * supplying what differs, while banners have their own class. Controllers subscribe to the SDK's
 * shared event lists, drop events for units they do not hold, and book the rest. Revenue takes two
 * paths: the manager's static handlers log the analytics event, and the controllers book the
 * impression with the amount raised to at least zero.
 */
#include "framework/ads/mediation/metica/MeticaAdManager.h"

#include <algorithm>

#include "framework/ads/Ads.h"
#include "framework/ads/mediation/core/AdapterSupport.h"
#include "framework/ads/mediation/max/MaxKinds.h"
#include "framework/ads/mediation/max/MaxSdk.h"
#include "framework/analytics/Analytics.h"
#include "framework/core/Log.h"
#include "framework/core/OstrelData.h"
#include "framework/privacy/GdprManager.h"

namespace Quenor::Ostrel::Monetization::Internal::Metica {

namespace {

constexpr const char* METICA_MESSAGE = "Metica mediation";
using AdListener = Listener<const MeticaAd*>;
using ErrorListener = Listener<const MeticaError&>;
using FailedListener = Listener<const MeticaAd*, const MeticaError&>;

// Fetched again at each use and never stored, so every caller tests for null and does without the
// SDK if there is none.
MeticaSdk* MeticaSdkNow() { return MeticaSdk::Current(); }
// Lets handlers read fields without testing for null. The empty ad is static because the returned
// reference outlives the call.
const MeticaAd& OrNone(const MeticaAd* ad) {
    static const MeticaAd none;
    return ad ? *ad : none;
}
// A missing ad and an ad without a price both give 0; a negative price passes through unchanged.
double RevenueOf(const MeticaAd* ad) { return ad && ad->Revenue ? *ad->Revenue : 0; }
// For bookings that must not go below zero: -0.002 becomes 0, and 0.012 stays 0.012.
double RaisedRevenue(const MeticaAd* ad) { return std::max(0.0, RevenueOf(ad)); }

// A user id in a log line: only its last four characters.
std::string Masked(const std::string& id) {
    // Short ids are hidden completely, because their last four characters would be the whole id.
    // The test also keeps size() - 4 from wrapping around below. "user1234" becomes "****1234".
    if (id.size() <= 4) return std::string(id.size(), '*');
    return std::string(id.size() - 4, '*') + id.substr(id.size() - 4);
}

// Shared by the three impression handlers. A null ad is not logged at all, although the
// controllers still book such an impression with revenue 0.
void Track(const MeticaAd* ad, const char* format, bool withScreen, const std::string& screen, const std::string& reason) {
    if (!ad) return;
    Log::InfoSilent("ADS", "Tracked impression with placement name: " + ad->PlacementTag);
    EventParams params{EventParam("ad_platform", "Max"), EventParam("ad_source", ad->NetworkName), EventParam("ad_unit_name", ad->AdUnitId),
                       EventParam("ad_format", format)};
    // Without a price the parameter is left out, so an unknown price stays distinct from a price
    // of 0. The figure given to LogRevenueEvents is 0 in both cases.
    if (ad->Revenue) params.emplace_back("value", *ad->Revenue);
    params.emplace_back("currency", "USD");
    // Banners pass false, so their event has no screen or reason instead of empty ones.
    if (withScreen) {
        params.emplace_back("screen", screen);
        params.emplace_back("reason", reason);
    }
    params.emplace_back("creative_id", ad->CreativeId.empty() ? std::string("null") : ad->CreativeId);
    // This is the unraised revenue, so a negative price reaches the log as it came.
    MaxAdManager::LogRevenueEvents(static_cast<float>(RevenueOf(ad)), params);
}

}  // namespace

// --- manager

void MeticaAdManager::InitializeSDKInternal() {
    MeticaSdk* sdk = MeticaSdkNow();
    // Nothing is reported in this case: the initialized flag stays as it was, and waiting
    // listeners remain in the list.
    if (!sdk) return;
    // The stored consent, as the default SDK gets it.
    const bool denied = Privacy::GdprManager::GetStatus() == Privacy::ConsentStatus::Denied;
    // Both switches come from the one stored status and are opposites. They are set before
    // Initialize so that the SDK starts with them.
    sdk->SetHasUserConsent(!denied);
    sdk->SetDoNotSell(denied);
    sdk->SetLogEnabled(true);
    // The callback captures nothing and calls a static method, so it does not depend on this
    // manager object still existing when the answer arrives.
    sdk->Initialize(Setting(&OstrelData::GetAdOptimisationApiKey), Setting(&OstrelData::GetAdOptimisationAppId), Setting(&OstrelData::GetMediationSdkKey),
                    [](MeticaInitResponse response) { OnInitialized(response); });
}

void MeticaAdManager::OnInitialized(const MeticaInitResponse& response) {
    EventParams params;
    // The group data is optional; without it the event carries the user id alone.
    if (response.SmartFloorData) {
        params.emplace_back("user_group", static_cast<int>(response.SmartFloorData->Group));
        params.emplace_back("is_forced_holdout", JsonText{response.SmartFloorData->IsForcedHoldout ? "true" : "false"});
    }
    params.emplace_back("user_id", response.UserId);
    Analytics::LogEvent("metica_initialized", params);
    // Set before the listeners run. A listener added by one of them is then called at once; with
    // the flag still false it would join the list and be lost in the Clear below.
    _Initialized = true;
    ListenerControlExtensions::SafeInvoke(_sdkInitializedEvent);
    _sdkInitializedEvent.Clear();
    // The subscriptions last for the process, so a second initialization must not add them again,
    // or each impression would be logged twice.
    if (!_RevenueHandlersSubscribed) {
        _RevenueHandlersSubscribed = true;
        auto& e = MeticaSdk::Events();
        e.Banner.RevenuePaid.Add(AdListener(&OnBannerImpressionTrackedEvent, "OnBannerImpressionTrackedEvent"));
        e.Interstitial.RevenuePaid.Add(AdListener(&OnInterImpressionTrackedEvent, "OnInterImpressionTrackedEvent"));
        e.Rewarded.RevenuePaid.Add(AdListener(&OnRewardedImpressionTrackedEvent, "OnRewardedImpressionTrackedEvent"));
    }
    if (response.SmartFloorData) {
        Log::Info("ADS", std::string("Current user is part of ") +
                             (response.SmartFloorData->Group == MeticaInitResponse::UserGroup::Holdout ? "Holdout" : "Trial"));
        Log::Info("ADS", std::string("Metica forced holdout: ") + (response.SmartFloorData->IsForcedHoldout ? "True" : "False"));
    }
    Log::Info("ADS", "Metica user ID: " + Masked(response.UserId));
    Log::Info("ADS", "Metica SDK initialized successfully");
}

// Before initialization the listener waits in the list; afterwards it runs inside this call and is
// not stored. Callers must be ready for either.
void MeticaAdManager::AddSDKInitalizedListener(Listener<> listener) {
    if (_Initialized)
        ListenerControlExtensions::SafeInvoke(listener);
    else
        _sdkInitializedEvent.Add(std::move(listener));
}
// Matters only while the listener is still waiting, since the list is emptied once initialization
// is through.
void MeticaAdManager::RemoveSDKInitializedListener(const Listener<>& listener) { _sdkInitializedEvent.Remove(listener); }

// Builds a new controller on every call and shares the Amazon interpreter with it. None of the
// three activations reports a failure.
bool MeticaAdManager::ActivateBannerComponent() {
    SetBannerComponent(std::make_unique<MeticaBannerController>(amazonInstance));
    return true;
}
bool MeticaAdManager::ActivateInterstitialComponent() {
    SetInterstitialComponent(std::make_unique<MeticaInterstitialController>(amazonInstance));
    return true;
}
bool MeticaAdManager::ActivateRewardedVideoComponent() {
    SetRewardedVideoComponent(std::make_unique<MeticaRewardedController>(amazonInstance));
    return true;
}

void MeticaAdManager::OnBannerImpressionTrackedEvent(const MeticaAd* ad) { Track(ad, "Banner", false, {}, {}); }
void MeticaAdManager::OnInterImpressionTrackedEvent(const MeticaAd* ad) {
    // Rewarded interstitials arrive through the interstitial events, so the type of the last shown
    // fullscreen ad decides the label. Screen and reason are also static state, read when the
    // revenue event comes in.
    Track(ad, Ads::LastShownFullscreenAdType == AdType::RewardedInter ? "RewardedInter" : "Fullscreen", true, BaseInterstitialController::ScreenName,
          BaseInterstitialController::Reason);
}
void MeticaAdManager::OnRewardedImpressionTrackedEvent(const MeticaAd* ad) {
    Track(ad, "Rewarded Ad", true, BaseRewardedController::ScreenName, BaseRewardedController::Reason);
}

// These steps belong together. Resetting the events drops the revenue handlers, and if their flag
// stayed true the next initialization would not subscribe them again.
void MeticaAdManager::ResetProcess() {
    _Initialized = false;
    _RevenueHandlersSubscribed = false;
    _sdkInitializedEvent.Clear();
    MeticaSdk::ResetEvents();
}

// --- interstitial and rewarded

template <class Kind> MeticaFullscreenController<Kind>::MeticaFullscreenController(std::shared_ptr<BaseAmazonInterpreter> amazon)
    : _amazonInstance(std::move(amazon)) {
    // Must come first: it fills the list whose front is read next. Starting with a listed unit
    // gives the first load a target before any load event has named one.
    RefreshAdUnitIds();
    _loadedAdUnitId = _adUnitIds.front();
    Log::Info("ADS", Kind::TYPE == AdType::Rewarded ? "MeticaRewardedController created" : "MeticaInterstitialController created");
}

// The listeners point at this object, so both groups have to leave the shared lists before it is
// gone.
template <class Kind> MeticaFullscreenController<Kind>::~MeticaFullscreenController() {
    UnsetRequestEventsInternal();
    UnsetEventsInternal();
}

// The list holds the single unit that Kind names, and the same unit is used for the Amazon
// pre-bid. The false stands where the banner passes its tablet flag.
template <class Kind> void MeticaFullscreenController<Kind>::RefreshAdUnitIds() {
    _adUnitIds = {Kind::Unit()};
    _amazonAdUnitId = _adUnitIds.front();
    StartPreBid(PreBidUnits(std::string("Metica") + Kind::TAG), _amazonInstance, Kind::SLOT, _amazonAdUnitId, false,
                [](const std::string& unit, const std::string& key, const std::any& value) {
                    // The SDK is looked up when the bid value arrives, and the value is dropped if
                    // there is none. The callback does not touch the controller.
                    if (MeticaSdk* sdk = MeticaSdkNow()) sdk->SetLocalExtraParameter(Kind::TYPE, unit, key, value);
                });
}

template <class Kind> float MeticaFullscreenController<Kind>::GetRetryIntervalInternal() const {
    return RotationRetryInterval(this->requestCount, _adUnitIds.size());
}

template <class Kind> void MeticaFullscreenController<Kind>::SetInitializationEventInternal(std::function<void()> onInitialized) {
    // The destructor does not take this listener back, so the callback is tied to _alive instead.
    // If the SDK is already initialized, the callback runs within this call.
    MeticaAdManager::AddSDKInitalizedListener(Listener<>(WhileAlive(_alive, std::move(onInitialized))));
}

// Load results form a group of their own, apart from the show events, so the two can be switched
// separately. Of() picks the lists of this ad type, which keeps interstitial and rewarded events
// apart.
template <class Kind> void MeticaFullscreenController<Kind>::SetRequestEventsInternal() {
    auto& e = MeticaSdk::Events().Of(Kind::TYPE);
    e.LoadSuccess.Add(AdListener(this, &MeticaFullscreenController::OnLoadedEvent, "OnLoadedEvent"));
    e.LoadFailure.Add(ErrorListener(this, &MeticaFullscreenController::OnFailedToLoadEvent, "OnFailedToLoadEvent"));
}
// A listener is found again by object and handler; the name is given only when adding. Each Add
// needs its counterpart here, or a destroyed controller would still be called.
template <class Kind> void MeticaFullscreenController<Kind>::UnsetRequestEventsInternal() {
    auto& e = MeticaSdk::Events().Of(Kind::TYPE);
    e.LoadSuccess.Remove(AdListener(this, &MeticaFullscreenController::OnLoadedEvent));
    e.LoadFailure.Remove(ErrorListener(this, &MeticaFullscreenController::OnFailedToLoadEvent));
}
template <class Kind> void MeticaFullscreenController<Kind>::SetEventsInternal() {
    auto& e = MeticaSdk::Events().Of(Kind::TYPE);
    e.ShowSuccess.Add(AdListener(this, &MeticaFullscreenController::OnShownEvent, "OnShownEvent"));
    e.RevenuePaid.Add(AdListener(this, &MeticaFullscreenController::OnImpressionTrackedEvent, "OnImpressionTrackedEvent"));
    e.Click.Add(AdListener(this, &MeticaFullscreenController::OnClickedEvent, "OnClickedEvent"));
    e.Hidden.Add(AdListener(this, &MeticaFullscreenController::OnDismissedEvent, "OnDismissedEvent"));
    e.ShowFailure.Add(FailedListener(this, &MeticaFullscreenController::OnFailedToPlayEvent, "OnFailedToPlayEvent"));
    // Only rewarded ads listen for the reward.
    if (Kind::TYPE == AdType::Rewarded)
        e.RewardEarned.Add(AdListener(this, &MeticaFullscreenController::OnReceivedRewardEvent, "OnReceivedRewardEvent"));
}
template <class Kind> void MeticaFullscreenController<Kind>::UnsetEventsInternal() {
    auto& e = MeticaSdk::Events().Of(Kind::TYPE);
    e.ShowSuccess.Remove(AdListener(this, &MeticaFullscreenController::OnShownEvent));
    e.RevenuePaid.Remove(AdListener(this, &MeticaFullscreenController::OnImpressionTrackedEvent));
    e.Click.Remove(AdListener(this, &MeticaFullscreenController::OnClickedEvent));
    e.Hidden.Remove(AdListener(this, &MeticaFullscreenController::OnDismissedEvent));
    e.ShowFailure.Remove(FailedListener(this, &MeticaFullscreenController::OnFailedToPlayEvent));
    // Done for both kinds without a test; an interstitial controller has not added this listener.
    e.RewardEarned.Remove(AdListener(this, &MeticaFullscreenController::OnReceivedRewardEvent));
}

// False means that no load was started, because one is still running or there is no SDK. True
// means only that the load was handed over; its result comes through the load events.
template <class Kind> bool MeticaFullscreenController<Kind>::RequestInternal() {
    MeticaSdk* sdk = MeticaSdkNow();
    if (this->HasActiveRequest() || !sdk) return false;
    sdk->Load(Kind::TYPE, _loadedAdUnitId);
    return true;
}

// Asks for the last loaded unit first, then for the others, skipping the one already asked. While
// the list holds just the loaded unit, the second step has nothing to ask.
template <class Kind> bool MeticaFullscreenController<Kind>::IsReadyInternal() const {
    MeticaSdk* sdk = MeticaSdkNow();
    if (!sdk) return false;
    if (sdk->IsReady(Kind::TYPE, _loadedAdUnitId)) return true;
    return std::any_of(_adUnitIds.begin(), _adUnitIds.end(),
                       [&](const std::string& unit) { return unit != _loadedAdUnitId && sdk->IsReady(Kind::TYPE, unit); });
}

// Shows the unit of the last accepted load event, or the first listed unit if there was none.
// Without an SDK nothing happens and no event follows.
template <class Kind> void MeticaFullscreenController<Kind>::ShowInternal() {
    if (MeticaSdk* sdk = MeticaSdkNow()) sdk->Show(Kind::TYPE, _loadedAdUnitId);
}

// The event lists are shared by all listeners of an ad type, so an event can name a unit this
// controller does not hold. It is reported with the event's wording and must then be dropped by
// the handler.
template <class Kind> bool MeticaFullscreenController<Kind>::Own(const std::string& adUnit, const char* event) const {
    if (Contains(_adUnitIds, adUnit)) return true;
    IgnoreForeignUnit(Kind::TAG, "Metica controller", event, adUnit);
    return false;
}

template <class Kind> void MeticaFullscreenController<Kind>::OnLoadedEvent(const MeticaAd* ad) {
    const MeticaAd& a = OrNone(ad);
    if (!Own(a.AdUnitId, "a load")) return;
    // From here on, loading, the readiness check and showing use this unit. It is set before the
    // booking so that code reached from there already sees it.
    _loadedAdUnitId = a.AdUnitId;
    Kind::BookLoaded(*this, a.AdUnitId, a.NetworkName, RaisedRevenue(ad), a.LatencyMillis, a.CreativeId, FLOW_SUPPORTED, METICA_MESSAGE);
}
// The loaded unit is kept, so the next request goes to the same unit again.
template <class Kind> void MeticaFullscreenController<Kind>::OnFailedToLoadEvent(const MeticaError& error) {
    if (!Own(error.AdUnitId, "a failed load")) return;
    Kind::BookFailedToLoad(*this, FLOW_SUPPORTED, error.AdUnitId + " " + error.Message);
}
template <class Kind> void MeticaFullscreenController<Kind>::OnShownEvent(const MeticaAd* ad) {
    const MeticaAd& a = OrNone(ad);
    if (!Own(a.AdUnitId, "a show")) return;
    Kind::BookShown(*this, a.AdUnitId, a.NetworkName, FLOW_SUPPORTED, METICA_MESSAGE);
}
template <class Kind> void MeticaFullscreenController<Kind>::OnImpressionTrackedEvent(const MeticaAd* ad) {
    // Unlike the load, show and click handlers, this one lets a null ad through: the impression is
    // booked with revenue 0. Only an ad that names a foreign unit is dropped.
    if (ad && !Own(ad->AdUnitId, "an impression")) return;
    // The price of one impression is booked per thousand: 0.012 becomes 12, and -0.5 is raised to
    // 0 first.
    Kind::BookImpression(*this, static_cast<float>(RaisedRevenue(ad) * 1000));
}
template <class Kind> void MeticaFullscreenController<Kind>::OnClickedEvent(const MeticaAd* ad) {
    const MeticaAd& a = OrNone(ad);
    if (!Own(a.AdUnitId, "a click")) return;
    // A click carries the unraised revenue, so a negative price stays negative here, unlike in the
    // load and impression bookings.
    Kind::BookClicked(*this, a.NetworkName, a.PlacementTag, a.CreativeId, RevenueOf(ad));
}
template <class Kind> void MeticaFullscreenController<Kind>::OnDismissedEvent(const MeticaAd* ad) {
    const MeticaAd& a = OrNone(ad);
    if (!Own(a.AdUnitId, "a close")) return;
    Kind::BookDismissed(*this, a.NetworkName);
}
template <class Kind> void MeticaFullscreenController<Kind>::OnFailedToPlayEvent(const MeticaAd* ad, const MeticaError& error) {
    // The unit comes from the error because the ad may be null; the ad adds only the network name
    // to the message.
    if (!Own(error.AdUnitId, "a failed show")) return;
    Kind::BookFailedToPlay(*this, error.AdUnitId, FLOW_SUPPORTED, Joined({error.AdUnitId, OrNone(ad).NetworkName, error.Message}));
}
template <class Kind> void MeticaFullscreenController<Kind>::OnReceivedRewardEvent(const MeticaAd* ad) {
    if (!Own(OrNone(ad).AdUnitId, "a reward")) return;
    Kind::BookReward(*this);
}

// The template's members are defined in this source file, so each kind used elsewhere must be
// instantiated here. A new kind needs its own line, and every member, the reward handler included,
// must compile for it.
template class MeticaFullscreenController<MeticaInterstitialKind>;
template class MeticaFullscreenController<MeticaRewardedKind>;

// --- banner

MeticaBannerController::MeticaBannerController(std::shared_ptr<BaseAmazonInterpreter> amazon) : _amazonInstance(std::move(amazon)) {
    RefreshAdUnitIds();
    _loadedAdUnitId = _adUnitIds.front();
    Log::Info("ADS", "MeticaBannerController created");
}

MeticaBannerController::~MeticaBannerController() { UnsetEventsInternal(); }

void MeticaBannerController::RefreshAdUnitIds() {
    // One of two configured units is chosen by the multiple-mediation switch at the time of this
    // call; a later change of the switch has no effect until the next refresh.
    _adUnitIds = {Setting(Ads::BannerMultipleMediation ? &OstrelData::GetBannerAdUnitMulti : &OstrelData::GetBannerAdUnit)};
    _amazonAdUnitId = _adUnitIds.back();
    StartPreBid(PreBidUnits("MeticaBNR"), _amazonInstance, PreBidSlot::Banner, _amazonAdUnitId, MaxSdk::Tablet(),
                [](const std::string& unit, const std::string& key, const std::any& value) {
                    if (MeticaSdk* sdk = MeticaSdkNow()) sdk->SetLocalExtraParameter(AdType::Banner, unit, key, value);
                });
}

// Picks the unit by the number of failed loads. Only the refresh rate uses it; the other banner
// commands go to the loaded unit.
std::string MeticaBannerController::ActiveAdUnitId() const { return ActiveUnit(_adUnitIds, FailedLoadCount()); }

void MeticaBannerController::SetInitializationEventInternal(std::function<void()> onInitialized) {
    MeticaAdManager::AddSDKInitalizedListener(Listener<>(WhileAlive(_alive, std::move(onInitialized))));
}

// Banners need one group only: they have no show, close or reward listeners, and a load counts as
// the banner being shown.
void MeticaBannerController::SetEventsInternal() {
    auto& e = MeticaSdk::Events().Banner;
    e.LoadSuccess.Add(AdListener(this, &MeticaBannerController::OnBannerLoadedEvent, "OnBannerLoadedEvent"));
    e.RevenuePaid.Add(AdListener(this, &MeticaBannerController::OnBannerImpressionTrackedEvent, "OnBannerImpressionTrackedEvent"));
    e.LoadFailure.Add(ErrorListener(this, &MeticaBannerController::OnBannerFailedEvent, "OnBannerFailedEvent"));
    e.Click.Add(AdListener(this, &MeticaBannerController::OnBannerClickedEvent, "OnBannerClickedEvent"));
}
void MeticaBannerController::UnsetEventsInternal() {
    auto& e = MeticaSdk::Events().Banner;
    e.LoadSuccess.Remove(AdListener(this, &MeticaBannerController::OnBannerLoadedEvent));
    e.RevenuePaid.Remove(AdListener(this, &MeticaBannerController::OnBannerImpressionTrackedEvent));
    e.LoadFailure.Remove(ErrorListener(this, &MeticaBannerController::OnBannerFailedEvent));
    e.Click.Remove(AdListener(this, &MeticaBannerController::OnBannerClickedEvent));
}

// Create, load, show, hide and destroy all address the same loaded unit, so they act on one banner
// as long as no load event names another unit.
void MeticaBannerController::CreateInternal() {
    if (MeticaSdk* sdk = MeticaSdkNow()) sdk->CreateBannerBottomCenter(_loadedAdUnitId);
}
// The flag is ignored: every load is sent to the SDK the same way.
void MeticaBannerController::LoadInternal(bool) {
    if (MeticaSdk* sdk = MeticaSdkNow()) sdk->LoadBanner(_loadedAdUnitId);
}
void MeticaBannerController::ShowInternal() {
    if (MeticaSdk* sdk = MeticaSdkNow()) sdk->ShowBanner(_loadedAdUnitId);
}
void MeticaBannerController::HideInternal() {
    if (MeticaSdk* sdk = MeticaSdkNow()) sdk->HideBanner(_loadedAdUnitId);
}
void MeticaBannerController::DestroyInternal() {
    if (MeticaSdk* sdk = MeticaSdkNow()) sdk->DestroyBanner(_loadedAdUnitId);
}
void MeticaBannerController::SetRefreshRateInternal(int refreshRate) {
    // The rate travels as text under the banner's extra parameters, so 30 is sent as "30".
    if (MeticaSdk* sdk = MeticaSdkNow()) sdk->SetBannerExtraParameter(ActiveAdUnitId(), "ad_refresh_seconds", std::to_string(refreshRate));
}

bool MeticaBannerController::Own(const std::string& adUnit, const char* event) const {
    if (Contains(_adUnitIds, adUnit)) return true;
    IgnoreForeignUnit("BNR", "Metica banner controller", event, adUnit);
    return false;
}

void MeticaBannerController::OnBannerLoadedEvent(const MeticaAd* ad) {
    const MeticaAd& a = OrNone(ad);
    if (!Own(a.AdUnitId, "a load")) return;
    _loadedAdUnitId = a.AdUnitId;
    // The load event is booked as a shown banner, with the revenue in whole dollars and not per
    // thousand.
    OnBannerShown(a.AdUnitId, a.NetworkName, RaisedRevenue(ad), a.CreativeId, FLOW_SUPPORTED, METICA_MESSAGE);
}
void MeticaBannerController::OnBannerImpressionTrackedEvent(const MeticaAd* ad) {
    // As with fullscreen ads, a null ad still counts as an impression, with revenue 0 and the
    // empty ad's latency.
    if (ad && !Own(ad->AdUnitId, "an impression")) return;
    OnBannerImpressionTracked(static_cast<float>(RaisedRevenue(ad) * 1000), OrNone(ad).LatencyMillis);
}
void MeticaBannerController::OnBannerFailedEvent(const MeticaError& error) {
    if (!Own(error.AdUnitId, "a failed load")) return;
    OnBannerFailedToLoad(FLOW_SUPPORTED, error.AdUnitId + " " + error.Message);
}
void MeticaBannerController::OnBannerClickedEvent(const MeticaAd* ad) {
    const MeticaAd& a = OrNone(ad);
    if (!Own(a.AdUnitId, "a click")) return;
    OnBannerClicked(a.NetworkName, a.PlacementTag, a.CreativeId, RevenueOf(ad));
}

namespace {
// The constant exists for its initializer, which registers the network during static
// initialization. Only the factory is stored then; a manager is built when the factory is called.
const bool registeredMetica = [] {
    Ads::RegisterAdManager("Metica", [] { return std::make_unique<MeticaAdManager>(); });
    return true;
}();
}  // namespace

}  // namespace Quenor::Ostrel::Monetization::Internal::Metica
