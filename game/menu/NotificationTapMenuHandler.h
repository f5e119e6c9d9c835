// Routes a notification tap that opened the game into the menu: the day's daily puzzle when it can
// be played now, else its calendar, as the first popup of the menu's queue.
#pragma once

#include <memory>

#include "architecture/Injection.h"
#include "architecture/Lifecycle.h"
#include "engine/core/TypeRegistry.h"
#include "game/daily/DailyPuzzlePanel.h"
#include "game/daily/DailyPuzzleService.h"
#include "game/platform/NotificationTapRoutingService.h"

class MenuStartStream;

class NotificationTapMenuHandler : public Quenor::Kelvar::IInitializable, public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(NotificationTapMenuHandler)

public:
    static constexpr const char* LevelPopupId = "DailyPuzzleLevel";
    static constexpr const char* CalendarPopupId = DailyPuzzlePanelViewController::PopupId;
    static constexpr int Priority = 1;
    static constexpr int StreamOrder = 1;

    void Initialize() override;
    void Dismiss() override;
    void HandleMenuStart(MenuStartStream& stream);

private:
    std::shared_ptr<INotificationTapRoutingService> _routing;
    std::shared_ptr<DailyPuzzleService> _dailyPuzzleService;
};

LEXORA_TYPE(NotificationTapMenuHandler, "NotificationTapMenuHandler") {
    LEXORA_FIELD(_routing).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_dailyPuzzleService).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
}
