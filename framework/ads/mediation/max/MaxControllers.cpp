/*
 * Drives MAX ads through one template for interstitial and rewarded, which a Kind policy adapts to
 * the format, and a separate banner controller. Each constructor reads its ad unit and starts an
 * Amazon pre-bid for it. SDK events then arrive through process-wide events, are filtered by ad
 * unit and are handed to the base class's booking methods. Loads, floors and ceilings go to the
 * active unit, while showing goes to the unit that loaded last. The listeners are bound to the
 * controller, so the destructors have to remove them.
 */
#include "framework/ads/mediation/max/MaxControllers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GlobalRandom.h"
#include "framework/ads/BannerConfig.h"
#include "framework/ads/FullscreenAdConfig.h"
#include "framework/ads/mediation/max/MaxAdManager.h"
#include "framework/ads/mediation/max/MaxEventSupport.h"
#include "framework/core/Log.h"
#include "framework/core/NativeData.h"

namespace Quenor::Ostrel::Monetization::Internal {

using namespace MaxEvents;

// The space is added only once there is text, so an empty first part leaves no leading blank: an
// empty string and "No fill" give "No fill".
std::string Joined(std::initializer_list<std::string> parts) {
    std::string text;
    for (const auto& part : parts) {
        if (!text.empty()) text += ' ';
        text += part;
    }
    return text;
}

bool MaxInterstitialKind::TryGetRegistryRevenue(const std::string& unit, double& revenue) {
    return MaxRevenueRegistry::TryGetInterstitialRevenue(unit, revenue);
}
bool MaxRewardedKind::TryGetRegistryRevenue(const std::string& unit, double& revenue) {
    return MaxRevenueRegistry::TryGetRewardedRevenue(unit, revenue);
}

namespace {

constexpr const char* MAX_MESSAGE = "Max mediation";

}  // namespace

// --- interstitial and rewarded

template <class Kind>
MaxFullscreenController<Kind>::MaxFullscreenController(std::shared_ptr<BaseMaxInterpreter> interpreter,
                                                       std::shared_ptr<BaseAmazonInterpreter> amazon)
    : _instance(std::move(interpreter)), _amazonInstance(std::move(amazon)) {
    // Has to run first, because the default for the loaded unit comes from the list it fills.
    // Until a load arrives, readiness checks and shows use that first unit.
    RefreshAdUnitIds();
    _loadedAdUnitId = _adUnitIds.empty() ? std::string() : _adUnitIds.front();
}

template <class Kind> MaxFullscreenController<Kind>::~MaxFullscreenController() {
    // The listeners point at this object, so an SDK event arriving after destruction would call
    // into freed memory if they stayed subscribed.
    UnsetRequestEventsInternal();
    UnsetEventsInternal();
}

template <class Kind> void MaxFullscreenController<Kind>::RefreshAdUnitIds() {
    // The list gets exactly one entry here, which makes front() on the next line valid.
    _adUnitIds = {Kind::Unit()};
    _amazonAdUnitId = _adUnitIds.front();
    // The callback captures its own shared pointer and not this, so a pre-bid that answers after
    // the controller is gone still finds a live interpreter.
    auto interpreter = _instance;
    StartPreBid(PreBidUnits(std::string("Max") + Kind::TAG), _amazonInstance, Kind::SLOT, _amazonAdUnitId, false,
                [interpreter](const std::string& unit, const std::string& key, const std::any& value) {
                    Kind::SetLocalExtra(*interpreter, unit, key, value);
                });
}

// requestCount feeds both the choice of unit and the retry interval below, which keeps the wait in
// step with the rotation through the units.
template <class Kind> std::string MaxFullscreenController<Kind>::ActiveAdUnitId() const { return ActiveUnit(_adUnitIds, this->requestCount); }

template <class Kind> float MaxFullscreenController<Kind>::GetRetryIntervalInternal() const {
    return RotationRetryInterval(this->requestCount, _adUnitIds.size());
}

template <class Kind> void MaxFullscreenController<Kind>::SetInitializationEventInternal(std::function<void()> onInitialized) {
    OnSdkInitialized(_alive, std::move(onInitialized));
}

template <class Kind> void MaxFullscreenController<Kind>::SetRequestEventsInternal() { Subscriber::RequestEvents<Kind>(this, true); }
template <class Kind> void MaxFullscreenController<Kind>::UnsetRequestEventsInternal() { Subscriber::RequestEvents<Kind>(this, false); }
template <class Kind> void MaxFullscreenController<Kind>::SetEventsInternal() { Subscriber::ShowEvents<Kind>(this, true); }
template <class Kind> void MaxFullscreenController<Kind>::UnsetEventsInternal() { Subscriber::ShowEvents<Kind>(this, false); }

template <class Kind> bool MaxFullscreenController<Kind>::RequestInternal() {
    // One request at a time: false tells the caller that no load was sent to the SDK.
    if (this->HasActiveRequest()) return false;
    Kind::Load(*_instance, ActiveAdUnitId());
    return true;
}

template <class Kind> bool MaxFullscreenController<Kind>::IsReadyInternal() const {
    // The unit that loaded last is asked first. The search then skips it, so the SDK is not asked
    // twice about the same unit, and an empty list gives false.
    if (Kind::IsReady(*_instance, _loadedAdUnitId)) return true;
    return std::any_of(_adUnitIds.begin(), _adUnitIds.end(),
                       [&](const std::string& unit) { return unit != _loadedAdUnitId && Kind::IsReady(*_instance, unit); });
}

// The app version is passed along as the placement, just as the banner does, so impressions can be
// told apart by app version.
template <class Kind> void MaxFullscreenController<Kind>::ShowInternal() { Kind::Show(*_instance, _loadedAdUnitId, Engine::Application::Version()); }

// The extra is attached to one ad unit, the one the current requestCount selects. It therefore has
// to be set before the load it is meant for and under the same count, or it lands on a different
// unit. The same holds for the floor.
template <class Kind> void MaxFullscreenController<Kind>::SetCeilingInternal(double ceiling) {
    Kind::SetExtra(*_instance, ActiveAdUnitId(), MaxAdManager::PRICE_CEILING_KEY, DecimalText(ceiling));
}
template <class Kind> void MaxFullscreenController<Kind>::SetFloorInternal(double floor) {
    Kind::SetExtra(*_instance, ActiveAdUnitId(), MaxAdManager::PRICE_FLOOR_KEY, DecimalText(floor));
}

// The SDK events are shared by the whole process, so a controller also hears about units of other
// controllers. Every handler below checks here first; without that, a foreign load would change
// _loadedAdUnitId and be booked as this controller's own.
template <class Kind> bool MaxFullscreenController<Kind>::Own(const std::string& adUnit, const char* event) const {
    if (Contains(_adUnitIds, adUnit)) return true;
    IgnoreForeignUnit(Kind::TAG, "Max controller", event, adUnit);
    return false;
}

template <class Kind> void MaxFullscreenController<Kind>::OnLoadedEvent(const std::string& adUnit, const MaxAdInfo* info) {
    if (!Own(adUnit, "a load")) return;
    // Set before booking, so that whatever reacts to the booked load already checks and shows the
    // right unit.
    _loadedAdUnitId = adUnit;
    const MaxAdInfo& i = Or(info);
    Kind::BookLoaded(*this, adUnit, i.NetworkName, Raised(info), i.LatencyMillis, i.CreativeIdentifier, FLOW_SUPPORTED, MAX_MESSAGE);
}
// The error event carries no ad info, so the text is built from the unit and the two error
// strings. _loadedAdUnitId stays as it is, and an ad loaded earlier can still be shown.
template <class Kind> void MaxFullscreenController<Kind>::OnFailedToLoadEvent(const std::string& adUnit, const MaxErrorInfo& error) {
    if (!Own(adUnit, "a failed load")) return;
    Kind::BookFailedToLoad(*this, FLOW_SUPPORTED, Joined({adUnit, error.Message, error.AdLoadFailureInfo}));
}
template <class Kind> void MaxFullscreenController<Kind>::OnShownEvent(const std::string& adUnit, const MaxAdInfo* info) {
    if (!Own(adUnit, "a show")) return;
    Kind::BookShown(*this, adUnit, Or(info).NetworkName, FLOW_SUPPORTED, MAX_MESSAGE);
}
template <class Kind> void MaxFullscreenController<Kind>::OnImpressionTrackedEvent(const std::string& adUnit, const MaxAdInfo* info) {
    if (!Own(adUnit, "an impression")) return;
    // The factor turns revenue per impression into revenue per thousand impressions: 0.012 is
    // booked as 12.
    Kind::BookImpression(*this, static_cast<float>(Raised(info) * 1000));
}
template <class Kind> void MaxFullscreenController<Kind>::OnClickedEvent(const std::string& adUnit, const MaxAdInfo* info) {
    if (!Own(adUnit, "a click")) return;
    const MaxAdInfo& i = Or(info);
    Kind::BookClicked(*this, i.NetworkName, i.NetworkPlacement, i.CreativeIdentifier, i.Revenue);
}
template <class Kind> void MaxFullscreenController<Kind>::OnDismissedEvent(const std::string& adUnit, const MaxAdInfo* info) {
    if (!Own(adUnit, "a close")) return;
    Kind::BookDismissed(*this, Or(info).NetworkName);
}
template <class Kind>
void MaxFullscreenController<Kind>::OnFailedToPlayEvent(const std::string& adUnit, const MaxErrorInfo& error, const MaxAdInfo* info) {
    if (!Own(adUnit, "a failed show")) return;
    Kind::BookFailedToPlay(*this, adUnit, FLOW_SUPPORTED, Joined({adUnit, Or(info).NetworkName, error.Message, error.AdLoadFailureInfo}));
}
// The reward object is not read. The arrival of the event alone grants the reward, so amounts set
// up on the SDK side have no effect here.
template <class Kind> void MaxFullscreenController<Kind>::OnReceivedRewardEvent(const std::string& adUnit, const MaxReward&, const MaxAdInfo*) {
    if (!Own(adUnit, "a reward")) return;
    Kind::BookReward(*this);
}

// The template's bodies exist only in this source file, so other files link against these two
// instantiations. A further Kind needs its own line here, or its users fail to link.
template class MaxFullscreenController<MaxInterstitialKind>;
template class MaxFullscreenController<MaxRewardedKind>;

// The base step comes first. Unless a load has already arrived, _loadedAdUnitId is still the
// constructor's first unit, so the extra names the interstitial's own unit.
void MaxInterstitialController::OnInitialized() {
    MaxFullscreenController::OnInitialized();
    if (FullscreenAdConfig::InterstitialConfig::DisableB2B()) _instance->SetExtraParameter("disable_b2b_ad_unit_ids", _loadedAdUnitId);
}

// --- banner

MaxBannerController::MaxBannerController(std::shared_ptr<BaseMaxInterpreter> interpreter, std::shared_ptr<BaseAmazonInterpreter> amazon)
    : _instance(std::move(interpreter)), _amazonInstance(std::move(amazon)) {
    RefreshAdUnitIds();
    _loadedAdUnitId = _adUnitIds.empty() ? std::string() : _adUnitIds.front();
}

MaxBannerController::~MaxBannerController() { UnsetEventsInternal(); }

void MaxBannerController::RefreshAdUnitIds() {
    // A single entry again, chosen by whether several mediations serve banners, so back() is the
    // same unit that front() would give.
    _adUnitIds = {Setting(Ads::BannerMultipleMediation ? &OstrelData::GetBannerAdUnitMulti : &OstrelData::GetBannerAdUnit)};
    _amazonAdUnitId = _adUnitIds.back();
    auto interpreter = _instance;
    // The tablet flag is the same test by which CreateInternal chooses 728x90 over 320x50. As
    // above, the callback holds the interpreter and not the controller.
    StartPreBid(PreBidUnits("MaxBannerController"), _amazonInstance, PreBidSlot::Banner, _amazonAdUnitId, MaxSdk::Tablet(),
                [interpreter](const std::string& unit, const std::string& key, const std::any& value) {
                    interpreter->SetBannerLocalExtraParameter(unit, key, value);
                });
}

// The banner uses its failed-load count where the full-screen controllers use requestCount, again
// for both the unit and the retry interval.
std::string MaxBannerController::ActiveAdUnitId() const { return ActiveUnit(_adUnitIds, FailedLoadCount()); }
float MaxBannerController::GetRetryIntervalInternal() const { return RotationRetryInterval(FailedLoadCount(), _adUnitIds.size()); }

void MaxBannerController::SetInitializationEventInternal(std::function<void()> onInitialized) {
    OnSdkInitialized(_alive, std::move(onInitialized));
}

void MaxBannerController::SetEventsInternal() {
    auto& e = MaxSdk::Events();
    e.BannerLoaded.Add(AdListener(this, &MaxBannerController::OnBannerLoadedEvent, "OnBannerLoadedEvent"));
    // The impression handler hangs on the load event too, so each banner load is also booked as an
    // impression. BannerRevenuePaid is left to MaxAdManager, which reports the paid revenue.
    e.BannerLoaded.Add(AdListener(this, &MaxBannerController::OnBannerImpressionTrackedEvent, "OnBannerImpressionTrackedEvent"));
    e.BannerLoadFailed.Add(ErrorListener(this, &MaxBannerController::OnBannerFailedEvent, "OnBannerFailedEvent"));
    e.BannerClicked.Add(AdListener(this, &MaxBannerController::OnBannerClickedEvent, "OnBannerClickedEvent"));
    e.BannerCollapsed.Add(AdListener(this, &MaxBannerController::OnBannerCollapsedEvent, "OnBannerCollapsedEvent"));
    e.BannerExpanded.Add(AdListener(this, &MaxBannerController::OnBannerExpandedEvent, "OnBannerExpandedEvent"));
}
// Has to mirror SetEventsInternal line by line: a listener added there but not removed here would
// outlive the controller. Listeners are rebuilt from the object and the method, without the name.
void MaxBannerController::UnsetEventsInternal() {
    auto& e = MaxSdk::Events();
    e.BannerLoaded.Remove(AdListener(this, &MaxBannerController::OnBannerLoadedEvent));
    e.BannerLoaded.Remove(AdListener(this, &MaxBannerController::OnBannerImpressionTrackedEvent));
    e.BannerLoadFailed.Remove(ErrorListener(this, &MaxBannerController::OnBannerFailedEvent));
    e.BannerClicked.Remove(AdListener(this, &MaxBannerController::OnBannerClickedEvent));
    e.BannerCollapsed.Remove(AdListener(this, &MaxBannerController::OnBannerCollapsedEvent));
    e.BannerExpanded.Remove(AdListener(this, &MaxBannerController::OnBannerExpandedEvent));
}

namespace {
// Halfway goes to the even neighbour.
float RoundEven(double value) { return static_cast<float>(std::nearbyint(value)); }
// Both bounds are meant to be reachable. Range stops short of its upper end, hence the + 1: a
// range of 10 draws from -10 to 10. A ShiftDraw that is set replaces the random draw and gets the
// bounds unchanged.
int Draw(int lo, int hi) { return MaxBannerController::ShiftDraw ? MaxBannerController::ShiftDraw(lo, hi) : Engine::Random::Range(lo, hi + 1); }
}  // namespace

void MaxBannerController::CreateInternal() {
    const std::string placement = Engine::Application::Version();
    const bool adaptive = BannerConfig::AdaptiveBanner();
    const std::string unit = ActiveAdUnitId();
    // A shifted banner needs explicit coordinates, so size and position are worked out by hand
    // here. With the shift off or its range 0, the SDK places the banner at the bottom centre
    // itself.
    if (BannerConfig::BannerShift() && BannerConfig::BannerShiftRange() != 0) {
        // The safe area is in pixels and the SDK's coordinates are not, so lengths are divided by
        // the density. Example for a phone without adaptive banners: a safe area of 1080x2190 at
        // density 3 is 360x730, the banner is 320x50, and y is 730 - 50 = 680.
        const double d = MaxSdk::Density();
        const Engine::Rect safe = NativeData::SafeArea();
        const double width = safe.width / d;
        const bool tablet = MaxSdk::Tablet();
        const double bw = adaptive ? width : (tablet ? 728 : 320);
        const double bh = adaptive ? MaxSdk::AdaptiveHeight(static_cast<float>(width)) : (tablet ? 90 : 50);
        // A negative setting is accepted, and abs keeps the lower bound of the draw below the
        // upper one.
        const int range = std::abs(BannerConfig::BannerShiftRange());
        const int shift = Draw(-range, range);
        // Set before the banner is created, so that it has the width x is computed for.
        _instance->SetBannerWidth(unit, static_cast<int>(RoundEven(bw)));
        const double y = safe.height / d - bh;
        // The shift is drawn in pixels and the second term centres the banner. With width 360, a
        // 320 wide banner and a shift of 30 at density 3, x is 10 + 20 = 30. An adaptive banner
        // fills the width, so its centring term is 0 and x is the shift alone.
        const double x = RoundEven(shift / d) + (width - bw) / 2;
        _instance->CreateBanner(unit, static_cast<float>(x), static_cast<float>(y), placement);
    } else {
        _instance->CreateBanner(unit, BaseMaxInterpreter::Position::BottomCenter, placement);
    }
    for (const std::string& u : _adUnitIds) _instance->SetBannerExtraParameter(u, "adaptive_banner", adaptive ? "true" : "false");
    if (!adaptive) Log::Info("BNR", "Adaptive banner disabled");
}

void MaxBannerController::LoadInternal(bool forceLoad) {
    if (!forceLoad) {
        _instance->LoadBanner(ActiveAdUnitId());
        return;
    }
    // A forced load runs with the SDK's automatic behaviour switched off, and the earlier state is
    // put back afterwards. If manual flow was already on, both SetManualFlow calls return at once
    // and it stays on.
    const bool previous = _manualFlow;
    SetManualFlow(true);
    _instance->LoadBanner(ActiveAdUnitId());
    SetManualFlow(previous);
}

void MaxBannerController::SetManualFlow(bool enabled) {
    // No change means no SDK calls, so LoadInternal can switch without looking at the state first.
    if (_manualFlow == enabled) return;
    _manualFlow = enabled;
    const std::string unit = ActiveAdUnitId();
    const char* value = enabled ? "true" : "false";
    _instance->SetBannerExtraParameter(unit, "disable_auto_retries", value);
    _instance->SetBannerExtraParameter(unit, "disable_precache", value);
    // The sense is inverted: manual flow sends "true" to both disable extras but false to auto
    // refresh.
    _instance->SetBannerAutoRefresh(unit, !enabled);
}

// Destroy, show and hide address the unit that loaded last, not the active one, which may have
// moved on after failed loads.
void MaxBannerController::DestroyInternal() { _instance->DestroyBanner(_loadedAdUnitId); }
void MaxBannerController::ShowInternal() { _instance->ShowBanner(_loadedAdUnitId); }
void MaxBannerController::HideInternal() { _instance->HideBanner(_loadedAdUnitId); }
// Like the floor and the refresh rate below, this reaches only the unit that is active now, so the
// value does not follow the rotation to another unit.
void MaxBannerController::SetCeilingInternal(double ceiling) {
    _instance->SetBannerExtraParameter(ActiveAdUnitId(), MaxAdManager::PRICE_CEILING_KEY, DecimalText(ceiling));
}
void MaxBannerController::SetFloorInternal(double floor) {
    _instance->SetBannerExtraParameter(ActiveAdUnitId(), MaxAdManager::PRICE_FLOOR_KEY, DecimalText(floor));
}
void MaxBannerController::SetRefreshRateInternal(int refreshRate) {
    _instance->SetBannerExtraParameter(ActiveAdUnitId(), "ad_refresh_seconds", std::to_string(refreshRate));
}

// The same filter as for the full-screen ads, needed because banner events also reach every
// subscribed controller.
bool MaxBannerController::Own(const std::string& adUnit, const char* event) const {
    if (Contains(_adUnitIds, adUnit)) return true;
    IgnoreForeignUnit("BNR", "Max banner controller", event, adUnit);
    return false;
}

void MaxBannerController::OnBannerLoadedEvent(const std::string& adUnit, const MaxAdInfo* info) {
    if (!Own(adUnit, "a load")) return;
    _loadedAdUnitId = adUnit;
    const MaxAdInfo& i = Or(info);
    // A load is booked as a show, because the banner has no separate shown event among its
    // subscriptions.
    OnBannerShown(adUnit, i.NetworkName, Raised(info), i.CreativeIdentifier, FLOW_SUPPORTED, MAX_MESSAGE);
}
void MaxBannerController::OnBannerImpressionTrackedEvent(const std::string& adUnit, const MaxAdInfo* info) {
    if (!Own(adUnit, "an impression")) return;
    // Scaled as for the full-screen ads: 0.0004 per impression is booked as 0.4 per thousand.
    OnBannerImpressionTracked(static_cast<float>(Raised(info) * 1000), Or(info).LatencyMillis);
}
// The unit is left out of the text here, unlike in the full-screen handler, and _loadedAdUnitId is
// kept, so show and hide still reach the banner that loaded before.
void MaxBannerController::OnBannerFailedEvent(const std::string& adUnit, const MaxErrorInfo& error) {
    if (!Own(adUnit, "a failed load")) return;
    OnBannerFailedToLoad(FLOW_SUPPORTED, Joined({error.Message, error.AdLoadFailureInfo}));
}
void MaxBannerController::OnBannerClickedEvent(const std::string& adUnit, const MaxAdInfo* info) {
    if (!Own(adUnit, "a click")) return;
    const MaxAdInfo& i = Or(info);
    OnBannerClicked(i.NetworkName, i.NetworkPlacement, i.CreativeIdentifier, i.Revenue);
}
// Collapse and expansion carry no revenue or network data into the booking; only the unit is
// checked.
void MaxBannerController::OnBannerCollapsedEvent(const std::string& adUnit, const MaxAdInfo*) {
    if (Own(adUnit, "a collapse")) OnBannerCollapsed();
}
void MaxBannerController::OnBannerExpandedEvent(const std::string& adUnit, const MaxAdInfo*) {
    if (Own(adUnit, "an expansion")) OnBannerExpanded();
}

}  // namespace Quenor::Ostrel::Monetization::Internal
