// Local notifications: the static facade NotificationManager over the platform service
// Tools::Internal::BaseNotificationManager (Android: NotificationManagerAndroid, the desktop:
// NotificationManagerDesktop, elsewhere the placeholder), asked of the platform registry once.
//
// A unique id of 0 means that nothing was scheduled; the reason given at creation comes back as the
// intent of the answer; an intent listener also hears an answer of the last 120 seconds.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/TypeDeclare.h"
#include "framework/core/ListenerControlExtensions.h"

namespace Engine {
class Texture;
}

namespace Quenor::Ostrel {

enum class NotificationStatus { Declined = 0, Undetermined = 1, Accepted = 2 };
const char* ToString(NotificationStatus status);

// The notification that launched or last resumed the application.
struct RespondedNotification {
    int id = 0;
    std::string intentData;
};

namespace Tools::Internal {

class BaseNotificationManager {
public:
    static constexpr const char* _BIG_PICTURE_PREFIX = "n_img_";
    static constexpr float SUCCEEDED_INTENT_SECONDS = 120;

    // Reads Enabled once ("enabled" of "DEZ_notification").
    BaseNotificationManager();
    virtual ~BaseNotificationManager() = default;

    virtual void Init() = 0;
    virtual void CancelDisplayed() = 0;
    virtual void SendSingleNotificationInternal(const std::string& title, const std::string& text, const Engine::DateTime& fireTime,
                                                const std::string& intent, int uniqueId, const std::optional<std::string>& bigPicturePath) = 0;
    virtual void SendRepeatingNotificationInternal(const std::string& title, const std::string& text, int repeatInterval, int deltaMinutes,
                                                   int avgSessionStartMinute, const std::string& intent, int uniqueId,
                                                   const std::optional<std::string>& bigPicturePath) = 0;
    virtual void SendRepeatingNotificationInternal(const std::string& title, const std::string& text, int repeatInterval,
                                                   const Engine::DateTime& fireTime, const std::string& intent, int uniqueId,
                                                   const std::optional<std::string>& bigPicturePath) = 0;
    virtual NotificationStatus GetPermissionStatus() = 0;
    virtual void CallAuthorizationPopup(std::function<void()> callback) = 0;
    virtual void OpenSettings() = 0;
    // Forgets the id (logged when it was known).
    virtual void Cancel(int uniqueId);
    // The notification that launched the application or was answered last; none when there is none.
    virtual std::optional<RespondedNotification> GetLastRespondedNotification() { return std::nullopt; }

    void SendSingleNotification(const std::string& title, const std::string& text, const Engine::DateTime& fireTime,
                                const std::string& intent, int uniqueId, const std::optional<std::string>& bigPicturePath);
    void SendRepeatingNotification(const std::string& title, const std::string& text, int repeatInterval, int deltaMinutes,
                                   int avgSessionStartMinute, const std::string& intent, int uniqueId,
                                   const std::optional<std::string>& bigPicturePath);
    void SendRepeatingNotification(const std::string& title, const std::string& text, int repeatInterval, const Engine::DateTime& fireTime,
                                   const std::string& intent, int uniqueId, const std::optional<std::string>& bigPicturePath);
    void OnNotificationRequestCompleted(const std::function<void()>& callback, NotificationStatus status);

    // Pictures live in the persistent-data folder as n_img_<i>.png, counting from 0.
    static std::string GetBigPicturePath();
    static std::optional<std::string> WriteBigPicture(const std::shared_ptr<Engine::Texture>& texture);
    // Deletes every n_img_<i>.png, gaps included.
    static void RemoveBigPictures();

