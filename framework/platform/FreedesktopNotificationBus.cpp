/*
 * Shows desktop notifications over D-Bus, closes them and reports which ones were clicked. Show
 * sends the request, files a handle of its own under the message's serial and returns without the
 * server's answer. Poll later matches that answer to the serial and files the server's id under
 * the handle, which is what Close and the incoming signals work with. Answers and signals take
 * effect only in Poll, so it has to be called regularly. Losing the connection drops all this
 * bookkeeping, and the next Show connects again.
 */
#include "framework/platform/FreedesktopNotificationBus.h"

#include <dbus/dbus.h>

#include <vector>

#include "framework/core/Log.h"

namespace Quenor::Ostrel {

namespace {

constexpr const char* SERVICE = "org.freedesktop.Notifications";
constexpr const char* PATH = "/org/freedesktop/Notifications";
constexpr const char* INTERFACE = "org.freedesktop.Notifications";
constexpr const char* DEFAULT_ACTION = "default";

// Initialises the error before libdbus sees it and frees it on every way out, including the early
// returns and continues in Poll.
struct ErrorGuard {
    DBusError error;
    ErrorGuard() { dbus_error_init(&error); }
    ~ErrorGuard() { dbus_error_free(&error); }
    std::string Text() const { return dbus_error_is_set(&error) ? std::string(error.name) + ": " + (error.message ? error.message : "") : ""; }
};

// Owns one reference to a message. Null is allowed, because creating a message can fail; the
// callers test for it before use.
struct MessageGuard {
    DBusMessage* message;
    explicit MessageGuard(DBusMessage* m) : message(m) {}
    ~MessageGuard() {
        if (message) dbus_message_unref(message);
    }
};

}  // namespace

FreedesktopNotificationBus::FreedesktopNotificationBus(std::optional<std::string> address, std::string appName)
    : _address(std::move(address)), _appName(std::move(appName)) {}

FreedesktopNotificationBus::~FreedesktopNotificationBus() { Disconnect(); }

// Does nothing when already connected. A failure is logged once and then stays quiet until a
// connection succeeds, although each Show tries again.
bool FreedesktopNotificationBus::Connect() {
    if (_connection) return true;
    ErrorGuard e;
    DBusConnection* connection = nullptr;
    if (_address) {
        // Private connections are used on both paths because Disconnect closes the connection,
        // which libdbus forbids for a shared one. A connection opened by address must still
        // register with the bus; dbus_bus_get_private does that itself.
        connection = dbus_connection_open_private(_address->c_str(), &e.error);
        if (connection && !dbus_bus_register(connection, &e.error)) {
            dbus_connection_close(connection);
            dbus_connection_unref(connection);
            connection = nullptr;
        }
    } else {
        connection = dbus_bus_get_private(DBUS_BUS_SESSION, &e.error);
    }
    if (!connection) {
        if (!_failureLogged) Log::Info("NOTIFICATION", "No session bus for notifications: " + e.Text());
        _failureLogged = true;
        return false;
    }
    // libdbus by default ends the whole process when a bus connection drops. With this off, Poll
    // sees the loss and cleans up.
    dbus_connection_set_exit_on_disconnect(connection, FALSE);
    const std::string rule = std::string("type='signal',sender='") + SERVICE + "',path='" + PATH + "',interface='" + INTERFACE + "'";
    // With no error argument libdbus does not wait for the bus to confirm the rule.
    dbus_bus_add_match(connection, rule.c_str(), nullptr);
    _connection = connection;
    _failureLogged = false;
    return true;
}

// Safe to repeat: without a connection it returns at once, so the destructor may follow a loss
// already handled in Poll.
void FreedesktopNotificationBus::Disconnect() {
    if (!_connection) return;
    dbus_connection_close(_connection);
    dbus_connection_unref(_connection);
    _connection = nullptr;
    // Serials count per connection, so an old entry could match an unrelated answer on the next
    // one. _nextHandle is not reset: a handle from before the loss never names a newer
    // notification.
    _pendingBySerial.clear();
    _serverIds.clear();
    _closeWhenKnown.clear();
    _serviceOwner.clear();
}

// Returns 0 when nothing was sent; real handles start at 1. A handle only means the request went
// out, as the server may still refuse it.
std::uint32_t FreedesktopNotificationBus::Show(const std::string& title, const std::string& body) {
    if (!Connect()) return 0;
    // libdbus aborts the process on a string that is not UTF-8: such a text is never sent.
    if (!dbus_validate_utf8(title.c_str(), nullptr) || !dbus_validate_utf8(body.c_str(), nullptr)) {
        Log::Info("NOTIFICATION", "A notification whose text is not UTF-8 was not shown: " + title);
        return 0;
    }
    MessageGuard call(dbus_message_new_method_call(SERVICE, PATH, INTERFACE, "Notify"));
    if (!call.message) return 0;
    // libdbus takes the address of each value, so even the constants need a variable of their own.
    const char* app = _appName.c_str();
    dbus_uint32_t replaces = 0;
    const char* icon = "";
    const char* summary = title.c_str();
    const char* text = body.c_str();
    const char* actionKey = DEFAULT_ACTION;
    const char* actionLabel = "Open";
    dbus_int32_t timeout = -1;
    // The order of the appends is the signature the service expects, susssasa{sv}i: app, replaced
    // id, icon, summary, body, actions, hints, timeout. The && chains stop at the first append
    // that fails.
    DBusMessageIter args, actions, hints;
    dbus_message_iter_init_append(call.message, &args);
    bool ok = dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &app) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summary) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &text);
    ok = ok && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions);
    // Actions are a flat list of key and label. The key is what ActionInvoked brings back, and
    // Poll compares it with the same constant.
    ok = ok && dbus_message_iter_append_basic(&actions, DBUS_TYPE_STRING, &actionKey) &&
         dbus_message_iter_append_basic(&actions, DBUS_TYPE_STRING, &actionLabel);
    ok = ok && dbus_message_iter_close_container(&args, &actions);
    // No hints are sent, but the empty dictionary must be there or the signature would not match.
    ok = ok && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints) &&
         dbus_message_iter_close_container(&args, &hints);
    ok = ok && dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &timeout);
    if (!ok) return 0;
    dbus_uint32_t serial = 0;
    if (!dbus_connection_send(_connection, call.message, &serial)) return 0;
    // Without the flush the message could stay queued until the next Poll.
    dbus_connection_flush(_connection);
    const std::uint32_t handle = _nextHandle++;
    // For example, serial 5 is filed with handle 1; when the answer to serial 5 carries server id
    // 17, Poll removes this entry and files 17 under handle 1.
    _pendingBySerial[serial] = handle;
    return handle;
}

