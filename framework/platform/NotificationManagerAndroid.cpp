/*
 * Carries the notification service onto Android's notification center. Requests from the base
 * class are built into an AndroidNotification and sent under an explicit id on one channel;
 * answers return through a handler that Init sets on the center and go on to the static facade.
 * The center is reached through one replaceable slot that falls back to a center doing nothing, so
 * the methods here need no null test. A permission request is awaited in a routine, frame by
 * frame, and reported to the base class at its end.
 */
#include "framework/platform/NotificationManagerAndroid.h"

#include "engine/core/Routine.h"
#include "framework/core/Log.h"
#include "framework/platform/NotificationFireTimes.h"
#include "framework/core/RoutineRunner.h"
#include "framework/platform/NativeBridgeAndroid.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {

// The slot is empty until Install or the first call of Center fills it.
std::shared_ptr<AndroidNotificationCenter>& InstalledCenter() {
    static std::shared_ptr<AndroidNotificationCenter> center;
    return center;
}

// What an application without the system service answers: nothing is shown or asked.
class AbsentNotificationCenter : public AndroidNotificationCenter {
public:
    void CancelAllDisplayedNotifications() override {}
    void CancelAllScheduledNotifications() override {}
    void RegisterNotificationChannel(const AndroidNotificationChannel&) override {}
    std::optional<AndroidNotificationIntent> GetLastNotificationIntent() override { return std::nullopt; }
    void SendNotificationWithExplicitID(const AndroidNotification&, const std::string&, int) override {}
    void CancelScheduledNotification(int) override {}
    // Becomes Undetermined in GetPermissionStatus, so RequestPermission still goes the way of the
    // popup.
    AndroidPermissionStatus UserPermissionToPost() override { return AndroidPermissionStatus::NotRequested; }
    // AwaitPermission takes a null request for a refusal, so the request still completes and its
    // callback runs.
    std::shared_ptr<AndroidPermissionRequest> RequestPermission(const std::string&) override { return nullptr; }
};

// Also refills the slot after a null was installed. The reference lives only as long as that
// center stays installed or is otherwise held, so do not keep it across an Install.
AndroidNotificationCenter& Center() {
    if (!InstalledCenter()) InstalledCenter() = std::make_shared<AbsentNotificationCenter>();
    return *InstalledCenter();
}

// Both parameters are taken by value: a coroutine copies them into its own frame, whereas
// references could dangle once it has been suspended and the caller has returned.
Engine::Routine AwaitPermission(std::shared_ptr<AndroidPermissionRequest> request, std::function<void()> callback) {
    while (request && request->Status() == AndroidPermissionStatus::RequestPending) co_await Engine::NextFrame{};
    // Only Allowed counts as acceptance; a null request and any other final status are reported as
    // Declined.
    const bool allowed = request && request->Status() == AndroidPermissionStatus::Allowed;
    NotificationManager::Instance().OnNotificationRequestCompleted(callback, allowed ? NotificationStatus::Accepted : NotificationStatus::Declined);
}

}  // namespace

std::shared_ptr<AndroidNotificationCenter> AndroidNotificationCenter::Current() {
    // Called for its side effect of filling an empty slot, so the pointer returned is not null.
    Center();
    return InstalledCenter();
}
// A center should be installed before Init, which sets the answer handler and registers the
// channel only on the center of that moment.
void AndroidNotificationCenter::Install(std::shared_ptr<AndroidNotificationCenter> center) { InstalledCenter() = std::move(center); }

