/*
 * Describes the orchestrator to the type registry: its pause service and the four notification
 * managers it holds are private fields, each marked with the same ResolveAttribute. A field added
 * to be resolved likewise needs its own entry here.
 */
#include "game/notifications/NotificationOrchestratorService.h"
#include "engine/core/TypeRegistry.h"

// Type descriptions of NotificationOrchestratorService.h.
LEXORA_TYPE(NotificationOrchestratorService, "NotificationOrchestratorService") {
    LEXORA_FIELD(_monoActionService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_dailyQuestNotificationManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_dailyPuzzleNotificationManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_progressiveMissionNotificationManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_gameNotificationManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
