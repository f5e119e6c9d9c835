// Routing of notification taps. Stand-in: the subsystem "Platform services, Android bridges, notifications and sharing" replaces it.
#pragma once

#include "architecture/Delegate.h"
#include "engine/core/TypeRegistry.h"

class INotificationTapRoutingService {
public:
    virtual ~INotificationTapRoutingService() = default;
    // Raised when a notification intent is kept to be routed later.
    Quenor::Kelvar::Delegate<> OnIntentStashed;
    // Whether the last notification tap that was routed started the application.
    virtual bool LastConsumedWasColdStart() const { return lastConsumedWasColdStart; }
    bool lastConsumedWasColdStart = false;
    // Takes the notification tap waiting to be routed in the menu (there is none on the desktop).
    virtual bool ConsumePendingTap() {
        const bool pending = pendingTap;
        pendingTap = false;
        return pending;
    }
    bool pendingTap = false;
};

class NotificationTapRoutingService : public INotificationTapRoutingService {
public:
    virtual ~NotificationTapRoutingService() = default;
};

LEXORA_TYPE(INotificationTapRoutingService, "INotificationTapRoutingService") { t.NoFactory(); }
LEXORA_TYPE(NotificationTapRoutingService, "NotificationTapRoutingService") { t.Interface<INotificationTapRoutingService>(); }
