/*
 * Collects notification taps from two sources, the intent listeners and a look at the last
 * answered notification on resume, and brings both to StashIntent. That fills a single pending
 * slot, marks whether the application had resumed before, and raises OnIntentStashed for a new
 * reason. A handler then empties the slot with TryConsumePending and may ask whether that tap was
 * a cold start. The resume flag and time, set by both pause listeners, decide the cold-start mark
 * and which listener calls are dropped.
 */
#include "game/notifications/NotificationTapRoutingService.h"

#include <cstdio>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "framework/analytics/Analytics.h"
#include "framework/core/AppPauseTracker.h"
#include "framework/core/PauseReason.h"
#include "framework/platform/NotificationManager.h"
#include "game/core/KelvarExtensions.h"
#include "engine/core/TypeRegistry.h"

namespace {

using Quenor::Ostrel::NotificationManager;

const char* Bool(bool value) { return value ? "True" : "False"; }

void RouteLog(const std::string& line) { Engine::Debug::Log("[NotifRoute] " + line); }

// Two decimals, so 1.5 becomes "1.50". snprintf cuts a text that would not fit the buffer instead
// of writing past it.
std::string Seconds(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

}  // namespace

// Initialize registers one listener for each entry. The resume path does not consult this list and
// stashes whatever non-empty data the notification carries, so a consumer has to check the reason
// itself.
const std::vector<std::string> NotificationTapRoutingService::ActionableReasons = {"DailyPuzzleNotification"};

void LogNotificationTap(const std::string& intent, const char* routedTo, bool coldStart) {
    Quenor::Ostrel::Analytics::LogEvent("notification_tap", {{"intent", intent},
                                                             {"routed_to", std::string(routedTo)},
                                                             {"cold_start", coldStart ? 1 : 0},
                                                             {"platform", Engine::Application::Platform()}});
}

void NotificationTapRoutingService::Initialize() {
    RouteLog("Service.Initialize start | platform=" + Engine::Application::Platform() + " | isFocused=" + Bool(Engine::Application::IsFocused()));
    _intentCallbacks.clear();
    if (auto launching = NotificationManager::GetLastRespondedNotification()) {
        // Remembering the launching id keeps the resume path from taking the same tap again. After
        // a launch by id 7, a resume that still reports 7 is ignored, while 8 is stashed.
        _lastHandledAndroidIntentId = launching->id;
        RouteLog("Service.Initialize Android cold-start intent seen | id=" + std::to_string(launching->id) + " | intentData=" + launching->intentData);
    } else {
        RouteLog("Service.Initialize Android no cold-start intent");
    }
    for (const std::string& reason : ActionableReasons) {
        RouteLog("Service.Initialize registering listener | reason=" + reason + " | pendingBefore=" + _pendingIntent.value_or("null"));
        NotificationTapRoutingService* self = this;
        // The lambda holds a raw pointer to the service, so the listener must be removed before
        // the service goes away. The reason is captured by value because the loop variable is only
        // a reference.
        Quenor::Kelvar::Callback<> callback([self, reason] { self->OnIntentTap(reason); }, "NotificationTapRoutingService.OnIntentTap");
        // The callback is kept with its reason because Dismiss needs both to remove the listener.
        _intentCallbacks.emplace_back(reason, callback);
        NotificationManager::AddIntentListener(reason, callback, false);
        RouteLog("Service.Initialize listener registered | reason=" + reason + " | pendingAfter=" + _pendingIntent.value_or("null"));
    }
    // The pause listeners follow the intent listeners, so on a first Initialize a tap reported
    // during the registration above still finds _hasResumedOnce false and counts as a cold start.
    if (_monoActionService) _monoActionService->AddApplicationPauseListener(KELVAR_BIND(this, OnEnginePause));
    Quenor::Ostrel::AppPauseTracker::AddPersistentPauseStateChangedListener(KELVAR_BIND(this, OnAndroidPauseStateChanged));
    RouteLog("Service.Initialize done | pending=" + _pendingIntent.value_or("null") + " | hasResumedOnce=" + Bool(_hasResumedOnce));
}

// Each removal has its own try block, so one that throws does not leave the remaining listeners
// registered. The pending tap and the resume state are not reset.
void NotificationTapRoutingService::Dismiss() {
    for (const auto& [reason, callback] : _intentCallbacks) {
        try {
            NotificationManager::RemoveIntentListener(reason, callback);
        } catch (const std::exception& e) {
            Engine::Debug::LogError(e.what());
        }
    }
    _intentCallbacks.clear();
    try {
        if (_monoActionService) _monoActionService->RemoveApplicationPauseListener(KELVAR_BIND(this, OnEnginePause));
    } catch (const std::exception& e) {
        Engine::Debug::LogError(e.what());
    }
    try {
        Quenor::Ostrel::AppPauseTracker::RemovePersistentPauseStateChangedListener(KELVAR_BIND(this, OnAndroidPauseStateChanged));
    } catch (const std::exception& e) {
        Engine::Debug::LogError(e.what());
    }
}

bool NotificationTapRoutingService::TryConsumePending(std::optional<std::string>& intent) {
    if (_pendingIntent) {
        intent = _pendingIntent;
        // The mark moves to the consumed tap before the slot is cleared, since
        // LastConsumedWasColdStart is asked only after this call.
        _lastConsumedWasColdStart = _stashedAtBoot;
        _pendingIntent.reset();
        _stashedAtBoot = false;
        RouteLog("TryConsumePending hit | intent=" + *intent + " | coldStart=" + Bool(_lastConsumedWasColdStart));
        return true;
    }
    intent.reset();
    _lastConsumedWasColdStart = false;
    RouteLog("TryConsumePending miss | pending=null");
    return false;
}

void NotificationTapRoutingService::OnIntentTap(const std::string& reason) {
    const double sinceResume = Engine::Time::RealtimeSinceStartup() - _lastResumeTime;
    const bool focused = Engine::Application::IsFocused();
    RouteLog("OnIntentTap | reason=" + reason + " | hasResumedOnce=" + Bool(_hasResumedOnce) + " | isFocused=" + Bool(focused) +
             " | sinceResume=" + Seconds(sinceResume) + "s");
    // All three conditions must hold for a drop. After a resume at 100.0 s, a focused call at
    // 100.4 s is kept as the tap that brought the game back, while one at 105.0 s is 5.0 s late,
    // above the 2.0 limit, and is dropped. Exactly 2.0 s still passes, and before the first resume
    // nothing is dropped.
    if (_hasResumedOnce && sinceResume > FOREGROUND_FILTER_SECONDS && focused) {
        RouteLog("OnIntentTap Android foreground filter dropped intent | reason=" + reason);
        return;
    }
    StashIntent(reason);
}

void NotificationTapRoutingService::OnAndroidPauseStateChanged(bool paused) {
    using Quenor::Ostrel::PauseReason;
    const PauseReason previous = Quenor::Ostrel::AppPauseTracker::GetPreviousPauseReason();
    RouteLog(std::string("OnAndroidPauseStateChanged | paused=") + Bool(paused) + " | prevPauseReason=" + Quenor::Ostrel::ToString(previous));
    if (paused) return;
    // The resume is recorded before the early returns below, so the time window of OnIntentTap
    // also opens when no tap is found here.
    _hasResumedOnce = true;
    _lastResumeTime = Engine::Time::RealtimeSinceStartup();
    // Only a return from a pause whose reason is Unknown is searched for a tap; after any other
    // reason the last answered notification is left alone.
    if (previous != PauseReason::Unknown) return;
    auto responded = NotificationManager::GetLastRespondedNotification();
    if (!responded) {
        RouteLog("OnAndroidPauseStateChanged no intent on resume");
        return;
    }
    if (responded->id == _lastHandledAndroidIntentId) {
        RouteLog("OnAndroidPauseStateChanged duplicate id, ignoring | id=" + std::to_string(responded->id));
        return;
    }
    // Stored before the data is examined, so a notification without data also counts as handled
    // and is not examined again on the next resume.
    _lastHandledAndroidIntentId = responded->id;
    if (responded->intentData.empty()) {
        RouteLog("OnAndroidPauseStateChanged intent has empty IntentData");
        return;
    }
    RouteLog("OnAndroidPauseStateChanged stashing | reason=" + responded->intentData);
    StashIntent(responded->intentData);
}

// A second source for the resume flag and time. It stashes nothing itself, and whichever listener
// runs last sets the time.
void NotificationTapRoutingService::OnEnginePause(bool paused) {
    RouteLog(std::string("OnApplicationPause | paused=") + Bool(paused) + " | hasResumedOnce=" + Bool(_hasResumedOnce));
    if (paused) return;
    _hasResumedOnce = true;
    _lastResumeTime = Engine::Time::RealtimeSinceStartup();
}

void NotificationTapRoutingService::StashIntent(const std::string& reason) {
    // Must be compared before the slot is overwritten. An empty slot equals no string, so a first
    // tap is never a duplicate. When both sources report the same tap while it is pending, the
    // event is raised once; a different reason replaces the pending one and raises it again.
    const bool isDuplicate = _pendingIntent == reason;
    _pendingIntent = reason;
    _stashedAtBoot = !_hasResumedOnce;
    RouteLog("StashIntent | reason=" + reason + " | stashedAtBoot=" + Bool(_stashedAtBoot) + " | isDuplicate=" + Bool(isDuplicate) +
             " | hasResumedOnce=" + Bool(_hasResumedOnce));
    if (isDuplicate) return;
    RouteLog("StashIntent firing OnIntentStashed | subscribers=" + std::to_string(OnIntentStashed.Count()));
    // The call runs on a local delegate, so a subscriber that adds or removes itself meanwhile
    // changes the member and not the object being invoked.
    Quenor::Kelvar::Delegate<> subscribers = OnIntentStashed;
    subscribers();
}

// Type descriptions of NotificationTapRoutingService.h.
LEXORA_TYPE(INotificationTapRoutingService, "INotificationTapRoutingService") { t.NoFactory(); }
LEXORA_TYPE(NotificationTapRoutingService, "NotificationTapRoutingService") {
    t.Interface<INotificationTapRoutingService>();
    LEXORA_FIELD(_monoActionService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
