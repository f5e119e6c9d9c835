/*
 * Decides whether an interstitial may appear now, plays it and passes the result to the caller's
 * callback. Show asks CanShow; on Success it keeps the callback, ScreenName and Reason for the
 * later On* reports, and with another result it answers at once. OnInterstitialDismissed or
 * OnInterstitialFailedToPlay then closes the play by ending the pause and taking the stored
 * callback. A second path starts when the app resumes: OnPauseStateChanged leads to
 * ShowBackgroundInterstitial, which adds its own checks and ends in the same Show. Both paths
 * share the last impression's time and level, which ResetCooldown moves forward.
 */
#include "framework/ads/BaseInterstitialController.h"

#include "framework/ads/AdControllerSupport.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "framework/ads/FullscreenAdConfig.h"
#include "framework/ads/IPreBGInterScreen.h"
#include "framework/ads/PenaltyManager.h"
#include "framework/analytics/Analytics.h"
#include "framework/analytics/EventParam.h"
#include "framework/analytics/RevenueTracker.h"
#include "framework/core/AnalyticsReport.h"
#include "framework/core/AppPauseTracker.h"
#include "framework/core/ConnectionListener.h"
#include "framework/core/DeveloperData.h"
#include "framework/core/Log.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/RoutineRunner.h"
#include "framework/core/SuperUser.h"
#include "framework/core/UIElements.h"
#include "framework/monetization/AdCallbacks.h"
#include "framework/user/SessionTracker.h"
#include "framework/user/UserData.h"

