// Local notifications on the Linux desktop: the service keeps what is scheduled and, while the game
// runs (minimised, as the game schedules only when it goes to the background), shows each one on
// the desktop's notification service when it is due, again every interval for a repeating one. A
// click on one brings the window back and is the notification that resumed the application.
// Without a notification service each is only logged under "NOTIFICATION". Posting is allowed.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "framework/platform/DesktopNotificationBus.h"
#include "framework/platform/NotificationManager.h"

namespace Quenor::Ostrel::Tools::Internal {

class NotificationManagerDesktop : public BaseNotificationManager {
public:
    // The id the launching notification of `--notification-intent` carries.
    static constexpr int LAUNCH_NOTIFICATION_ID = 0;

    struct Scheduled {
        std::string title, text, intent;
        Engine::DateTime fireTime;
        int repeatDays = 0;          // 0: once
        std::uint32_t handle = 0;    // the bus's handle while shown
    };

    NotificationManagerDesktop();
    ~NotificationManagerDesktop() override;

    void Init() override;
    void CancelDisplayed() override;
    void SendSingleNotificationInternal(const std::string& title, const std::string& text, const Engine::DateTime& fireTime,
                                        const std::string& intent, int uniqueId, const std::optional<std::string>& bigPicturePath) override;
    void SendRepeatingNotificationInternal(const std::string& title, const std::string& text, int repeatInterval, int deltaMinutes,
                                           int avgSessionStartMinute, const std::string& intent, int uniqueId,
                                           const std::optional<std::string>& bigPicturePath) override;
    void SendRepeatingNotificationInternal(const std::string& title, const std::string& text, int repeatInterval,
                                           const Engine::DateTime& fireTime, const std::string& intent, int uniqueId,
                                           const std::optional<std::string>& bigPicturePath) override;
    NotificationStatus GetPermissionStatus() override;
    void CallAuthorizationPopup(std::function<void()> callback) override;
    void OpenSettings() override;
    void Cancel(int uniqueId) override;
    std::optional<RespondedNotification> GetLastRespondedNotification() override;

    // Once a frame after Init: shows what is due, then reads the clicks.
    void Tick();
    const std::map<int, Scheduled>& ScheduledNotifications() const { return _scheduled; }

    // The notification that launched the application (the program's `--notification-intent`).
    static void SetLaunchIntent(std::optional<std::string> reason);
    // Where a new service shows its notifications; by default the session bus's notification service.
    static void SetBusFactory(std::function<std::shared_ptr<DesktopNotificationBus>()> factory);

private:
    void Show(int uniqueId, Scheduled& entry);

    std::shared_ptr<DesktopNotificationBus> _bus;
    std::map<int, Scheduled> _scheduled;
    // Shown and not yet cancelled: handle -> (unique id, intent).
    std::map<std::uint32_t, std::pair<int, std::string>> _shown;
    std::optional<RespondedNotification> _lastResponded;
    bool _ticking = false;
};

LEXORA_DECLARE_TYPE(NotificationManagerDesktop);

}  // namespace Quenor::Ostrel::Tools::Internal
