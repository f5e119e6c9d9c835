/*
 * Measures the time from the first menu opening to the first button tap reported after it, and
 * logs it as one analytics event. Initialize subscribes to stashed intents and to the menu's
 * stream; the first OnMenuStart starts the timer, and RecordFirstTap stops it and logs. An intent
 * stashed before that opening, or a cold start from a notification, clears eligible for good, and
 * consumed blocks a second event.
 */
#include "game/menu/MainMenuFirstTapTracker.h"

#include <exception>

#include "architecture/ContextExtensions.h"
#include "engine/core/Debug.h"
#include "game/notifications/NotificationTapRoutingService.h"
#include "game/core/signals/GameStreams.h"
#include "game/core/services/MonoActionService.h"
#include "game/menukit/MenuAnalytics.h"
#include "engine/core/TypeRegistry.h"

using Quenor::Kelvar::Callback;
using Quenor::Kelvar::ContextExtensions;

MainMenuFirstTapTracker::~MainMenuFirstTapTracker() = default;

void MainMenuFirstTapTracker::Initialize() {
    if (_routing) _routing->OnIntentStashed += KELVAR_BIND(this, OnIntentStashed);
    ContextExtensions::FollowStream<MenuStartStream>(this, KELVAR_BIND(this, OnMenuStart), StreamPriority);
}

void MainMenuFirstTapTracker::Dismiss() {
    try {
        if (_routing) _routing->OnIntentStashed -= KELVAR_BIND(this, OnIntentStashed);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(e.what());
    }
    // A try block of its own, so that a throw while leaving the routing event does not keep the
    // tracker on the stream.
    try {
        ContextExtensions::UnfollowStream<MenuStartStream>(this, KELVAR_BIND(this, OnMenuStart));
    } catch (const std::exception& e) {
        Engine::Debug::LogError(e.what());
    }
}

void MainMenuFirstTapTracker::OnIntentStashed() {
    // An intent stashed after the first opening changes nothing: by then the run is already
    // judged.
    if (!firstMenuOpenSeen) eligible = false;
}

void MainMenuFirstTapTracker::OnMenuStart(MenuStartStream& stream) {
    if (!firstMenuOpenSeen) {
        firstMenuOpenSeen = true;
        if (_routing && _routing->LastConsumedWasColdStart()) eligible = false;
        else if (eligible && !consumed) {
            if (!timer)
                if (auto* relay = MonoActionService::Instance()) timer = std::make_unique<EngagedTimer>(*relay);
            if (timer) timer->Start();
        }
    }
    // Ended on later openings too, where the tracker has nothing else to do.
    stream.End();
}

void MainMenuFirstTapTracker::RecordFirstTap(const std::string& button, bool hadBadge) {
    if (consumed || !eligible || !firstMenuOpenSeen) return;
    // If no relay was there at the opening, no timer was made and the event carries 0 ms.
    const int ms = timer ? timer->StopMs() : 0;
    consumed = true;
    MenuAnalytics::LogEvent("main_menu_first_tap", {{"button", button},
                                                    {"had_badge", static_cast<std::int32_t>(hadBadge ? 1 : 0)},
                                                    {"time_since_menu_open_ms", static_cast<std::int32_t>(ms)}});
}

// Type descriptions of MainMenuFirstTapTracker.h.
LEXORA_TYPE(MainMenuFirstTapTracker, "MainMenuFirstTapTracker") {
    LEXORA_FIELD(_routing).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
}
