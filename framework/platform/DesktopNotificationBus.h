// Where the desktop's notification service shows its notifications: the freedesktop notification
// service on the session D-Bus (FreedesktopNotificationBus), or a fake in tests.
//
// Notifications are named by the bus's own handles (never 0); the server's answers (its ids, clicks,
// closes) are read at Poll, once a frame, on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/platform/NotificationManager.h"

namespace Quenor::Ostrel {

class DesktopNotificationBus {
public:
    virtual ~DesktopNotificationBus() = default;
    // Shows a notification with a default action; its handle, or 0 when there is no service to show it.
    virtual std::uint32_t Show(const std::string& title, const std::string& body) = 0;
    virtual void Close(std::uint32_t handle) = 0;
    // Reads the server's answers; the handles whose default action the player chose since the last call.
    virtual std::vector<std::uint32_t> Poll() = 0;
    // The desktop never asks: posting is allowed.
    virtual NotificationStatus Permission() { return NotificationStatus::Accepted; }
    virtual void RequestPermission(std::function<void(NotificationStatus)> answer) { answer(Permission()); }
    virtual void OpenSettings() {}
};

}  // namespace Quenor::Ostrel