void FreedesktopNotificationBus::SendClose(std::uint32_t serverId) {
    MessageGuard call(dbus_message_new_method_call(SERVICE, PATH, INTERFACE, "CloseNotification"));
    if (!call.message) return;
    dbus_uint32_t id = serverId;
    if (!dbus_message_append_args(call.message, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID)) return;
    dbus_message_set_no_reply(call.message, TRUE);
    dbus_connection_send(_connection, call.message, nullptr);
    dbus_connection_flush(_connection);
}

// A notification the server has answered for is closed now, one still waiting is marked for Poll
// to close, and any other handle is ignored.
void FreedesktopNotificationBus::Close(std::uint32_t handle) {
    if (!_connection) return;
    auto it = _serverIds.find(handle);
    if (it != _serverIds.end()) {
        SendClose(it->second);
        // Once forgotten here, a click that is still on its way finds no handle and is not
        // reported.
        _serverIds.erase(it);
        return;
    }
    for (const auto& [serial, pending] : _pendingBySerial)
        if (pending == handle) _closeWhenKnown.insert(handle);
}

// Signals carry the sender's unique bus name, not the service name, so the name learned from a
// Notify answer is compared. Until the first such answer no signal is accepted.
bool FreedesktopNotificationBus::FromService(DBusMessage* message) const {
    const char* sender = dbus_message_get_sender(message);
    return sender && !_serviceOwner.empty() && _serviceOwner == sender;
}