namespace Tools::Internal {

// Only describes the channel; Init registers it. Android fixes a channel's vibration and lights
// when it is first created, so changing them here under the same id has no effect where the
// channel already exists.
NotificationManagerAndroid::NotificationManagerAndroid() {
    defaultChannel.id = CHANNEL_ID;
    defaultChannel.name = "Quenor Notification";
    defaultChannel.description = CHANNEL_DESCRIPTION;
    defaultChannel.importance = 4;
    defaultChannel.canBypassDnd = false;
    defaultChannel.canShowBadge = true;
    defaultChannel.enableLights = true;
    defaultChannel.enableVibration = true;
    defaultChannel.vibrationPattern = {0, 20, 20, 80};
    defaultChannel.lockScreenVisibility = 1;
}

void NotificationManagerAndroid::Init() {
    AndroidNotificationCenter& center = Center();
    // Schedules of an earlier run outlive the process, so a disabled service still has to clear
    // them. It then leaves without handler or channel.
    if (!Enabled) {
        center.CancelAllDisplayedNotifications();
        center.CancelAllScheduledNotifications();
        return;
    }
    // The tap that launched the application came before any handler was set, so it is reported by
    // hand. Listeners added within the following 120 s still hear it.
    if (auto launching = center.GetLastNotificationIntent()) NotificationManager::OnNotificationReceived(launching->notification.intentData);
    // The handler captures nothing and calls the static facade, so it does not dangle when the
    // service is replaced.
    center.OnNotificationReceived = [](const AndroidNotificationIntent& received) {
        NotificationManager::OnNotificationReceived(received.notification.intentData);
    };
    // Every run starts with nothing scheduled: the game schedules again when it is paused.
    center.CancelAllDisplayedNotifications();
    center.CancelAllScheduledNotifications();
    // Android shows no notification on an unknown channel, so this has to happen before the first
    // send.
    center.RegisterNotificationChannel(defaultChannel);
}

void NotificationManagerAndroid::CancelDisplayed() { Center().CancelAllDisplayedNotifications(); }

// Shared by single and repeating notifications; the repeat interval is left for the repeating form
// to set. The intent travels as intentData and is what the answer handler reads back.
AndroidNotification NotificationManagerAndroid::Build(const std::string& title, const std::string& text, const Engine::DateTime& fireTime,
                                                      const std::string& intent, const std::optional<std::string>& bigPicturePath) const {
    AndroidNotification n;
    n.title = title;
    n.text = text;
    n.smallIcon = "noti_small";
    n.largeIcon = "noti_large";
    n.fireTime = fireTime;
    n.intentData = intent;
    n.bigPicture = bigPicturePath;
    return n;
}

void NotificationManagerAndroid::SendSingleNotificationInternal(const std::string& title, const std::string& text,
                                                                const Engine::DateTime& fireTime, const std::string& intent, int uniqueId,
                                                                const std::optional<std::string>& bigPicturePath) {
    // The id is passed on unchanged, so Cancel can later name the same notification to the center.
    Center().SendNotificationWithExplicitID(Build(title, text, fireTime, intent, bigPicturePath), CHANNEL_ID, uniqueId);
}

void NotificationManagerAndroid::SendRepeatingNotificationInternal(const std::string& title, const std::string& text, int repeatInterval,
                                                                   int deltaMinutes, int avgSessionStartMinute, const std::string& intent,
                                                                   int uniqueId, const std::optional<std::string>& bigPicturePath) {
    // The minutes are turned into a fixed local time here; the DateTime argument selects the
    // overload below.
    SendRepeatingNotificationInternal(title, text, repeatInterval, RepeatingFireTime(deltaMinutes, avgSessionStartMinute), intent, uniqueId,
                                      bigPicturePath);
}

void NotificationManagerAndroid::SendRepeatingNotificationInternal(const std::string& title, const std::string& text, int repeatInterval,
                                                                   const Engine::DateTime& fireTime, const std::string& intent,
                                                                   int uniqueId, const std::optional<std::string>& bigPicturePath) {
    AndroidNotification n = Build(title, text, fireTime, intent, bigPicturePath);
    // An interval of 7 repeats every seven days, counted from fireTime.
    n.repeatInterval = Engine::TimeSpan::FromDays(repeatInterval);
    Center().SendNotificationWithExplicitID(n, CHANNEL_ID, uniqueId);
}

// All three forms of refusal become Declined, for which RequestPermission offers the settings
// instead of a popup. The default takes in requests not yet made or still pending.
NotificationStatus NotificationManagerAndroid::GetPermissionStatus() {
    switch (Center().UserPermissionToPost()) {
        case AndroidPermissionStatus::Allowed: return NotificationStatus::Accepted;
        case AndroidPermissionStatus::Denied:
        case AndroidPermissionStatus::DeniedDontAskAgain:
        case AndroidPermissionStatus::NotificationsBlockedForApp: return NotificationStatus::Declined;
        default: return NotificationStatus::Undetermined;
    }
}

void NotificationManagerAndroid::CallAuthorizationPopup(std::function<void()> callback) {
    // The callback moves into the routine, which hands it to OnNotificationRequestCompleted once
    // the request is no longer pending.
    RoutineRunner::Invoke(AwaitPermission(Center().RequestPermission(AndroidNotificationCenter::POST_NOTIFICATIONS), std::move(callback)));
}

void NotificationManagerAndroid::OpenSettings() {
    // An exception of any type ends here and does not reach the caller of RequestPermission.
    try {
        NativeBridgeAndroid::OpenSettings();
    } catch (...) {
    }
}

// Both halves are needed: the base forgets the id, so that the same single notification can be
// scheduled again, and the center withdraws it. The center is asked even for an id the base does
// not know.
void NotificationManagerAndroid::Cancel(int uniqueId) {
    BaseNotificationManager::Cancel(uniqueId);
    Center().CancelScheduledNotification(uniqueId);
}

std::optional<RespondedNotification> NotificationManagerAndroid::GetLastRespondedNotification() {
    auto intent = Center().GetLastNotificationIntent();
    if (!intent) return std::nullopt;
    return RespondedNotification{intent->id, intent->notification.intentData};
}

}  // namespace Tools::Internal
}  // namespace Quenor::Ostrel

// Type descriptions of NotificationManagerAndroid.h.
namespace Quenor::Ostrel::Tools::Internal {
LEXORA_TYPE(NotificationManagerAndroid, "Quenor.Ostrel.Tools.Internal.NotificationManagerAndroid") {
    t.Module("Quenor.Ostrel").Base<BaseNotificationManager>();
}
}  // namespace Quenor::Ostrel::Tools::Internal
