// Routes a pending notification tap in the main menu: when the menu starts (before every other
// menu-start popup), or a frame after a tap arrives while the menu is shown. A daily-puzzle tap opens
// today's puzzle when it can be played now, else its calendar.
#pragma once

#include <memory>

#include "architecture/Injection.h"
#include "architecture/Lifecycle.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeDeclare.h"
#include "game/core/services/MenuPopupQueueCoordinator.h"
#include "game/core/services/MonoActionService.h"
#include "game/daily/DailyPuzzlePanel.h"
#include "game/daily/DailyPuzzleService.h"
#include "game/notifications/NotificationTapRoutingService.h"

class MenuStartStream;

class NotificationTapMenuHandler : public Quenor::Kelvar::IInitializable, public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(NotificationTapMenuHandler)

public:
    static constexpr const char* LevelPopupId = "DailyPuzzleLevel";
    static constexpr const char* CalendarPopupId = DailyPuzzlePanelViewController::PopupId;
    static constexpr int StreamPriority = 1;
    static constexpr int PopupPriority = 1;

    void Initialize() override;
    void Dismiss() override;

private:
    void OnMenuStart(MenuStartStream& stream);
    void OnIntentStashedFromService();
    Engine::Routine DeferredRoute();
    void TryRoutePending(const std::shared_ptr<MenuPopupQueueCoordinator>& coordinator);

    std::shared_ptr<INotificationTapRoutingService> _routingService;
    std::shared_ptr<MenuPopupQueueCoordinator> _queueCoordinator;
    std::shared_ptr<DailyPuzzleService> _dailyPuzzleService;
    std::shared_ptr<MonoActionService> _monoActionService;
};

LEXORA_DECLARE_TYPE(NotificationTapMenuHandler);