std::vector<std::uint32_t> FreedesktopNotificationBus::Poll() {
    std::vector<std::uint32_t> clicked;
    if (!_connection) return clicked;
    // A time-out of 0 keeps this from blocking the caller.
    if (!dbus_connection_read_write(_connection, 0)) {
        Log::Info("NOTIFICATION", "The session bus went away");
        Disconnect();
        return clicked;
    }
    auto handleOf = [this](std::uint32_t serverId) -> std::uint32_t {
        for (const auto& [handle, id] : _serverIds)
            if (id == serverId) return handle;
        // 0 can stand for "not ours" because no handle has that value.
        return 0;
    };
    // A close and a click of one notification may come in either order within a read: the closed
    // ones are forgotten after it.
    std::vector<std::uint32_t> closed;
    while (DBusMessage* raw = dbus_connection_pop_message(_connection)) {
        MessageGuard message(raw);
        const int type = dbus_message_get_type(raw);
        if (type == DBUS_MESSAGE_TYPE_METHOD_RETURN || type == DBUS_MESSAGE_TYPE_ERROR) {
            auto pending = _pendingBySerial.find(dbus_message_get_reply_serial(raw));
            if (pending == _pendingBySerial.end()) continue;
            const std::uint32_t handle = pending->second;
            _pendingBySerial.erase(pending);
            // Taken out before the error check, so a failed notification leaves no mark behind.
            const bool closeNow = _closeWhenKnown.erase(handle) > 0;
            dbus_uint32_t serverId = 0;
            ErrorGuard e;
            if (type == DBUS_MESSAGE_TYPE_ERROR || !dbus_message_get_args(raw, &e.error, DBUS_TYPE_UINT32, &serverId, DBUS_TYPE_INVALID)) {
                // An error message has a name; a normal answer with the wrong arguments has none,
                // and then the parse error is logged.
                const char* name = dbus_message_get_error_name(raw);
                Log::Info("NOTIFICATION", std::string("The notification service did not show a notification: ") + (name ? name : e.Text()));
                continue;
            }
            // Read from successful answers only, since an error may come from the bus itself. A
            // restarted service has a new unique name, picked up here.
            if (const char* sender = dbus_message_get_sender(raw)) _serviceOwner = sender;
            if (closeNow) SendClose(serverId);
            else _serverIds[handle] = serverId;
        } else if (dbus_message_is_signal(raw, DBUS_INTERFACE_LOCAL, "Disconnected")) {
            // Tested before the sender check because libdbus raises this signal itself. Clicks
            // gathered earlier in this read are still returned.
            Disconnect();
            return clicked;
        } else if (!FromService(raw)) {
            continue;   // any client may send these signals; only the server that showed ours counts
        } else if (dbus_message_is_signal(raw, INTERFACE, "ActionInvoked")) {
            dbus_uint32_t serverId = 0;
            const char* action = nullptr;
            ErrorGuard e;
            if (!dbus_message_get_args(raw, &e.error, DBUS_TYPE_UINT32, &serverId, DBUS_TYPE_STRING, &action, DBUS_TYPE_INVALID)) continue;
            if (std::string(action) != DEFAULT_ACTION) continue;
            if (std::uint32_t handle = handleOf(serverId)) clicked.push_back(handle);
        } else if (dbus_message_is_signal(raw, INTERFACE, "NotificationClosed")) {
            dbus_uint32_t serverId = 0, reason = 0;
            ErrorGuard e;
            if (!dbus_message_get_args(raw, &e.error, DBUS_TYPE_UINT32, &serverId, DBUS_TYPE_UINT32, &reason, DBUS_TYPE_INVALID)) continue;
            if (std::uint32_t handle = handleOf(serverId)) closed.push_back(handle);
        }
    }
    for (std::uint32_t handle : closed) _serverIds.erase(handle);
    return clicked;
}

}  // namespace Quenor::Ostrel
