// Routes a notification tap that arrives while a level is played: a daily-puzzle tap starts today's
// daily level when it can be played now; any other tap is used up.
#pragma once

#include <memory>

#include "architecture/Injection.h"
#include "architecture/Lifecycle.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeDeclare.h"
#include "game/core/services/IGameModeManager.h"
#include "game/core/services/MonoActionService.h"
#include "game/daily/DailyPuzzleService.h"
#include "game/notifications/NotificationTapRoutingService.h"

class NotificationTapGameplayHandler : public Quenor::Kelvar::IInitializable, public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(NotificationTapGameplayHandler)

public:
    void Initialize() override;
    void Dismiss() override;

private:
    void OnIntentStashedFromService();
    Engine::Routine DeferredRoute();
    void Route();

    std::shared_ptr<INotificationTapRoutingService> _routingService;
    std::shared_ptr<MonoActionService> _monoActionService;
    std::shared_ptr<IGameModeManager> _gameModeManager;
    std::shared_ptr<DailyPuzzleService> _dailyPuzzleService;
};

LEXORA_DECLARE_TYPE(NotificationTapGameplayHandler);
