/*
 * Turns a stashed notification tap into the start of today's daily puzzle. The routing service's
 * event schedules a coroutine, which waits one frame and then consumes the tap and checks it.
 * Intent, game mode, remote configuration and play state are tested in that order, and the first
 * that fails ends the route. Only a tap that passes them all selects the date, sends the play
 * signal and is reported to analytics.
 */
#include "game/notifications/NotificationTapGameplayHandler.h"

#include "architecture/ContextExtensions.h"
#include "engine/core/Debug.h"
#include "game/core/KelvarExtensions.h"
#include "game/core/data/RCService.h"
#include "game/core/signals/GameSignals.h"
#include "engine/core/TypeRegistry.h"

using Quenor::Kelvar::ContextExtensions;

namespace {

void PlayRouteLog(const std::string& line) { Engine::Debug::Log("[NotifRoute] " + line); }
const char* PlayBool(bool value) { return value ? "True" : "False"; }

}  // namespace

// Only taps stashed after this point are heard, as a tap already pending is not looked for here.
// Without a routing service the handler stays idle.
void NotificationTapGameplayHandler::Initialize() {
    PlayRouteLog("GameplayHandler.Initialize subscribing to OnIntentStashed");
    if (_routingService) _routingService->OnIntentStashed += KELVAR_BIND(this, OnIntentStashedFromService);
}

// The binding names the same object and method as in Initialize, which is how the subscription is
// found again. A failure is logged so that it does not break the teardown of others.
void NotificationTapGameplayHandler::Dismiss() {
    try {
        if (_routingService) _routingService->OnIntentStashed -= KELVAR_BIND(this, OnIntentStashedFromService);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(e.what());
    }
}

// The event is raised from inside StashIntent, so the work is put off to a routine instead of
// running within that call. Without the action service the tap simply stays pending.
void NotificationTapGameplayHandler::OnIntentStashedFromService() {
    PlayRouteLog("GameplayHandler.OnIntentStashedFromService scheduling DeferredRoute");
    if (_monoActionService) _monoActionService->AddRoutine(DeferredRoute(), true);
}

Engine::Routine NotificationTapGameplayHandler::DeferredRoute() {
    co_await Engine::NextFrame{};
    Route();
}

void NotificationTapGameplayHandler::Route() {
    // With no mode manager the mode counts as Normal, so the tap can still be routed.
    const GameMode mode = _gameModeManager ? _gameModeManager->CurrentGameMode() : GameMode::Normal;
    PlayRouteLog("GameplayHandler.DeferredRoute entry | currentGameMode=" + std::string(mode == GameMode::DailyPuzzle ? "DailyPuzzle" : "Normal"));
    std::optional<std::string> intent;
    // Consuming comes before the checks below, so a tap that one of them turns away is gone and is
    // not tried again later.
    if (!_routingService || !_routingService->TryConsumePending(intent) || !intent) {
        PlayRouteLog("GameplayHandler exit — nothing pending");
        return;
    }
    PlayRouteLog("GameplayHandler consumed | intent=" + *intent);
    if (*intent != "DailyPuzzleNotification") {
        PlayRouteLog("GameplayHandler exit — non-DailyPuzzle intent | intent=" + *intent);
        return;
    }
    if (mode == GameMode::DailyPuzzle) {
        PlayRouteLog("GameplayHandler exit — already in DailyPuzzle mode");
        return;
    }
    auto routing = RCService::GetDailyPuzzleNotificationRoutingConfig();
    PlayRouteLog(std::string("GameplayHandler routingConfig | isNull=") + PlayBool(!routing) + " | isActive=" +
                 (routing ? PlayBool(routing->isActive) : "n/a"));
    // A missing configuration does not block the route; only one that is present with isActive
    // false does.
    if (routing && !routing->isActive) {
        PlayRouteLog("GameplayHandler dropped — RC isActive=false");
        return;
    }
    // Read right after the consume, because the next TryConsumePending overwrites the flag.
    const bool coldStart = _routingService->LastConsumedWasColdStart();
    // Without the puzzle service the date falls back to the clock and the state to NotPlayable, so
    // the route ends at the playable check.
    const Engine::DateTime date = _dailyPuzzleService ? _dailyPuzzleService->GetCurrentDate() : Engine::WallClock::Now();
    const DailyPuzzlePlayState state = _dailyPuzzleService ? _dailyPuzzleService->GetPlayStateForDate(date) : DailyPuzzlePlayState::NotPlayable;
    const bool playable = state == DailyPuzzlePlayState::PlayableToday || state == DailyPuzzlePlayState::TemporaryUnlocked;
    PlayRouteLog("GameplayHandler playState=" + std::to_string(static_cast<int>(state)) + " | canPlayDirectly=" + PlayBool(playable) +
                 " | coldStart=" + PlayBool(coldStart));
    if (!playable) {
        PlayRouteLog("GameplayHandler exit — cannot play directly");
        return;
    }
    PlayRouteLog("GameplayHandler routing -> DailyPuzzlePlayButtonClickedSignal");
    // The date is selected before the signal goes out, so that its receivers find it already set.
    try {
        if (_dailyPuzzleService) _dailyPuzzleService->SetSelectedPuzzleDate(date);
        ContextExtensions::SendEvent(this, std::make_shared<DailyPuzzlePlayButtonClickedSignal>());
    } catch (const std::exception& e) {
        Engine::Debug::LogError(e.what());
    }
    LogNotificationTap(*intent, "DailyPuzzleLevel", coldStart);
}

// Type descriptions of NotificationTapGameplayHandler.h.
LEXORA_TYPE(NotificationTapGameplayHandler, "NotificationTapGameplayHandler") {
    // The handler tolerates a null in each of these four fields, as every use is guarded by a
    // check.
    LEXORA_FIELD(_routingService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_monoActionService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_gameModeManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_dailyPuzzleService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