    bool Enabled = true;
    ListenerDelegate<NotificationStatus> OnNotificationStatusChanged;
    std::map<std::string, ListenerDelegate<>> IntentCallbackDictionary;
    std::set<std::string> SucceededIntentSet;
    std::set<int> NotificationSet;
};

// Does nothing; the permission is granted.
class NotificationManagerPlaceholder : public BaseNotificationManager {
public:
    void Init() override {}
    void CancelDisplayed() override {}
    void SendSingleNotificationInternal(const std::string&, const std::string&, const Engine::DateTime&, const std::string&, int,
                                        const std::optional<std::string>&) override {}
    void SendRepeatingNotificationInternal(const std::string&, const std::string&, int, int, int, const std::string&, int,
                                           const std::optional<std::string>&) override {}
    void SendRepeatingNotificationInternal(const std::string&, const std::string&, int, const Engine::DateTime&, const std::string&, int,
                                           const std::optional<std::string>&) override {}
    NotificationStatus GetPermissionStatus() override { return NotificationStatus::Accepted; }
    void CallAuthorizationPopup(std::function<void()>) override {}
    void OpenSettings() override {}
    void Cancel(int) override {}
};

LEXORA_DECLARE_TYPE(BaseNotificationManager);
LEXORA_DECLARE_TYPE(NotificationManagerPlaceholder);

}  // namespace Tools::Internal

class NotificationManager {
public:
    using Service = Tools::Internal::BaseNotificationManager;

    // The platform service, made on first use.
    static Service& Instance();

    // The late start-up step; a second call does nothing.
    static void Init();
    static bool Initialized();
    static NotificationStatus GetPermissionStatus();
    static void RequestPermission(std::function<void()> callback, bool openSettingsIfDeclined);
    static void AddPermissionListener(Listener<NotificationStatus> listener);
    static void RemovePermissionListener(const Listener<NotificationStatus>& listener);
    static void AddIntentListener(const std::string& intent, Listener<> callback, bool overrideExisting);
    static void RemoveIntentListener(const std::string& intent, const Listener<>& callback);

    static int CreateSingleNotification(const std::string& title, const std::string& text, const Engine::DateTime& fireTime,
                                        const std::string& reason, const std::optional<std::string>& bigPicturePath = std::nullopt);
    static int CreateSingleNotification(const std::string& title, const std::string& text, const Engine::DateTime& fireTime,
                                        const std::string& reason, const std::shared_ptr<Engine::Texture>& bigPicture);
    static int CreateRepeatingNotification(const std::string& title, const std::string& text, int repeatInterval, int deltaMinutes,
                                           const std::string& reason, const std::optional<std::string>& bigPicturePath = std::nullopt);
    static int CreateRepeatingNotification(const std::string& title, const std::string& text, int repeatInterval, int deltaMinutes,
                                           const std::string& reason, const std::shared_ptr<Engine::Texture>& bigPicture);
    static int CreateRepeatingNotification(const std::string& title, const std::string& text, const Engine::DateTime& fireTime,
                                           int repeatInterval, const std::string& reason,
                                           const std::optional<std::string>& bigPicturePath = std::nullopt);
    static int CreateRepeatingNotification(const std::string& title, const std::string& text, const Engine::DateTime& fireTime,
                                           int repeatInterval, const std::string& reason, const std::shared_ptr<Engine::Texture>& bigPicture);
    static void CancelNotification(int uniqueId);
    // The platform service reports the launching notification and each one answered while running.
    static void OnNotificationReceived(const std::string& intent);
    static void CancelAfterAppResume(bool paused);
    static std::optional<RespondedNotification> GetLastRespondedNotification();

    // The player's average minute of day at which sessions start; the sessions library installs it
    // (without it: the minute of day now, in universal time).
    static void SetAverageSessionStartMinuteSource(std::function<int()> source);

    // The 32-bit text hash the unique ids are made of (never 0).
    static int UniqueId(const std::string& text);
    // "MM/dd/yyyy HH:mm:ss", the fire time in ids and log lines.
    static std::string GeneralDateTime(const Engine::DateTime& time);

    static void Reset();   // tests: a new service at the next use, not initialised, no listeners
};

}  // namespace Quenor::Ostrel
