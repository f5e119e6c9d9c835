// The freedesktop notification service ("org.freedesktop.Notifications") on a D-Bus, through
// libdbus: Notify with a default action, CloseNotification, and the ActionInvoked and
// NotificationClosed signals. The connection is made at the first notification (a run that never
// shows one never touches the bus); calls never wait for their answers, which Poll reads.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "framework/platform/DesktopNotificationBus.h"

struct DBusConnection;
struct DBusMessage;

namespace Quenor::Ostrel {

class FreedesktopNotificationBus : public DesktopNotificationBus {
public:
    // address: a bus address; none: the session bus of the environment.
    explicit FreedesktopNotificationBus(std::optional<std::string> address = std::nullopt, std::string appName = "Lexora");
    ~FreedesktopNotificationBus() override;
    FreedesktopNotificationBus(const FreedesktopNotificationBus&) = delete;
    FreedesktopNotificationBus& operator=(const FreedesktopNotificationBus&) = delete;

    std::uint32_t Show(const std::string& title, const std::string& body) override;
    void Close(std::uint32_t handle) override;
    std::vector<std::uint32_t> Poll() override;

    bool Connected() const { return _connection != nullptr; }

private:
    bool Connect();
    void Disconnect();
    void SendClose(std::uint32_t serverId);
    bool FromService(DBusMessage* message) const;

    std::optional<std::string> _address;
    std::string _appName;
    DBusConnection* _connection = nullptr;
    bool _failureLogged = false;
    std::string _serviceOwner;   // the unique bus name that answered Notify
    std::uint32_t _nextHandle = 1;
    std::map<std::uint32_t, std::uint32_t> _pendingBySerial;   // Notify's serial -> handle
    std::map<std::uint32_t, std::uint32_t> _serverIds;         // handle -> server id
    std::set<std::uint32_t> _closeWhenKnown;                   // closed before the server answered
};

}  // namespace Quenor::Ostrel
