// The local-notification permission. Stand-in: the platform services subsystem replaces it with the
// platform's prompt; the desktop has none, so a request is counted and answered as accepted.
#pragma once

#include <functional>

enum class NotificationStatus { Declined = 0, Undetermined = 1, Accepted = 2 };

class NotificationManager {
public:
    static NotificationStatus GetPermissionStatus() { return State().status; }
    static void RequestPermission(const std::function<void()>& callback, bool openSettingsIfDeclined) {
        (void)openSettingsIfDeclined;
        if (State().status == NotificationStatus::Undetermined) {
            ++State().requests;
            State().status = NotificationStatus::Accepted;
        }
        if (callback) callback();
    }
    static int RequestCount() { return State().requests; }
    static void SetPermissionStatus(NotificationStatus status) { State().status = status; }   // tests
    static void Reset() { State() = {}; }                                                     // tests

private:
    struct Data {
        NotificationStatus status = NotificationStatus::Undetermined;
        int requests = 0;
    };
    static Data& State() {
        static Data data;
        return data;
    }
};
