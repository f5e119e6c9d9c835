/*
 * Runs the load cycle shared by full-screen ad controllers, while the hooks ending in Internal do
 * the network-specific work. Initialize leads to OnInitialized, which creates the flow controller
 * and activates; activation hooks up events and sends the first request. Results come back through
 * ReportLoaded and ReportFailedToLoad, which feed the flow controller, and a failure schedules the
 * next request. A returning connection also triggers one.
 */
#include "framework/ads/FullscreenAdController.h"

#include "framework/ads/AdControllerSupport.h"
#include "framework/analytics/Analytics.h"
#include "framework/analytics/EventParam.h"
#include "framework/core/AnalyticsReport.h"
#include "framework/core/ConnectionListener.h"
#include "framework/core/Log.h"
#include "framework/core/RoutineRunner.h"

namespace Quenor::Ostrel::Monetization::Internal {

FullscreenAdController::FullscreenAdController(AdType type, const char* tag, const char* eventWord, const char* keyWord)
    : _type(type), _tag(tag), _eventWord(eventWord), _keyWord(keyWord) {}

FullscreenAdController::~FullscreenAdController() {
    // The pending retry captures this object, so it must not fire after destruction.
    if (_retry) RoutineRunner::Stop(_retry);
    ConnectionListener::RemovePersistentListener(Listener<bool>(this, &FullscreenAdController::Toggle));
}

void FullscreenAdController::Initialize() {
    if (_initialized) return;
    _initialized = true;
    if (InitializedInternal())
        OnInitialized();
    else
        SetInitializationEventInternal([this] { OnInitialized(); });
}

void FullscreenAdController::OnInitialized() {
    // The flow controller can call the setter from its own constructor, before _flowController is
    // assigned. SetCeilingInternal therefore must not use that member. The ceiling is in place
    // before Activate sends the first request.
    _flowController = std::make_unique<FlowController>(_type, [this](double ceiling) { SetCeilingInternal(ceiling); });
    Activate();
}

void FullscreenAdController::Activate() {
    if (_isActivated) return;
    _isActivated = true;
    OnActivated();
    ConnectionListener::AddPersistentListener(Listener<bool>(this, &FullscreenAdController::Toggle));
    // A controller with two units may still wait on one of them: its request events stay as they are.
    if (!HasActiveRequest()) SetRequestEventsInternal();
    SetEventsInternal();
    // When offline, the first request waits for Toggle, registered above.
    if (ConnectionListener::Reachable()) Request();
}

void FullscreenAdController::Deactivate() {
    if (!_isActivated) return;
    _isActivated = false;
    OnDeactivated();
    ConnectionListener::RemovePersistentListener(Listener<bool>(this, &FullscreenAdController::Toggle));
    // A request still under way keeps its events, so that its result can arrive; ReportLoaded or
    // ReportFailedToLoad then removes them.
    if (!HasActiveRequest()) UnsetRequestEventsInternal();
    UnsetEventsInternal();
}

void FullscreenAdController::Toggle(bool connected) {
    if (connected) Request();
}

void FullscreenAdController::Request() {
    // False means that no request was started, so nothing is marked or logged.
    if (!RequestInternal()) return;
    _isRequesting = true;
    Analytics::LogAdRequestEvent(_type, _flowController ? _flowController->GetCeilingReferenceECPM() : 0);
    Log::InfoSilent(_tag, "Request is invoked");
}

// Converts revenue per impression to eCPM: 0.012 gives 12. Without a ready ad the last revenue is
// stale and 0 is returned.
double FullscreenAdController::LoadedAdEcpm() const { return IsReadyInternal() ? _lastLoadedAdRevenue * 1000 : 0; }
float FullscreenAdController::GetRetryIntervalInternal() const { return RetryInterval(requestCount); }

void FullscreenAdController::ReportLoaded(const std::string& adID, const std::string& networkName, double revenue, std::int64_t latencyMillis,
                                          const std::string& creativeId, bool flowSupported, const std::string& message) {
    _isRequesting = false;
    _lastLoadedAdRevenue = revenue;
    // Ends the run of failures, so the next retry interval is counted from the start again.
    requestCount = 0;
    ++_fillCount;
    if (flowSupported && _flowController) _flowController->OnAdLoaded(adID, networkName, revenue);
    if (!_isActivated && !HasActiveRequest()) UnsetRequestEventsInternal();
    Analytics::LogAdLoadedEvent(_type, networkName, revenue, static_cast<double>(latencyMillis));
    AnalyticsReport::SetCustomKey("last_ostrel_event", std::string(_eventWord) + "_loaded");
    AnalyticsReport::SetCustomKey(std::string("last_loaded_") + _keyWord, networkName);
    AnalyticsReport::SetCustomKey(std::string("last_loaded_") + _keyWord + "_creative_id", creativeId);
    Log::InfoSilent(_tag, "Loaded: " + message + " | Network: " + networkName + " | Revenue: " + InvariantText(revenue));
}

void FullscreenAdController::ReportFailedToLoad(bool flowSupported, const std::string& message) {
    _isRequesting = false;
    // Raised before the interval is computed below, so the first failure asks for the interval of
    // count 1.
    ++requestCount;
    if (flowSupported && _flowController) _flowController->OnAdFailedToLoad();
    if (_isActivated) {
        // Replaces a retry still pending, so that failures do not pile up several timers.
        if (_retry) RoutineRunner::Stop(_retry);
        _retry = RoutineRunner::InvokeAfterSecondsRealtime([this] { Request(); }, GetRetryIntervalInternal());
    } else if (!HasActiveRequest()) {
        UnsetRequestEventsInternal();
    }
    Log::InfoSilent(_tag, "Failed to load: " + message);
}

// Drops the failed ad from the flow, asks for a new one and shows another if one is ready. True
// means that a replay was started.
bool FullscreenAdController::ReplayAfterFailedToPlay(const std::string& adID, bool flowSupported) {
    if (flowSupported && _flowController) _flowController->OnAdShown(adID);
    Request();
    // Allows one replay in a row: if that one fails too, the flag is cleared and false is
    // returned, which stops an endless chain of failing ads.
    if (!_retriedAfterFailedToPlay && IsReadyInternal()) {
        _retriedAfterFailedToPlay = true;
        ShowInternal();
        return true;
    }
    _retriedAfterFailedToPlay = false;
    return false;
}

}  // namespace Quenor::Ostrel::Monetization::Internal