namespace Quenor::Ostrel::Monetization::Internal {

namespace {
constexpr const char* TAG = "INT";
}

BaseInterstitialController::BaseInterstitialController() : FullscreenAdController(AdType::Inter, TAG, "inter", "inter") {}

// These undo the registrations made in OnActivated, ParseRemoteValues, Initialize and
// OnInitialized. Each holds a pointer to this object, so a listener added elsewhere needs its
// removal here too.
BaseInterstitialController::~BaseInterstitialController() {
    AppPauseTracker::RemovePersistentPauseStateChangedListener(Listener<bool>(this, &BaseInterstitialController::OnPauseStateChanged));
    AdCallbacks::RemovePersistentRewardedAdDismissedListener(Listener<>(this, &BaseInterstitialController::ResetCooldown));
    RemoteConfigManager::RemoveFetchListener(Listener<bool>(this, &BaseInterstitialController::ParseRemoteValues));
    SessionTracker::RemoveSessionStartListener(Listener<>(this, &BaseInterstitialController::ResetSessionInterCount));
}

// Remote values are parsed before the base class starts up, so whatever it sets off already finds
// them. Once _initialized is set, another call adds no second fetch listener.
void BaseInterstitialController::Initialize() {
    if (!_initialized) {
        ParseRemoteValues();
        RemoteConfigManager::AddFetchListener(Listener<bool>(this, &BaseInterstitialController::ParseRemoteValues));
    }
    FullscreenAdController::Initialize();
}

// The listener is removed first and added back only if the setting asks for it. Repeated fetches
// therefore do not pile up registrations, and switching the setting off takes effect with the next
// successful fetch.
void BaseInterstitialController::ParseRemoteValues(bool success) {
    if (!success) return;
    FullscreenAdConfig::Refresh();
    const Listener<> reset(this, &BaseInterstitialController::ResetCooldown);
    AdCallbacks::RemovePersistentRewardedAdDismissedListener(reset);
    if (FullscreenAdConfig::InterstitialConfig::ResetCooldownAfterRewarded()) AdCallbacks::AddPersistentRewardedAdDismissedListener(reset);
}

// Both marks move together, because CanShow measures seconds from one and levels from the other.
// As a listener it lets a closed rewarded ad delay the next interstitial too.
void BaseInterstitialController::ResetCooldown() {
    _lastImpressionTime = AdClockNow();
    _lastImpressionLevel = UserData::GetProgress();
}

void BaseInterstitialController::OnInitialized() {
    _sessionInterCount = 0;
    SessionTracker::AddSessionStartListener(Listener<>(this, &BaseInterstitialController::ResetSessionInterCount));
    FullscreenAdController::OnInitialized();
}

// Paired with OnDeactivated, so an inactive controller does not answer an app resume with a
// background ad.
void BaseInterstitialController::OnActivated() {
    AppPauseTracker::AddPersistentPauseStateChangedListener(Listener<bool>(this, &BaseInterstitialController::OnPauseStateChanged));
}
void BaseInterstitialController::OnDeactivated() {
    AppPauseTracker::RemovePersistentPauseStateChangedListener(Listener<bool>(this, &BaseInterstitialController::OnPauseStateChanged));
}

// Covers activation, connection and fill only. The cooldown, level and session rules live in
// CanShow, so true here does not mean that Show will succeed.
bool BaseInterstitialController::IsReady() const { return _isActivated && ConnectionListener::Reachable() && IsReadyInternal(); }
float BaseInterstitialController::TimeSinceLastImpression() const { return AdClockNow() - _lastImpressionTime; }

// The first failing rule decides the result, so the order settles what Show logs, counts and does:
// a player below the level with no ad loaded gets LowLevel, and no new ad is requested. A negative
// MinimumLevel, MaxAdsPerSession or Cooldown in the modifier falls back to the config, while 0 is
// a real override; a Cooldown of 0 removes the wait.
AdAttemptResult BaseInterstitialController::CanShow(const AdConditionModifier* modifier) {
    const AdConditionModifier& m = modifier ? *modifier : AdConditionModifier::Default();
    if (!m.IgnoreNoAds && UserData::HasNoAds()) return AdAttemptResult::NoAds;
    if (!_isActivated) return AdAttemptResult::NotReady;
    const int progress = UserData::GetProgress();
    const int minLevel = m.MinimumLevel >= 0 ? m.MinimumLevel : FullscreenAdConfig::InterstitialConfig::MinLevel();
    if (progress < minLevel) return AdAttemptResult::LowLevel;
    const int cap = m.MaxAdsPerSession >= 0 ? m.MaxAdsPerSession : FullscreenAdConfig::InterstitialConfig::MaxInterPerSession();
    // A cap below 1 means no limit. With a cap of 3, the attempt after three shown ads is refused.
    if (cap >= 1 && _sessionInterCount >= cap) return AdAttemptResult::SessionLimit;
    const int cooldown = m.Cooldown >= 0 ? m.Cooldown : FullscreenAdConfig::InterstitialCooldown(progress);
    // Reaching the cooldown exactly is enough: with 30, an attempt after 29.9 seconds is refused
    // and one after 30 passes.
    if (AdClockNow() - _lastImpressionTime < static_cast<float>(cooldown)) return AdAttemptResult::Cooldown;
    // Progress has to move as well: with the last impression at 10 and an interval of 2, progress
    // 11 is refused and 12 passes. The modifier cannot override this rule.
    if (progress - _lastImpressionLevel < FullscreenAdConfig::InterstitialConfig::LevelInterval()) return AdAttemptResult::LevelCooldown;
    const bool online = ConnectionListener::Reachable();
    // The connection is judged before the fill, so being offline is not reported as a missing ad.
    // The offline result still tells whether an ad was ready.
    if (!online || !IsReadyInternal()) {
        if (!online) return IsReadyInternal() ? AdAttemptResult::NoConnectionWithFill : AdAttemptResult::NoConnection;
        return _fillCount > 0 ? AdAttemptResult::NoFill : AdAttemptResult::NoFillFirstRequest;
    }
    // The comparison works as a test for a positive minimum, so 0 switches the rule off. A last
    // loaded revenue of 0.004 counts as 4 and fails a minimum of 5.
    if (m.MinimumEcpm > std::numeric_limits<double>::denorm_min() && _lastLoadedAdRevenue * 1000 < m.MinimumEcpm)
        return AdAttemptResult::LowEcpm;
    return AdAttemptResult::Success;
}

// Logs one attempt per call, whatever the result. The callback runs before this method returns
// only when the ad is refused by CanShow; otherwise it waits for the adapter's report.
void BaseInterstitialController::Show(const ScreenInternal& screen, const std::string& reason, std::function<void(AdAttemptResult)> callback,
                                      const AdConditionModifier* modifier) {
    Log::Info(TAG, "Invoked show at screen: " + screen.ToString() + " with reason: " + reason);
    const AdAttemptResult result = CanShow(modifier);
    Analytics::LogInterAdAttemptEvent(AdType::Inter, screen.ToString(), reason, result);
    if (result == AdAttemptResult::Success) {
        // The callback and the names are stored before ShowInternal, so a report made from inside
        // that call already finds them.
        _currentCallback = std::move(callback);
        ScreenName = screen.ToString();
        Reason = reason;
        Ads::LastShownFullscreenAdType = AdType::Inter;
        // The cooldown counts from the start of the ad, not from its end. A modifier can leave the
        // marks alone, so that this ad does not delay the next one.
        if (!modifier || modifier->ResetCooldown) ResetCooldown();
        OnInterstitialWillPlay("no info");
        ShowInternal();
        PenaltyManager::RegisterInterstitialWatched();
        Log::InfoSilent(TAG, "Trying to show");
        return;
    }
    auto& stats = SuperUser::InterStats;
    switch (result) {
        // A missing fill also asks for a new ad, so that a later attempt can succeed. The offline
        // cases below make no request and are registered as missed instead.
        case AdAttemptResult::NoFill:
        case AdAttemptResult::NoFillFirstRequest:
            Log::InfoSilent(TAG, "Ad is not ready");
            ++stats.NoFillCount;
            PenaltyManager::RegisterInterstitialWatched();
            Request();
            break;
        case AdAttemptResult::NoConnectionWithFill:
        case AdAttemptResult::NoConnection:
            Log::InfoSilent(TAG, result == AdAttemptResult::NoConnection ? "No internet connection" : "Ad is ready but no internet connection");
            ++stats.NoConnectionCount;
            PenaltyManager::RegisterInterstitialMissed();
            break;
        case AdAttemptResult::NotReady: Log::InfoSilent(TAG, "Component is not ready"); break;
        case AdAttemptResult::SessionLimit: Log::InfoSilent(TAG, "Session interstitial limit reached"); break;
        case AdAttemptResult::LowEcpm:
            Log::InfoSilent(TAG, "Ecpm is lower than expected");
            ++stats.LowEcpmCount;
            break;
        case AdAttemptResult::Cooldown:
            Log::InfoSilent(TAG, "Cooldown is not passed yet");
            ++stats.CooldownCount;
            break;
        case AdAttemptResult::NoAds: Log::InfoSilent(TAG, "User has no ads"); break;
        case AdAttemptResult::LowLevel:
            Log::InfoSilent(TAG, "User level is lower than expected");
            ++stats.LowLevelCount;
            break;
        // LevelCooldown ends up here: it has no log line or counter, but the callback below still
        // receives it.
        default: break;
    }
    RunCallbackOnce(std::move(callback), result);
}

// Starts the pause that OnInterstitialDismissed or OnInterstitialFailedToPlay ends, so all three
// must use the same PauseReason.
void BaseInterstitialController::OnInterstitialWillPlay(const std::string& message) {
    AppPauseTracker::NotifyPause(PauseReason::Interstitial);
    AnalyticsReport::SetCustomKey("last_ostrel_event", "inter_start");
    Log::InfoSilent(TAG, "Will be shown: " + message);
}

std::function<void(AdAttemptResult)> BaseInterstitialController::CurrentCallback() { return TakeCallback(_currentCallback); }

void BaseInterstitialController::OnInterstitialLoaded(const std::string& adID, const std::string& networkName, double revenue,
                                                      std::int64_t latencyMillis, const std::string& creativeId, bool flowSupported,
                                                      const std::string& message) {
    ReportLoaded(adID, networkName, revenue, latencyMillis, creativeId, flowSupported, message);
    AdCallbacks::InterstitialAdLoaded(static_cast<float>(revenue));
}

void BaseInterstitialController::OnInterstitialFailedToLoad(bool flowSupported, const std::string& message) {
    ReportFailedToLoad(flowSupported, message);
}

// The session count rises here and not in Show, so an attempt that never reaches the screen does
// not use up the cap.
void BaseInterstitialController::OnInterstitialShown(const std::string& adID, bool flowSupported, const std::string& message) {
    if (flowSupported && _flowController) _flowController->OnAdShown(adID);
    ++SuperUser::InterStats.ImpressionCount;
    ++_sessionInterCount;
    Log::InfoSilent(TAG, "Shown: " + message);
}

// ScreenName and Reason come from the Show that started this ad, as the adapter reports only the
// value.
void BaseInterstitialController::OnInterstitialImpressionTracked(float ecpm) {
    Analytics::LogFullscreenAdImpressionEvent(AdType::Inter, ecpm, ScreenName, Reason);
    RevenueTracker::AddAdRevenue(ecpm, AdType::Inter);
}

void BaseInterstitialController::OnInterstitialClicked(const std::string& networkName, const std::string& placementName,
                                                       const std::string& creativeId, double revenue) {
    Log::InfoSilent(TAG, "Clicked on ad");
    Analytics::LogFullscreenAdClickEvent(AdType::Inter, networkName, placementName, creativeId, revenue);
}

void BaseInterstitialController::OnInterstitialFailedToPlay(const std::string& adID, bool flowSupported, const std::string& message) {
    // When the replay takes over, this method leaves the pause and the stored callback as they
    // are, and a later report closes the play.
    if (ReplayAfterFailedToPlay(adID, flowSupported)) return;
    // Show has already logged this attempt as Success, so a failed play adds a second event with
    // the same screen and reason.
    Analytics::LogInterAdAttemptEvent(AdType::Inter, ScreenName, Reason, AdAttemptResult::FailedToPlay);
    AppPauseTracker::NotifyResume(PauseReason::Interstitial);
    RunCallbackOnce(CurrentCallback(), AdAttemptResult::FailedToPlay);
    Log::InfoSilent(TAG, "Failed to play: " + message);
}

// The pause ends before the callback, so game code called from it runs in the resumed state. The
// next ad is requested last, after the callback and the dismissed listeners.
void BaseInterstitialController::OnInterstitialDismissed(const std::string& message) {
    AppPauseTracker::NotifyResume(PauseReason::Interstitial);
    AnalyticsReport::SetCustomKey("last_ostrel_event", "inter_end");
    RunCallbackOnce(CurrentCallback(), AdAttemptResult::Success);
    AdCallbacks::InterstitialAdDismissed();
    Log::InfoSilent(TAG, "Closed: " + message);
    Request();
}

// --- background interstitial

void BaseInterstitialController::OnPauseStateChanged(bool paused) {
    // Going to the background is ignored, since the length of the absence is known only on return.
    if (!paused && _isActivated) ShowBackgroundInterstitial();
}

// A timeout below 1 switches the rule off. With 600, an absence of 601 seconds is too long, while
// exactly 600 is still accepted.
bool BaseInterstitialController::IsBGInterTimeoutExceeded() {
    const int timeout = FullscreenAdConfig::BackgroundInterConfig::Timeout();
    return timeout >= 1 && SessionTracker::LastBackgroundLength() > static_cast<float>(timeout);
}

// Besides both switches, this checks that the settings exist and name an existing template.
// ShowBackgroundInterstitial relies on that when it reads DeveloperData::Instance() without a
// check of its own.
bool BaseInterstitialController::IsBGInterScreenEnabled() const {
    if (!_isPreBgInterScreenEnabled || !FullscreenAdConfig::BackgroundInterConfig::PreBgInterScreenEnabled()) return false;
    const auto settings = DeveloperData::Instance();
    return settings && !settings->BackgroundInterstitialScreen.empty() && Engine::Templates::Exists(settings->BackgroundInterstitialScreen);
}

// Runs its checks from the general to the particular and ends in Show, where CanShow applies the
// usual rules again. Restricted scenes and overlong absences are logged as attempts; the other
// early exits send no analytics event.
void BaseInterstitialController::ShowBackgroundInterstitial() {
    if (AppPauseTracker::TimeSinceLastInternalResume() < 3) return;   // back from an ad, a purchase, a prompt or a share
    const auto restricted = FullscreenAdConfig::BackgroundInterConfig::RestrictedScenes();
    if (restricted && restricted->count(Engine::SceneManager::ActiveScene().Name())) {
        Analytics::LogInterAdAttemptEvent(AdType::Inter, "background", Reason, AdAttemptResult::SceneRestriction);
        return;
    }
    if (IsBGInterTimeoutExceeded()) {
        Analytics::LogInterAdAttemptEvent(AdType::Inter, "background", Reason, AdAttemptResult::BGTimeout);
        return;
    }
    const int required = FullscreenAdConfig::BackgroundRequiredTime(UserData::GetProgress());
    // A required time of 0 or less would divide by nothing: no background interstitial then.
    if (required <= 0) return;
    // More than three quarters of the required time must have been spent away: with 40 required,
    // 30 seconds give exactly 0.75 and are refused, while 31 pass.
    if (SessionTracker::LastBackgroundLength() / static_cast<float>(required) <= 0.75f) return;
    // The skip is used up only by a return that passed all checks above, so a short absence does
    // not consume it.
    if (_skipBgInterForOnce) {
        _skipBgInterForOnce = false;
        Log::InfoSilent(TAG, "Background interstitial skipped for once");
        return;
    }
    AdConditionModifier modifier;
    // The required time replaces the configured cooldown. With 40 required, 31 seconds away pass
    // the check above, but Show still refuses until 40 seconds have gone by since the last
    // impression.
    modifier.Cooldown = required;
    modifier.MinimumLevel = FullscreenAdConfig::BackgroundInterConfig::MinimumLevel();
    // The modifier is captured by value because the screen may call this after the method has
    // returned; a reference to the local would dangle by then. Show reads the pointer only during
    // the call.
    const auto show = [this, modifier] { Show(ScreenInternal("Background"), "background", nullptr, &modifier); };
    if (!IsBGInterScreenEnabled()) {
        show();
        return;
    }
    const std::string& name = DeveloperData::Instance()->BackgroundInterstitialScreen;
    const Engine::GameObject* original = Engine::Templates::Get(name);
    // A template with its own canvas is created without a parent; one without is placed under the
    // shared canvas.
    const bool ownCanvas = original && original->GetComponent<Engine::Canvas>();
    Engine::GameObject* screen = Engine::Templates::Instantiate(name, ownCanvas ? nullptr : UIElements::CanvasTransform());
    auto* pre = screen ? screen->GetComponentInChildren<IPreBGInterScreen>(true) : nullptr;
    // A template that cannot be used does not cost the ad: the instance is removed, the error is
    // logged and the interstitial is shown directly.
    if (!pre) {
        if (screen) Engine::Destroy(screen);
        Log::Error(TAG, "The pre-interstitial screen template \"" + name + "\" must implement IPreBGInterScreen");
        show();
        return;
    }
    // The ad waits until the screen calls back. CanShow runs only then, so the ad can still be
    // refused after the screen was displayed.
    pre->Initialize([screen, show] {
        Engine::Destroy(screen);
        show();
    });
}

void BaseInterstitialController::OnInterstitialExpired() { Log::InfoSilent(TAG, "Cached ad expired"); }

}  // namespace Quenor::Ostrel::Monetization::Internal
