/*
 * Takes a pending notification intent and turns it into an event that opens the daily puzzle or
 * its calendar. Two paths lead to TryRoutePending: the menu-start stream, which may bring a popup
 * queue, and the routing service's event, which goes through a routine one frame later and has no
 * queue. The intent is consumed before it is examined, so one that is unknown or switched off is
 * not put back. Initialize and Dismiss must be paired, as they add and remove both subscriptions.
 */
#include "game/menu/NotificationTapMenuHandler.h"

#include "architecture/ContextExtensions.h"
#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "game/core/KelvarExtensions.h"
#include "game/core/data/RCService.h"
#include "game/core/signals/GameSignals.h"
#include "game/core/signals/GameStreams.h"
#include "engine/core/TypeRegistry.h"

using Quenor::Kelvar::ContextExtensions;

namespace {

void MenuRouteLog(const std::string& line) { Engine::Debug::Log("[NotifRoute] " + line); }
const char* MenuBool(bool value) { return value ? "True" : "False"; }

}  // namespace

void NotificationTapMenuHandler::Initialize() {
    MenuRouteLog("MenuHandler.Initialize subscribing to MenuStartStream + OnIntentStashed");
    ContextExtensions::FollowStream<MenuStartStream>(this, KELVAR_BIND(this, OnMenuStart), StreamPriority);
    // Without a routing service the handler still follows the menu stream, but TryRoutePending
    // then finds nothing to do.
    if (_routingService) _routingService->OnIntentStashed += KELVAR_BIND(this, OnIntentStashedFromService);
}

void NotificationTapMenuHandler::Dismiss() {
    // Each removal has its own try block, so an exception in the first is logged and the second
    // subscription is still removed.
    try {
        ContextExtensions::UnfollowStream<MenuStartStream>(this, KELVAR_BIND(this, OnMenuStart));
    } catch (const std::exception& e) {
        Engine::Debug::LogError(e.what());
    }
    try {
        if (_routingService) _routingService->OnIntentStashed -= KELVAR_BIND(this, OnIntentStashedFromService);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(e.what());
    }
}

void NotificationTapMenuHandler::OnMenuStart(MenuStartStream& stream) {
    // A coordinator counts only when the stream says the queue is in use; otherwise null is passed
    // on and the popup opens at once.
    std::shared_ptr<MenuPopupQueueCoordinator> coordinator = stream.useQueueSystem ? stream.queueCoordinator : nullptr;
    MenuRouteLog(std::string("MenuHandler.OnMenuStart | useQueue=") + MenuBool(stream.useQueueSystem) +
                 " | coordinator=" + (coordinator ? "yes" : "null"));
    TryRoutePending(coordinator);
    // Reached whether the tap was routed, dropped or absent, so the stream is ended in each of
    // these cases.
    stream.End();
}

// Consumes nothing itself. If there is no action service to run the routine, the intent is left
// for the next menu start.
void NotificationTapMenuHandler::OnIntentStashedFromService() {
    MenuRouteLog("MenuHandler.OnIntentStashedFromService scheduling DeferredRoute");
    if (_monoActionService) _monoActionService->AddRoutine(DeferredRoute(), true);
}

// Waiting a frame moves the routing out of the service's event call. If nothing is pending any
// more by then, TryRoutePending just logs and returns.
Engine::Routine NotificationTapMenuHandler::DeferredRoute() {
    co_await Engine::NextFrame{};
    MenuRouteLog("MenuHandler.DeferredRoute running TryRoutePending(null)");
    TryRoutePending(nullptr);
}

