// How long the player looks at the menu before the first tap of a run that did not start from a
// notification; sent once per run as "main_menu_first_tap".
#pragma once

#include <memory>
#include <string>

#include "architecture/Lifecycle.h"
#include "architecture/Injection.h"
#include "engine/core/TypeDeclare.h"
#include "game/notifications/NotificationTapRoutingService.h"
#include "game/core/services/MonoActionService.h"
#include "game/ui/text/EngagedTimer.h"

class MenuStartStream;

// The timer hears pauses through the relay, reached when the timer starts, so the tracker does not
// change the order in which the project context makes its services.
class MainMenuFirstTapTracker : public Quenor::Kelvar::IInitializable, public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(MainMenuFirstTapTracker)

public:
    static constexpr int StreamPriority = 99;

    ~MainMenuFirstTapTracker() override;
    void Initialize() override;
    void Dismiss() override;
    void OnIntentStashed();
    void OnMenuStart(MenuStartStream& stream);
    void RecordFirstTap(const std::string& button, bool hadBadge);

    bool Eligible() const { return eligible; }
    bool Consumed() const { return consumed; }

private:
    std::shared_ptr<INotificationTapRoutingService> _routing;
    std::unique_ptr<EngagedTimer> timer;
    bool eligible = true;
    bool firstMenuOpenSeen = false;
    bool consumed = false;
};

LEXORA_DECLARE_TYPE(MainMenuFirstTapTracker);
