#include "game/menu/NotificationTapMenuHandler.h"

#include "architecture/ContextExtensions.h"
#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "game/core/signals/GameSignals.h"
#include "game/core/signals/GameStreams.h"
#include "game/core/KelvarExtensions.h"
#include "game/menu/popups/MenuPopupControllers.h"

using Quenor::Kelvar::ContextExtensions;

void NotificationTapMenuHandler::Initialize() {
    ContextExtensions::FollowStream<MenuStartStream>(this, KELVAR_BIND(this, HandleMenuStart), StreamOrder);
}

void NotificationTapMenuHandler::Dismiss() {
    try {
        ContextExtensions::UnfollowStream<MenuStartStream>(this, KELVAR_BIND(this, HandleMenuStart));
    } catch (...) {
    }
}

void NotificationTapMenuHandler::HandleMenuStart(MenuStartStream& stream) {
    if (_routing && _routing->ConsumePendingTap()) {
        const Engine::DateTime date = _dailyPuzzleService ? _dailyPuzzleService->GetCurrentDate() : Engine::WallClock::Now();
        const DailyPuzzlePlayState state = _dailyPuzzleService ? _dailyPuzzleService->GetPlayStateForDate(date) : DailyPuzzlePlayState::PlayableToday;
        const bool playable = state == DailyPuzzlePlayState::PlayableToday || state == DailyPuzzlePlayState::TemporaryUnlocked;
        Engine::Debug::Log("[NotifRoute] MenuHandler DailyPuzzle branch | playState=" + std::to_string(static_cast<int>(state)) +
                           " | canPlayDirectly=" + (playable ? "True" : "False"));
        // The command runs later, from the queue: it sends through the stream's own context.
        NotificationTapMenuHandler* self = this;
        std::shared_ptr<DailyPuzzleService> daily = _dailyPuzzleService;
        if (playable)
            EnqueueMenuPopup(stream, LevelPopupId, Priority, [self, daily, date] {
                if (daily) daily->SetSelectedPuzzleDate(date);
                ContextExtensions::SendEvent(self, std::make_shared<DailyPuzzlePlayButtonClickedSignal>());
            });
        else
            EnqueueMenuPopup(stream, CalendarPopupId, Priority,
                             [self] { ContextExtensions::SendEvent(self, std::make_shared<DailyPuzzleButtonClickedSignal>()); });
    }
    stream.End();
}
