// Notification scheduling. Stand-in: the subsystem "Platform services, Android bridges, notifications and sharing" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

class NotificationOrchestratorService {
public:
    virtual ~NotificationOrchestratorService() = default;
};

LEXORA_TYPE(NotificationOrchestratorService, "NotificationOrchestratorService") {}
