/*
 * Carries a rewarded show from the request to its one callback. Show refuses at once or stores the
 * callback, clears both outcome flags and hands over to ShowInternal; from then on the adapter's
 * reports drive the state. Whichever of reward and close arrives second settles the show through
 * GiveReward, while a close without a reward starts a timer that ends in Aborted. ScreenName and
 * Reason are static, so later analytics events carry the values of the last show that began, not
 * those of a refused one.
 */
#include "framework/ads/BaseRewardedController.h"

#include "framework/ads/AdControllerSupport.h"
#include "framework/analytics/Analytics.h"
#include "framework/analytics/EventParam.h"
#include "framework/analytics/RevenueTracker.h"
#include "framework/core/AnalyticsReport.h"
#include "framework/core/AppPauseTracker.h"
#include "framework/core/ConnectionListener.h"
#include "framework/core/Log.h"
#include "framework/core/RoutineRunner.h"
#include "framework/core/SuperUser.h"
#include "framework/monetization/AdCallbacks.h"

namespace Quenor::Ostrel::Monetization::Internal {

namespace {
constexpr const char* TAG = "RWD";
}

BaseRewardedController::BaseRewardedController() : FullscreenAdController(AdType::Rewarded, TAG, "rwd", "rewarded") {}

// The pending abort routine captures this, so it must be stopped before the object goes.
BaseRewardedController::~BaseRewardedController() { StopAbortWait(); }

bool BaseRewardedController::IsReady() const { return _isActivated && ConnectionListener::Reachable() && IsReadyInternal(); }
float BaseRewardedController::TimeSinceLastImpression() const { return AdClockNow() - _lastImpressionTime; }

void BaseRewardedController::Show(const ScreenInternal& screen, const std::string& reason, std::function<void(RewardedAttemptResult)> callback) {
    Log::Info(TAG, "Invoked show at screen: " + screen.ToString());
    // Logs with this call's own screen and reason, leaving the static pair and any stored callback
    // untouched. It moves the callback out of the parameter, so each path through Show may call it
    // only once.
    auto refuse = [&](RewardedAttemptResult result) {
        Analytics::LogRewardedAdAttemptEvent(AdType::Rewarded, screen.ToString(), reason, result);
        RunCallbackOnce(std::move(callback), result);
    };
    if (!_isActivated) {
        Log::InfoSilent(TAG, "Component is not ready");
        refuse(RewardedAttemptResult::NotReady);
        return;
    }
    if (!ConnectionListener::Reachable()) {
        // Readiness is asked of the adapter directly, because IsReady() is false whenever the
        // connection is down. The two results tell a cached ad that could not be shown from having
        // no ad at all.
        refuse(IsReadyInternal() ? RewardedAttemptResult::NoConnectionWithFill : RewardedAttemptResult::NoConnection);
        Log::InfoSilent(TAG, "No internet connection");
        return;
    }
    StopAbortWait();   // the earlier show then gets no Aborted
    if (IsReadyInternal()) {
        // A reward reported after an earlier ad's grace would otherwise pay this ad unwatched.
        _receivedReward = false;
        // A close followed by a new show within the grace second leaves this flag true; uncleared,
        // the new ad's reward would be paid while that ad is still open.
        _completedClosing = false;
        _currentCallback = std::move(callback);
        ScreenName = screen.ToString();
        Reason = reason;
        Analytics::LogRewardedAdAttemptEvent(AdType::Rewarded, ScreenName, Reason, RewardedAttemptResult::Success);
        Ads::LastShownFullscreenAdType = AdType::Rewarded;
        // Pause, impression time, names and callback are all in place before ShowInternal, so a
        // report made from inside that call finds them set.
        OnRewardedVideoWillPlay("no info");
        ShowInternal();
        Log::InfoSilent(TAG, "Trying to show");
        return;
    }
    Log::InfoSilent(TAG, "Ad is not ready. Trying to send request");
    refuse(_fillCount > 0 ? RewardedAttemptResult::NoFill : RewardedAttemptResult::NoFillFirstRequest);
    // The refused show is not queued: its callback has already run, and the ad requested here
    // serves a later call of Show.
    Request();
}

void BaseRewardedController::OnRewardedVideoWillPlay(const std::string& message) {
    _lastImpressionTime = AdClockNow();
    AppPauseTracker::NotifyPause(PauseReason::RewardedVideo);
    AnalyticsReport::SetCustomKey("last_ostrel_event", "rwd_start");
    Log::InfoSilent(TAG, "Will be shown: " + message);
}

std::function<void(RewardedAttemptResult)> BaseRewardedController::CurrentCallback() { return TakeCallback(_currentCallback); }

// Clearing the handle makes a second call harmless, so callers need not know whether a wait is
// running.
void BaseRewardedController::StopAbortWait() {
    if (_abortRoutine) RoutineRunner::Stop(_abortRoutine);
    _abortRoutine = {};
}

// Before the close, the reward is only remembered. With the close at 0 s, a reward at 0.4 s pays
// at once; one at 1.5 s finds _completedClosing already cleared by the abort, and only sets a flag
// that the next started show clears.
void BaseRewardedController::OnRewardedVideoReceivedReward() {
    _receivedReward = true;
    Log::InfoSilent(TAG, "Earned reward");
    if (_completedClosing) GiveReward();
}

void BaseRewardedController::OnRewardedVideoClosed(const std::string& message) {
    _completedClosing = true;
    // The pause reason is lifted before the outcome is settled, so the game's callback runs after
    // the resume.
    AppPauseTracker::NotifyResume(PauseReason::RewardedVideo);
    AnalyticsReport::SetCustomKey("last_ostrel_event", "rwd_end");
    AdCallbacks::RewardedAdDismissed();
    Log::InfoSilent(TAG, "Closed: " + message);
    if (_receivedReward)
        GiveReward();
    else
        _abortRoutine = RoutineRunner::InvokeAfterSecondsRealtime([this] { OnRewardedVideoAborted(); }, ABORT_GRACE_SECONDS);
    // The next ad is requested whatever the outcome, even while the abort wait is still running.
    Request();
}

void BaseRewardedController::GiveReward() {
    // Stopped first, so that Aborted cannot follow Success for the same show.
    StopAbortWait();
    RunCallbackOnce(CurrentCallback(), RewardedAttemptResult::Success);
    _completedClosing = false;
    _receivedReward = false;
    Log::InfoSilent(TAG, "Received reward");
}

void BaseRewardedController::OnRewardedVideoAborted() {
    // The routine is already running, so its handle is dropped rather than stopped.
    _abortRoutine = {};
    // Show already logged Success when the ad began, so an aborted show logs two attempt events.
    // GiveReward logs none.
    Analytics::LogRewardedAdAttemptEvent(AdType::Rewarded, ScreenName, Reason, RewardedAttemptResult::Aborted);
    RunCallbackOnce(CurrentCallback(), RewardedAttemptResult::Aborted);
    _completedClosing = false;
    _receivedReward = false;
    Log::InfoSilent(TAG, "Aborted");
}

void BaseRewardedController::OnRewardedVideoLoaded(const std::string& adID, const std::string& networkName, double revenue,
                                                   std::int64_t latencyMillis, const std::string& creativeId, bool flowSupported,
                                                   const std::string& message) {
    ReportLoaded(adID, networkName, revenue, latencyMillis, creativeId, flowSupported, message);
    AdCallbacks::RewardedAdLoaded(static_cast<float>(revenue));
}

void BaseRewardedController::OnRewardedVideoFailedToLoad(bool flowSupported, const std::string& message) {
    ReportFailedToLoad(flowSupported, message);
}

void BaseRewardedController::OnRewardedVideoFailedToPlay(const std::string& adID, bool flowSupported, const std::string& message) {
    // When the replay takes over, the outcome is still open: callback and pause reason stay as
    // they are, and no failure is logged.
    if (ReplayAfterFailedToPlay(adID, flowSupported)) return;
    Analytics::LogRewardedAdAttemptEvent(AdType::Rewarded, ScreenName, Reason, RewardedAttemptResult::FailedToPlay);
    AppPauseTracker::NotifyResume(PauseReason::RewardedVideo);
    RunCallbackOnce(CurrentCallback(), RewardedAttemptResult::FailedToPlay);
    Log::InfoSilent(TAG, "Failed to play: " + message);
}

void BaseRewardedController::OnRewardedVideoShown(const std::string& adID, const std::string&, bool flowSupported, const std::string& message) {
    // The flow controller hears only of ads that came through it, and it may be absent.
    if (flowSupported && _flowController) _flowController->OnAdShown(adID);
    ++SuperUser::RewardedStats.ImpressionCount;
    Log::InfoSilent(TAG, "Shown: " + message);
}

void BaseRewardedController::OnRewardedVideoImpressionTracked(float ecpm) {
    Analytics::LogFullscreenAdImpressionEvent(AdType::Rewarded, ecpm, ScreenName, Reason);
    RevenueTracker::AddAdRevenue(ecpm, AdType::Rewarded);
}

void BaseRewardedController::OnRewardedVideoClicked(const std::string& networkName, const std::string& placementName,
                                                    const std::string& creativeId, double revenue) {
    Log::InfoSilent(TAG, "Clicked on ad");
    Analytics::LogFullscreenAdClickEvent(AdType::Rewarded, networkName, placementName, creativeId, revenue);
}

void BaseRewardedController::OnRewardedVideoLeavingApplication() { Log::InfoSilent(TAG, "Left application during ad"); }
void BaseRewardedController::OnRewardedVideoExpired() { Log::InfoSilent(TAG, "Cached ad expired"); }

}  // namespace Quenor::Ostrel::Monetization::Internal
