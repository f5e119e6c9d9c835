#include "game/menu/NotificationTapMenuHandler.h"

#include "architecture/ContextExtensions.h"
#include "engine/core/DateTime.h"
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
        const bool playable = !_dailyPuzzleService || !_dailyPuzzleService->IsDayCompleted(Engine::WallClock::Now());
        // The command runs later, from the queue: it sends through the stream's own context.
        NotificationTapMenuHandler* self = this;
        if (playable)
            EnqueueMenuPopup(stream, LevelPopupId, Priority,
                             [self] { ContextExtensions::SendEvent(self, std::make_shared<DailyPuzzlePlayButtonClickedSignal>()); });
        else
            EnqueueMenuPopup(stream, CalendarPopupId, Priority,
                             [self] { ContextExtensions::SendEvent(self, std::make_shared<DailyPuzzleButtonClickedSignal>()); });
    }
    stream.End();
}
