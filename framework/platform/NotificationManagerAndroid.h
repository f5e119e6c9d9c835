// Local notifications on Android, over the system's notification service (AndroidNotificationCenter).
#pragma once

#include "framework/platform/AndroidNotificationCenter.h"
#include "framework/platform/NotificationManager.h"

namespace Quenor::Ostrel::Tools::Internal {

// Implements the shared notification interface through Android's notification service. A default
// constructor is all it takes to make one, and the channel is a member, so each instance carries
// its own copy of the channel settings.
class NotificationManagerAndroid : public BaseNotificationManager {
public:
    // Android files the user's sound and importance choices under the channel id, so a different
    // id shows up as a new channel with default settings.
    static constexpr const char* CHANNEL_ID = "quenor_channel";
    // A setting of the Android application.
    static constexpr const char* CHANNEL_DESCRIPTION = "Notifications of Quenor Games";

    NotificationManagerAndroid();

    void Init() override;
    void CancelDisplayed() override;
    void SendSingleNotificationInternal(const std::string& title, const std::string& text, const Engine::DateTime& fireTime,
                                        const std::string& intent, int uniqueId, const std::optional<std::string>& bigPicturePath) override;
    // The first showing is given as an offset in minutes and a session start minute; the overload
    // below takes it as a finished date.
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

    AndroidNotificationChannel defaultChannel;

private:
    // Takes neither the unique id nor the repeat interval, so those have to be applied by whoever
    // uses the result. Being const, it cannot alter defaultChannel.
    AndroidNotification Build(const std::string& title, const std::string& text, const Engine::DateTime& fireTime,
                              const std::string& intent, const std::optional<std::string>& bigPicturePath) const;
};

LEXORA_DECLARE_TYPE(NotificationManagerAndroid);

}  // namespace Quenor::Ostrel::Tools::Internal
