/*
 * Turns connection, rotation, activation and game requests into banner requests to the adapter.
 * Each source owns one bit in _blockerStatus, and Change lets a create or destroy step follow only
 * when that bit really flips. Initialize seeds the bits, then OnInitialized builds the flow
 * controller and ends in Activate, which leads to the first create. From there the adapter's
 * reports drive the cycle: OnBannerShown or OnBannerFailedToLoad ends a request, and Load times
 * the next one through ExecuteLoad. BannerPlaceholder is shared state through which the game's
 * requests reach whichever controller is activated next.
 */
#include "framework/ads/BaseBannerController.h"

#include "framework/ads/AdControllerSupport.h"
#include "framework/ads/BannerConfig.h"
#include "framework/ads/FlowController.h"
#include "framework/analytics/Analytics.h"
#include "framework/analytics/EventParam.h"
#include "framework/analytics/RevenueTracker.h"
#include "framework/core/AnalyticsReport.h"
#include "framework/core/ConnectionListener.h"
#include "framework/core/Log.h"
#include "framework/core/NativeData.h"
#include "framework/core/OrientationManager.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/RoutineRunner.h"
#include "framework/core/SuperUser.h"

namespace Quenor::Ostrel::Monetization::Internal {

namespace {
constexpr const char* TAG = "BNR";
const char* TrueFalse(bool value) { return value ? "True" : "False"; }
}  // namespace

BaseBannerController::BaseBannerController() = default;

// The load timer and the three listeners point back to this object, so each is withdrawn here; one
// left behind would call into a destroyed controller. The Listener values are rebuilt from the
// same object and method as in the Add calls, so both sides must change together.
BaseBannerController::~BaseBannerController() {
    if (_loadRoutine) RoutineRunner::Stop(_loadRoutine);
    ConnectionListener::RemovePersistentListener(Listener<bool>(this, &BaseBannerController::OnConnectionStatusChanged));
    OrientationManager::RemovePersistentListener(
        OrientationManager::OrientationListener(this, &BaseBannerController::OnScreenOrientationChanged));
    RemoteConfigManager::RemoveFetchListener(Listener<bool>(this, &BaseBannerController::SetRefreshRate));
}

// Names come out in table order: 9 gives "Network, ManualDestroy". A bit without a row in the
// table is left out of the text, so a new flag needs a row here.
std::string BaseBannerController::BlockerNames(int flags) {
    static const std::pair<int, const char*> names[] = {{BannerBlocker::Network, "Network"},
                                                        {BannerBlocker::Orientation, "Orientation"},
                                                        {BannerBlocker::Deactivate, "Deactivate"},
                                                        {BannerBlocker::ManualDestroy, "ManualDestroy"},
                                                        {BannerBlocker::ManualHide, "ManualHide"},
                                                        {BannerBlocker::FullscreenAd, "FullscreenAd"}};
    std::string text;
    for (const auto& [flag, name] : names) {
        if (!(flags & flag)) continue;
        if (!text.empty()) text += ", ";
        text += name;
    }
    return text.empty() ? "None" : text;
}

BannerSize BaseBannerController::GetSize() { return NativeData::IsTablet() ? BannerSize{728, 90} : BannerSize{320, 55}; }

// Seeds the Network and Orientation bits before asking whether the network is ready, so Activate
// already knows if a create is allowed. Starting offline takes _blockerStatus from 20 to 21 and
// runs ExecuteDestroy, so an adapter's DestroyInternal can be called before any CreateInternal.
void BaseBannerController::Initialize() {
    if (_initialized) return;
    _initialized = true;
    ConnectionListener::AddPersistentListener(Listener<bool>(this, &BaseBannerController::OnConnectionStatusChanged));
    OrientationManager::AddPersistentListener(OrientationManager::OrientationListener(this, &BaseBannerController::OnScreenOrientationChanged));
    OnConnectionStatusChanged(ConnectionListener::Reachable());
    OnScreenOrientationChanged(OrientationManager::CurrentOrientation(), OrientationManager::ScreenSize());
    _isRequesting = false;
    // If the network is still starting, the adapter is handed the callback, and this method
    // activates nothing until it runs.
    if (InitializedInternal())
        OnInitialized();
    else
        SetInitializationEventInternal([this] { OnInitialized(); });
}

// Activate comes last because it can start a request at once, and Request reads the ceiling from
// _flowController for its analytics event.
void BaseBannerController::OnInitialized() {
    SetRefreshRate();
    RemoteConfigManager::AddFetchListener(Listener<bool>(this, &BaseBannerController::SetRefreshRate));
    _flowController = std::make_unique<FlowController>(AdType::Banner, [this](double ceiling) { SetCeilingInternal(ceiling); });
    Activate();
}

// A failed fetch keeps the rate already in use. The stored value is also the delay that
// OnBannerShown passes to Load.
void BaseBannerController::SetRefreshRate(bool success) {
    if (!success) return;
    _refreshRate = BannerConfig::BannerTimer();
    if (_refreshRate > 0) SetRefreshRateInternal(_refreshRate);
}

// Pass a single bit: Has is true when any bit of a mask is set, so a half-set mask would count as
// already set. Clearing Deactivate in status 20 leaves 16 and returns true; the same call again
// returns false, and the caller then does nothing.
bool BaseBannerController::Change(int flag, bool set) {
    if (Has(flag) == set) return false;
    _blockerStatus = set ? (_blockerStatus | flag) : (_blockerStatus & ~flag);
    return true;
}

// The bit means offline, hence the inverted argument. On reconnect the create still fails if
// another Destroy bit remains.
void BaseBannerController::OnConnectionStatusChanged(bool connected) {
    if (!Change(BannerBlocker::Network, !connected)) return;
    connected ? ExecuteCreate() : ExecuteDestroy();
}

// Whatever is not Portrait counts as rotated, so a turn from one landscape side to the other flips
// no bit and leaves the banner alone.
void BaseBannerController::OnScreenOrientationChanged(Engine::ScreenOrientation orientation, Engine::Vector2) {
    if (!BannerConfig::DestroyOnRotate()) return;
    const bool rotated = orientation != Engine::ScreenOrientation::Portrait;
    if (!Change(BannerBlocker::Orientation, rotated)) return;
    rotated ? ExecuteDestroy() : ExecuteCreate();
}

// The request is written to BannerPlaceholder even when this controller's own bit does not change,
// because Activate reads it from there. Destroy, Show and Hide do the same.
void BaseBannerController::Create() {
    BannerPlaceholder::ManualDestroy = false;
    if (Change(BannerBlocker::ManualDestroy, false)) ExecuteCreate();
}

void BaseBannerController::Destroy() {
    BannerPlaceholder::ManualDestroy = true;
    if (Change(BannerBlocker::ManualDestroy, true)) ExecuteDestroy();
}

void BaseBannerController::Show() {
    BannerPlaceholder::ManualHide = false;
    if (Change(BannerBlocker::ManualHide, false)) ExecuteShow();
}

void BaseBannerController::Hide() {
    BannerPlaceholder::ManualHide = true;
    if (Change(BannerBlocker::ManualHide, true)) ExecuteHide();
}

// Events are hooked up first, so the adapter can hear the outcome of a create started below. The
// Deactivate bit is cleared last: while it is set, the steps for the restored bits cannot request
// anything, and the one create at the end sees the final flags.
void BaseBannerController::Activate() {
    if (_isActivated) return;
    _isActivated = true;
    SetEventsInternal();
    // The game's last requests, made while another component served.
    if (Change(BannerBlocker::ManualDestroy, BannerPlaceholder::ManualDestroy))
        BannerPlaceholder::ManualDestroy ? ExecuteDestroy() : ExecuteCreate();
    if (Change(BannerBlocker::ManualHide, BannerPlaceholder::ManualHide)) BannerPlaceholder::ManualHide ? ExecuteHide() : ExecuteShow();
    if (Change(BannerBlocker::Deactivate, false)) ExecuteCreate();
}

// Both game requests are saved for the next controller to be activated. Events are unset only
// after the destroy step, so the adapter is still listening while DestroyInternal runs.
void BaseBannerController::Deactivate() {
    if (!_isActivated) return;
    _isActivated = false;
    BannerPlaceholder::ManualHide = Has(BannerBlocker::ManualHide);
    BannerPlaceholder::ManualDestroy = Has(BannerBlocker::ManualDestroy);
    if (Change(BannerBlocker::Deactivate, true)) ExecuteDestroy();
    UnsetEventsInternal();
}

// The four Execute steps call this before their own checks, so the strip follows the flags even
// when the step itself is refused. A hidden banner keeps the area active but gives it a size of 0
// by 0.
void BaseBannerController::SetBannerArea() {
    if (Has(BannerBlocker::Orientation | BannerBlocker::Deactivate | BannerBlocker::ManualDestroy)) {
        _bottomArea.Deactivate();
        return;
    }
    // While only offline the strip stays reserved.
    const BannerSize size = GetSize();
    _bottomArea.Activate(size);
    if (Has(BannerBlocker::ManualHide))
        _bottomArea.SetBannerArea(false, {0, 0});
    else
        _bottomArea.SetBannerArea(true, size);
}

// Both flags are set before the adapter is called; set afterwards, they would overwrite a report
// that arrives inside the call. While _isRequesting is true, ExecuteLoad refuses to start another
// load.
void BaseBannerController::Request(bool create, bool forceLoad) {
    _isRequesting = true;
    _isLoaded = false;
    create ? CreateInternal() : LoadInternal(forceLoad);
    Analytics::LogAdRequestEvent(AdType::Banner, _flowController ? _flowController->GetCeilingReferenceECPM() : 0);
}

// One remaining Destroy bit is enough to refuse: Create while offline takes 9 to 1 and only logs,
// and the reconnect then calls this again. ManualHide is not checked, so a hidden banner is still
// requested and can be filled before Show.
void BaseBannerController::ExecuteCreate() {
    SetBannerArea();
    if (Has(BannerBlocker::Destroy)) {
        Log::InfoSilent(TAG, "Couldn't invoke create. Reason: " + BlockerNames(_blockerStatus));
        return;
    }
    Request(true, false);
    Log::InfoSilent(TAG, "Invoked create");
}

void BaseBannerController::ExecuteDestroy() {
    SetBannerArea();
    if (!Has(BannerBlocker::Destroy)) {
        Log::InfoSilent(TAG, "Couldn't invoke destroy. Reason: " + BlockerNames(_blockerStatus));
        return;
    }
    _isOnScreen = false;
    // A timer left running could fire after a later create and load out of turn.
    if (_loadRoutine) RoutineRunner::Stop(_loadRoutine);
    _loadRoutine = {};
    DestroyInternal();
    Log::InfoSilent(TAG, "Invoked destroy banner");
}

void BaseBannerController::ExecuteShow() {
    SetBannerArea();
    if (Has(BannerBlocker::ManualHide)) {
        Log::InfoSilent(TAG, "Couldn't invoke show. Reason: " + BlockerNames(_blockerStatus));
        return;
    }
    // Load parked this refresh while the banner was hidden. It starts now, with the whole saved
    // delay counted from this moment.
    if (_preloadHide) {
        _preloadHide = false;
        Load(_preloadHideTimer, false);
    }
    // Without an ad there is nothing to show yet; OnBannerShown calls this step again once one
    // arrives.
    if (!_isLoaded) {
        Log::InfoSilent(TAG, "Couldn't invoke show. Reason: loaded(false)");
        return;
    }
    _isOnScreen = true;
    ShowInternal();
    Log::InfoSilent(TAG, "Invoked show");
}

void BaseBannerController::ExecuteHide() {
    SetBannerArea();
    if (!Has(BannerBlocker::ManualHide)) {
        Log::InfoSilent(TAG, "Couldn't invoke hide. Reason: " + BlockerNames(_blockerStatus));
        return;
    }
    HideInternal();
    Log::InfoSilent(TAG, "Invoked hide");
}

// A refresh due while the banner is hidden is parked for ExecuteShow, but a retry after a failure
// comes with forced set and is timed even then. The earlier timer is stopped before its handle is
// replaced.
void BaseBannerController::Load(float timer, bool forced) {
    if (AutoRefresh()) return;
    if (Has(BannerBlocker::Hide) && !forced) {
        _preloadHide = true;
        _preloadHideTimer = timer;
        return;
    }
    Log::InfoSilent(TAG, "Invoking load in " + InvariantText(timer) + " seconds");
    if (_loadRoutine) RoutineRunner::Stop(_loadRoutine);
    _loadRoutine = RoutineRunner::InvokeAfterSecondsRealtime([this] { ExecuteLoad(false); }, timer);
}

// Flags may have changed while the timer ran, so they are checked again. A refused load is not
// timed anew here: a running request ends in a report that calls Load, and a destroyed banner
// starts over with ExecuteCreate.
void BaseBannerController::ExecuteLoad(bool forceLoad) {
    _loadRoutine = {};
    const bool destroyed = Has(BannerBlocker::Destroy);
    if (_isRequesting || destroyed) {
        Log::InfoSilent(TAG, std::string("Couldn't invoke load. Reason: requesting(") + TrueFalse(_isRequesting) + ") destroyed(" +
                                 TrueFalse(destroyed) + ")");
        return;
    }
    Request(false, forceLoad);
    Log::InfoSilent(TAG, "Invoked load");
}

float BaseBannerController::GetRetryIntervalInternal() const { return RetryInterval(requestCount); }

// Revenue is per impression and eCPM per thousand, so 0.002 becomes 2. Under a Destroy bit the
// answer is 0, though _loadedAdRevenue keeps its value.
double BaseBannerController::LoadedAdEcpm() const { return Has(BannerBlocker::Destroy) ? 0 : _loadedAdRevenue * 1000; }

// _isLoaded must be set before ExecuteShow, which refuses without it. If the game has hidden the
// banner, that step stops early and the Load at the end parks the refresh.
void BaseBannerController::OnBannerShown(const std::string& adID, const std::string& networkName, double revenue,
                                         const std::string& creativeId, bool flowSupported, const std::string& message) {
    if (flowSupported && _flowController) {
        _flowController->OnAdLoaded(adID, networkName, revenue);
        _flowController->OnAdShown(adID);
    }
    _loadedAdRevenue = revenue;
    requestCount = 0;
    _isRequesting = false;
    _isLoaded = true;
    ++SuperUser::BannerStats.ImpressionCount;
    AnalyticsReport::SetCustomKey("last_loaded_banner", networkName);
    AnalyticsReport::SetCustomKey("last_loaded_banner_creative_id", creativeId);
    Log::InfoSilent(TAG, "Loaded: " + message + " | Network: " + networkName + " | Revenue: " + InvariantText(revenue));
    ExecuteShow();
    Load(static_cast<float>(_refreshRate), false);
}

void BaseBannerController::OnBannerImpressionTracked(float ecpm, std::int64_t latencyMillis) {
    Analytics::LogBannerImpressionEvent(ecpm, latencyMillis);
    RevenueTracker::AddAdRevenue(ecpm, AdType::Banner);
}

// The failure is counted before the interval is computed, so the first one in a row asks for
// RetryInterval(1) unless the adapter overrides the interval.
void BaseBannerController::OnBannerFailedToLoad(bool flowSupported, const std::string& message) {
    _isRequesting = false;
    ++requestCount;
    if (flowSupported && _flowController) _flowController->OnAdFailedToLoad();
    ++SuperUser::BannerStats.NoFillCount;
    Log::InfoSilent(TAG, "Failed to load: " + message);
    Load(GetRetryIntervalInternal(), true);
}

void BaseBannerController::OnBannerClicked(const std::string& networkName, const std::string& placementName, const std::string& creativeId,
                                           double revenue) {
    Log::InfoSilent(TAG, "Clicked on ad");
    Analytics::LogBannerClickEvent(networkName, placementName, creativeId, revenue);
    // The reload goes straight to ExecuteLoad, past the AutoRefresh and hidden checks in Load, so
    // a click can also reload a network that refreshes by itself.
    if (!BannerConfig::BannerRefreshOnClick()) return;
    ExecuteLoad(true);
    Log::Info(TAG, "Refreshed on click");
}

// The remaining reports are only logged and change no state.
void BaseBannerController::OnBannerExpanded() { Log::InfoSilent(TAG, "Expanded"); }
void BaseBannerController::OnBannerCollapsed() { Log::InfoSilent(TAG, "Collapsed"); }
void BaseBannerController::OnBannerExpired() { Log::InfoSilent(TAG, "Expired"); }
void BaseBannerController::OnBannerClosed() { Log::InfoSilent(TAG, "Closed"); }
void BaseBannerController::OnBannerLeavingApplication() { Log::InfoSilent(TAG, "Left application"); }

}  // namespace Quenor::Ostrel::Monetization::Internal