void NotificationTapMenuHandler::TryRoutePending(const std::shared_ptr<MenuPopupQueueCoordinator>& coordinator) {
    MenuRouteLog(std::string("MenuHandler.TryRoutePending entry | viaCoordinator=") + MenuBool(coordinator != nullptr));
    std::optional<std::string> intent;
    // The order matters: the service is checked before it is called, and the call fills the
    // optional before it is tested. Past this point *intent can be read.
    if (!_routingService || !_routingService->TryConsumePending(intent) || !intent) {
        MenuRouteLog("MenuHandler.TryRoutePending exit — nothing pending");
        return;
    }
    // Read straight after consuming, because it describes the last consumed intent and another
    // consume could change it.
    const bool coldStart = _routingService->LastConsumedWasColdStart();
    MenuRouteLog("MenuHandler.TryRoutePending consumed | intent=" + *intent + " | coldStart=" + MenuBool(coldStart));
    // An exact, case-sensitive match. Other intents are logged as "Unknown" and open nothing.
    if (*intent != "DailyPuzzleNotification") {
        MenuRouteLog("MenuHandler unknown intent | intent=" + *intent);
        LogNotificationTap(*intent, "Unknown", coldStart);
        return;
    }
    auto routing = RCService::GetDailyPuzzleNotificationRoutingConfig();
    MenuRouteLog(std::string("MenuHandler routingConfig | isNull=") + MenuBool(!routing) + " | isActive=" +
                 (routing ? MenuBool(routing->isActive) : "n/a"));
    // Only a config that exists and is inactive stops the routing; a missing one counts as active.
    // This exit comes before LogNotificationTap, so a dropped tap is not reported there.
    if (routing && !routing->isActive) {
        MenuRouteLog("MenuHandler dropped — RC isActive=false");
        return;
    }
    // Without the puzzle service the state is NotPlayable, which leads to the calendar, and the
    // clock's date is then not used.
    const Engine::DateTime date = _dailyPuzzleService ? _dailyPuzzleService->GetCurrentDate() : Engine::WallClock::Now();
    const DailyPuzzlePlayState state = _dailyPuzzleService ? _dailyPuzzleService->GetPlayStateForDate(date) : DailyPuzzlePlayState::NotPlayable;
    // Two states lead straight to the puzzle: PlayableToday and TemporaryUnlocked. NotPlayable,
    // for example, gives false and so CalendarPopupId with the calendar event.
    const bool playable = state == DailyPuzzlePlayState::PlayableToday || state == DailyPuzzlePlayState::TemporaryUnlocked;
    MenuRouteLog("MenuHandler DailyPuzzle branch | playState=" + std::to_string(static_cast<int>(state)) +
                 " | canPlayDirectly=" + MenuBool(playable));
    // The action may run later, from the queue: it sends through this handler's own context.
    NotificationTapMenuHandler* self = this;
    // The shared pointer keeps the service alive until a queued action has run, and the date is
    // captured by value, so the puzzle checked now is the one selected later.
    std::shared_ptr<DailyPuzzleService> daily = _dailyPuzzleService;
    std::function<void()> openAction;
    if (playable) {
        openAction = [self, daily, date] {
            MenuRouteLog("MenuHandler openAction.Invoke -> DailyPuzzlePlayButtonClickedSignal");
            // Set before the event goes out, so that its receivers already find the right date
            // selected.
            if (daily) daily->SetSelectedPuzzleDate(date);
            ContextExtensions::SendEvent(self, std::make_shared<DailyPuzzlePlayButtonClickedSignal>());
        };
    } else {
        openAction = [self] {
            MenuRouteLog("MenuHandler openAction.Invoke -> DailyPuzzleButtonClickedSignal (fallback)");
            ContextExtensions::SendEvent(self, std::make_shared<DailyPuzzleButtonClickedSignal>());
        };
    }
    // Follows the same flag as the action, so the id in the queue names the popup that will really
    // open.
    const char* popupId = playable ? LevelPopupId : CalendarPopupId;
    if (coordinator) {
        MenuRouteLog(std::string("MenuHandler enqueuing popup | popupId=") + popupId + " | priority=" + std::to_string(PopupPriority));
        coordinator->EnqueuePopup(std::make_shared<MenuPopupCommand>(popupId, PopupPriority, openAction));
    } else {
        MenuRouteLog("MenuHandler invoking openAction directly (no coordinator)");
        // Catching here lets the tap still be logged below and, on the menu-start path, the stream
        // still be ended.
        try {
            openAction();
        } catch (const std::exception& e) {
            Engine::Debug::LogError(e.what());
        }
    }
    // For a queued popup this is logged when it is enqueued, before its action has run.
    LogNotificationTap(*intent, playable ? "DailyPuzzleLevel" : "DailyPuzzlePopup_Fallback", coldStart);
}

// Type descriptions of NotificationTapMenuHandler.h.
LEXORA_TYPE(NotificationTapMenuHandler, "NotificationTapMenuHandler") {
    LEXORA_FIELD(_routingService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_queueCoordinator).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    // The methods above cope with a null routing, puzzle or action service, so those fields may
    // stay unfilled.
    LEXORA_FIELD(_dailyPuzzleService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_monoActionService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
