// Routing of notification taps. Stand-in: the subsystem "Platform services, Android bridges, notifications and sharing" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

class INotificationTapRoutingService {
public:
    virtual ~INotificationTapRoutingService() = default;
};

class NotificationTapRoutingService : public INotificationTapRoutingService {
public:
    virtual ~NotificationTapRoutingService() = default;
};

LEXORA_TYPE(INotificationTapRoutingService, "INotificationTapRoutingService") { t.NoFactory(); }
LEXORA_TYPE(NotificationTapRoutingService, "NotificationTapRoutingService") { t.Interface<INotificationTapRoutingService>(); }
