// The operating system's local-notification service on Android, as NotificationManagerAndroid uses
// it: channels, notifications sent with an explicit id, cancelling, the notification that launched
// the application, the event of one received while it runs, and the permission to post.
//
// Installed by the Android player; tests install a scripted fake. None installed: nothing is shown,
// the permission is not requested and no notification launched the application.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"

namespace Quenor::Ostrel {

struct AndroidNotificationChannel {
    std::string id, name, description, group;
    int importance = 4;
    bool canBypassDnd = false, canShowBadge = true, enableLights = true, enableVibration = true;
    std::vector<std::int64_t> vibrationPattern;
    int lockScreenVisibility = 1;
};

struct AndroidNotification {
    std::string title, text, smallIcon, largeIcon;
    Engine::DateTime fireTime;
    std::string intentData;
    std::optional<Engine::TimeSpan> repeatInterval;
    std::optional<std::string> bigPicture;   // the big-picture style's picture file
};

struct AndroidNotificationIntent {
    int id = 0;
    AndroidNotification notification;
};

enum class AndroidPermissionStatus { NotRequested, Allowed, Denied, DeniedDontAskAgain, RequestPending, NotificationsBlockedForApp };

// A runtime permission request; its status is read each frame until it is no longer pending.
class AndroidPermissionRequest {
public:
    virtual ~AndroidPermissionRequest() = default;
    virtual AndroidPermissionStatus Status() = 0;
};

class AndroidNotificationCenter {
public:
    static constexpr const char* POST_NOTIFICATIONS = "android.permission.POST_NOTIFICATIONS";

    virtual ~AndroidNotificationCenter() = default;
    virtual void CancelAllDisplayedNotifications() = 0;
    virtual void CancelAllScheduledNotifications() = 0;
    virtual void RegisterNotificationChannel(const AndroidNotificationChannel& channel) = 0;
    virtual std::optional<AndroidNotificationIntent> GetLastNotificationIntent() = 0;
    virtual void SendNotificationWithExplicitID(const AndroidNotification& notification, const std::string& channel, int id) = 0;
    virtual void CancelScheduledNotification(int id) = 0;
    virtual AndroidPermissionStatus UserPermissionToPost() = 0;
    virtual std::shared_ptr<AndroidPermissionRequest> RequestPermission(const std::string& permission) = 0;

    // Set by the service: each notification received while the application runs, on the main thread.
    std::function<void(const AndroidNotificationIntent&)> OnNotificationReceived;

    static std::shared_ptr<AndroidNotificationCenter> Current();
    static void Install(std::shared_ptr<AndroidNotificationCenter> center);
};

}  // namespace Quenor::Ostrel
