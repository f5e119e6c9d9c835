/*
 * Schedules local notifications and routes the player's answers back to game code. Calls on the
 * static facade pass a gate, derive an id from the texts and go to one service object, which
 * remembers the ids it has sent and leaves the platform work to its virtual methods. Answers
 * travel the other way: the service reports an intent, the listeners of that intent run, and the
 * intent is remembered for a while so that a late listener still hears it. Nothing can be
 * scheduled before Init has run, but listeners may be added earlier.
 */
#include "framework/platform/NotificationManager.h"
#include "framework/platform/NotificationFireTimes.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/render/RenderTypes.h"
#include "framework/core/AnalyticsReport.h"
#include "framework/core/AppPauseTracker.h"
#include "framework/core/EngineHub.h"
#include "framework/core/Initializer.h"
#include "framework/core/JsonObject.h"
#include "framework/core/Log.h"
#include "framework/core/NativeData.h"
#include "framework/core/ReflectionHelper.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/RoutineRunner.h"
#include "framework/core/TextureDecompressor.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {

using Tools::Internal::BaseNotificationManager;
namespace fs = std::filesystem;

// Kept as one value so that Reset can replace service, flag and counters together. The service is
// shared because the timer in OnNotificationReceived holds a weak pointer to it and must be able
// to tell that it has gone.
struct NotificationState {
    std::shared_ptr<BaseNotificationManager> instance;
    bool initialized = false;
    std::map<std::string, int> answerCounts;   // answers per intent, for the 120 s window
};

// A function-local static is built at its first use, so it works even when called while other
// files' globals are still being set up.
NotificationState& NS() {
    static NotificationState s;
    return s;
}

// Held apart from NotificationState, so an installed source survives Reset.
std::function<int()>& AverageStartMinute() {
    static std::function<int()> source;
    return source;
}

// The bool exists only to make the lambda run during static initialisation; it hands Init to the
// Initializer under a type name and a step name.
const bool notificationStepRegistered = [] {
    Initializer::Provide("Quenor.Ostrel.NotificationManager", "Init", &NotificationManager::Init);
    return true;
}();

// The values sent from this file: 0 when the popup is about to be shown, 1 when it ended in
// acceptance, -1 when it ended otherwise, -2 when permission is asked for but was already
// declined.
void LogStatusEvent(int status) { AnalyticsReport::LogEvent("notification_status", {{"status", static_cast<std::int32_t>(status)}}); }

// Number 3 gives n_img_3.png. RemoveBigPictures finds the files by this pattern, so the two must
// change together.
fs::path BigPicture(int number) {
    return fs::path(NativeData::PersistentDataPath()) /
           (std::string(BaseNotificationManager::_BIG_PICTURE_PREFIX) + std::to_string(number) + ".png");
}

// Fills with zeros at the left and does not shorten: Pad(7, 2) is "07", Pad(123, 2) stays "123".
// The sizes are compared first because the unsigned subtraction would wrap for a longer text.
std::string Pad(int value, int width) {
    std::string text = std::to_string(value);
    return std::string(text.size() < static_cast<std::size_t>(width) ? width - text.size() : 0, '0') + text;
}

// Returns 1 to go on and 0 to refuse. The initialised flag is tested first, so a call made before
// Init does not create the service. The interval counts days and must be at least 1; it is ignored
// for single notifications.
int Gate(bool repeating, int repeatInterval) {
    if (!NS().initialized || !NotificationManager::Instance().Enabled) return 0;
    if (repeating && repeatInterval < 1) return 0;
    return 1;
}

// The source is tested before the call because calling an empty std::function throws. The result
// is a minute of the day: 18:30 is 1110.
int CurrentAverageStartMinute() {
    if (AverageStartMinute()) return AverageStartMinute()();
    return static_cast<int>(Engine::WallClock::UtcNow().TimeOfDay().TotalMinutes());
}

}  // namespace

const char* ToString(NotificationStatus status) {
    switch (status) {
        case NotificationStatus::Declined: return "Declined";
        case NotificationStatus::Undetermined: return "Undetermined";
        case NotificationStatus::Accepted: return "Accepted";
    }
    // Reached only by a number outside the enum that was cast to it.
    return "Undetermined";
}

namespace Tools::Internal {

BaseNotificationManager::BaseNotificationManager() {
    // Only "enabled" is read; its default is on.
    auto config = RemoteConfigManager::GetJsonDictionary<JsonObject>("DEZ_notification");
    // A missing config, a missing key or a None value leaves Enabled at the true of its
    // initialiser, so only a stored value can switch notifications off.
    if (!config) return;
    auto it = config->find("enabled");
    if (it != config->end() && !it->second.IsNone()) Enabled = it->second.BoolValue();
}

// Only the bookkeeping: a platform override has to call this and also withdraw the notification
// from the system. erase returns 0 for an unknown id, which then passes without a log line.
void BaseNotificationManager::Cancel(int uniqueId) {
    if (NotificationSet.erase(uniqueId))
        Log::Info("NOTIFICATION", "Cancelled notification with unique id: " + std::to_string(uniqueId));
}

// The first request for an id wins; a repeat is logged and not sent again. Since the id covers
// title, text and fire time, a repeat that differs only in intent or picture counts as the same
// notification.
void BaseNotificationManager::SendSingleNotification(const std::string& title, const std::string& text, const Engine::DateTime& fireTime,
                                                     const std::string& intent, int uniqueId,
                                                     const std::optional<std::string>& bigPicturePath) {
    const std::string when = NotificationManager::GeneralDateTime(fireTime);
    if (NotificationSet.count(uniqueId)) {
        Log::Info("NOTIFICATION", "Single notification has already been set (" + when + "): " + text);
    } else {
        SendSingleNotificationInternal(title, text, fireTime, intent, uniqueId, bigPicturePath);
        Log::Info("NOTIFICATION", "Single notification is set (" + when + "): " + text);
    }
    NotificationSet.insert(uniqueId);
}

void BaseNotificationManager::SendRepeatingNotification(const std::string& title, const std::string& text, int repeatInterval,
                                                        int deltaMinutes, int avgSessionStartMinute, const std::string& intent,
                                                        int uniqueId, const std::optional<std::string>& bigPicturePath) {
    // Here the latest request wins, unlike the single form: the id leaves out time and interval,
    // so a new schedule for the same text has to replace the old one. Cancel is virtual and so
    // reaches the platform; it also erases the id, which is why the insert comes last.
    if (NotificationSet.count(uniqueId)) Cancel(uniqueId);
    SendRepeatingNotificationInternal(title, text, repeatInterval, deltaMinutes, avgSessionStartMinute, intent, uniqueId, bigPicturePath);
    NotificationSet.insert(uniqueId);
}

// Shares its ids with the minutes form above, as both hash title and text alone. Scheduling a text
// in one form therefore replaces the same text scheduled in the other.
void BaseNotificationManager::SendRepeatingNotification(const std::string& title, const std::string& text, int repeatInterval,
                                                        const Engine::DateTime& fireTime, const std::string& intent, int uniqueId,
                                                        const std::optional<std::string>& bigPicturePath) {
    if (NotificationSet.count(uniqueId)) Cancel(uniqueId);
    SendRepeatingNotificationInternal(title, text, repeatInterval, fireTime, intent, uniqueId, bigPicturePath);
    NotificationSet.insert(uniqueId);
}

// Every platform popup has to end here, because this call reports the resume that matches the
// pause begun in RequestPermission. The asker's own callback runs before the general status
// listeners.
void BaseNotificationManager::OnNotificationRequestCompleted(const std::function<void()>& callback, NotificationStatus status) {
    AppPauseTracker::NotifyResume(PauseReason::NotificationConsent);
    LogStatusEvent(status == NotificationStatus::Accepted ? 1 : -1);
    if (callback) ListenerControlExtensions::SafeInvoke(Listener<>(callback, "NotificationPermissionCallback"));
    ListenerControlExtensions::SafeInvoke(OnNotificationStatusChanged, status);
}

// Returns the lowest free number: with n_img_0.png and n_img_2.png present it is n_img_1.png.
// Nothing is reserved, so the file must be created before the next call. The error_code form of
// exists does not throw; a failed check counts as free and ends the search.
std::string BaseNotificationManager::GetBigPicturePath() {
    for (int i = 0;; ++i) {
        fs::path path = BigPicture(i);
        std::error_code error;
        if (!fs::exists(path, error)) return path.string();
    }
}

// An empty result means "send without a picture"; failures to encode or write end in a warning,
// not in an exception for the caller.
std::optional<std::string> BaseNotificationManager::WriteBigPicture(const std::shared_ptr<Engine::Texture>& texture) {
    if (!texture) return std::nullopt;
    if (!texture->IsReadable()) {
        Log::Warning("NOTI", "Big picture texture is not readable. Setting the notification without image. Make sure the "
                             "'Read/Write Enabled' option is checked in the texture import settings.");
        return std::nullopt;
    }
    const std::string path = GetBigPicturePath();
    try {
        std::vector<std::uint8_t> png = texture->EncodePng();
        // When direct encoding yields nothing, a decompressed copy is tried. If that fails too,
        // the throw below leads to the same warning and empty result as a failed write.
        if (png.empty())
            if (auto plain = TextureDecompressor::DecompressTexture(texture)) png = plain->EncodePng();
        if (png.empty()) throw std::runtime_error("the picture could not be encoded");
        // Written under a temporary name, so the .png name appears only with the rename. The inner
        // block ends the stream's life before that, as its destructor flushes the buffer and
        // closes the file.
        const std::string temporary = path + ".tmp";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
            if (!out) throw std::runtime_error("cannot write " + temporary);
        }
        fs::rename(temporary, path);
        return path;
    } catch (const std::exception& e) {
        Log::Warning("NOTIFICATION", "Failed to write big picture to path: " + path + " Exception: " + e.what());
        return std::nullopt;
    }
}

void BaseNotificationManager::RemoveBigPictures() {
    // Every numbered picture, also behind a gap: one left after a gap would stay for good.
    static const std::regex name(std::string(_BIG_PICTURE_PREFIX) + "[0-9]+\\.png");
    std::error_code error;
    fs::directory_iterator it(NativeData::PersistentDataPath(), error);
    if (error) return;
    // Collected first and deleted afterwards, because deleting files while the iterator walks the
    // folder leaves it unspecified what the walk still returns.
    std::vector<fs::path> doomed;
    for (const auto& entry : it)
        if (std::regex_match(entry.path().filename().string(), name)) doomed.push_back(entry.path());
    for (const auto& path : doomed) fs::remove(path, error);
}

// Counts from today's local midnight; 1440 minutes are one day. Average 1110 with delta -30 gives
// 2520 minutes, tomorrow 18:00. A negative sum falls on today: average 10 with delta -30 gives
// 1420, today 23:40.
Engine::DateTime RepeatingFireTime(int deltaMinutes, int avgSessionStartMinute) {
    return Engine::WallClock::Now().Date().AddMinutes(deltaMinutes + avgSessionStartMinute + 1440);
}

}  // namespace Tools::Internal

// The returned reference is valid until Reset. If the registry throws or yields nothing, the
// placeholder is stored, so callers need no null check and the lookup is not tried again.
NotificationManager::Service& NotificationManager::Instance() {
    auto& s = NS();
    if (!s.instance) {
        try {
            s.instance = ReflectionHelper::GetServiceInstance<Service>();
        } catch (const std::exception& e) {
            Log::Error("NOTI", std::string("No notification service: ") + e.what());
        }
        if (!s.instance) s.instance = std::make_shared<Tools::Internal::NotificationManagerPlaceholder>();
    }
    return *s.instance;
}

void NotificationManager::Init() {
    auto& s = NS();
    if (s.initialized) return;
    // Set before the rest because the service's Init can call back into this class: Android
    // reports the launching notification from there, and its listeners may run at once.
    s.initialized = true;
    BaseEngineHub::AddPauseListener(Listener<bool>(&NotificationManager::CancelAfterAppResume, "CancelAfterAppResume"));
    Log::InfoSilent("NOTI", std::string("Permission status: ") + ToString(GetPermissionStatus()));
    Instance().Init();
}

bool NotificationManager::Initialized() { return NS().initialized; }

NotificationStatus NotificationManager::GetPermissionStatus() { return Instance().GetPermissionStatus(); }

// The callback is used only when the popup is shown. With permission already accepted or declined
// it is dropped without being called, so a caller cannot wait for it.
void NotificationManager::RequestPermission(std::function<void()> callback, bool openSettingsIfDeclined) {
    const NotificationStatus status = GetPermissionStatus();
    Log::InfoSilent("NOTI", std::string("Permission status: ") + ToString(status));
    switch (status) {
        case NotificationStatus::Accepted:
            return;
        case NotificationStatus::Undetermined:
            LogStatusEvent(0);
            // Has to precede the popup, whose completion reports the matching resume; the other
            // way round the resume could come first.
            AppPauseTracker::NotifyPause(PauseReason::NotificationConsent);
            Instance().CallAuthorizationPopup(std::move(callback));
            return;
        case NotificationStatus::Declined:
            LogStatusEvent(-2);
            if (openSettingsIfDeclined) Instance().OpenSettings();
            return;
    }
}

void NotificationManager::AddPermissionListener(Listener<NotificationStatus> listener) {
    Instance().OnNotificationStatusChanged.Add(std::move(listener));
}
void NotificationManager::RemovePermissionListener(const Listener<NotificationStatus>& listener) {
    Instance().OnNotificationStatusChanged.Remove(listener);
}

void NotificationManager::AddIntentListener(const std::string& intent, Listener<> callback, bool overrideExisting) {
    Service& service = Instance();
    // Covers an answer that came before its listener, such as the one that launched the
    // application. The callback is then stored as well and hears later answers too.
    if (service.SucceededIntentSet.count(intent) && callback) ListenerControlExtensions::SafeInvoke(callback);
    auto it = service.IntentCallbackDictionary.find(intent);
    if (it != service.IntentCallbackDictionary.end() && !overrideExisting) {
        it->second.Add(std::move(callback));
    } else {
        // With overrideExisting the fresh list replaces all listeners of this intent, not just
        // one.
        ListenerDelegate<> listeners;
        listeners.Add(std::move(callback));
        service.IntentCallbackDictionary[intent] = std::move(listeners);
    }
}

void NotificationManager::RemoveIntentListener(const std::string& intent, const Listener<>& callback) {
    Service& service = Instance();
    auto it = service.IntentCallbackDictionary.find(intent);
    if (it == service.IntentCallbackDictionary.end()) return;
    it->second.Remove(callback);
    // Drops the entry with its last listener, so the dictionary keeps no empty lists from
    // removals.
    if (it->second.IsNull()) service.IntentCallbackDictionary.erase(it);
}

int NotificationManager::CreateSingleNotification(const std::string& title, const std::string& text, const Engine::DateTime& fireTime,
                                                  const std::string& reason, const std::optional<std::string>& bigPicturePath) {
    if (!Gate(false, 0)) return 0;
    // The comparison is with local time, so fireTime must be local too. A time already past is
    // refused with 0.
    if (Engine::WallClock::Now() > fireTime) return 0;
    // The fire time is part of the id, so one text can be scheduled for several times side by
    // side.
    const int id = UniqueId(title + text + GeneralDateTime(fireTime));
    Instance().SendSingleNotification(title, text, fireTime, reason, id, bigPicturePath);
    return id;
}

// WriteBigPicture returns an optional path, so this resolves to the overload above. The service
// receives only that path, so the file has to stay on disk until the notification has used it.
int NotificationManager::CreateSingleNotification(const std::string& title, const std::string& text, const Engine::DateTime& fireTime,
                                                  const std::string& reason, const std::shared_ptr<Engine::Texture>& bigPicture) {
    return CreateSingleNotification(title, text, fireTime, reason, Service::WriteBigPicture(bigPicture));
}

int NotificationManager::CreateRepeatingNotification(const std::string& title, const std::string& text, int repeatInterval,
                                                     int deltaMinutes, const std::string& reason,
                                                     const std::optional<std::string>& bigPicturePath) {
    if (!Gate(true, repeatInterval)) return 0;
    const int id = UniqueId(title + text);
    // The average is read now and becomes part of the schedule; a later change of it takes effect
    // only when the notification is created again.
    Instance().SendRepeatingNotification(title, text, repeatInterval, deltaMinutes, CurrentAverageStartMinute(), reason, id, bigPicturePath);
    Log::Info("NOTIFICATION", "Repeating notification is set (p" + std::to_string(repeatInterval) + "): " + text);
    return id;
}

int NotificationManager::CreateRepeatingNotification(const std::string& title, const std::string& text, int repeatInterval,
                                                     int deltaMinutes, const std::string& reason,
                                                     const std::shared_ptr<Engine::Texture>& bigPicture) {
    return CreateRepeatingNotification(title, text, repeatInterval, deltaMinutes, reason, Service::WriteBigPicture(bigPicture));
}

int NotificationManager::CreateRepeatingNotification(const std::string& title, const std::string& text, const Engine::DateTime& fireTime,
                                                     int repeatInterval, const std::string& reason,
                                                     const std::optional<std::string>& bigPicturePath) {
    if (!Gate(true, repeatInterval)) return 0;
    const int id = UniqueId(title + text);
    // The order of arguments changes here: the facade takes the fire time before the interval, the
    // service takes it after.
    Instance().SendRepeatingNotification(title, text, repeatInterval, fireTime, reason, id, bigPicturePath);
    Log::Info("NOTIFICATION", "Repeating notification is set (p" + std::to_string(repeatInterval) + "): " + text);
    return id;
}

int NotificationManager::CreateRepeatingNotification(const std::string& title, const std::string& text, const Engine::DateTime& fireTime,
                                                     int repeatInterval, const std::string& reason,
                                                     const std::shared_ptr<Engine::Texture>& bigPicture) {
    return CreateRepeatingNotification(title, text, fireTime, repeatInterval, reason, Service::WriteBigPicture(bigPicture));
}

void NotificationManager::CancelNotification(int uniqueId) { Instance().Cancel(uniqueId); }

void NotificationManager::OnNotificationReceived(const std::string& intent) {
    AnalyticsReport::LogEvent("notification_succeeded", {{"intent", intent}});
    Log::Info("NOTIFICATION", "User responded to notification: " + intent);
    Service& service = Instance();
    auto it = service.IntentCallbackDictionary.find(intent);
    if (it != service.IntentCallbackDictionary.end()) {
        ListenerDelegate<> listeners = it->second;   // a listener may remove itself
        ListenerControlExtensions::SafeInvoke(listeners);
    }
    // Added after the listeners have run: a listener that registers another for the same intent
    // does not set it off on the spot, unless an earlier answer is still remembered.
    service.SucceededIntentSet.insert(intent);
    // Only the latest answer's timer forgets the intent: a second answer keeps its own 120 s.
    const int answer = ++NS().answerCounts[intent];
    // Example: answers at 0 s and 100 s count 1 and 2. The timer at 120 s finds 2 instead of 1 and
    // leaves the intent; the one at 220 s erases it. The weak pointer keeps the timer from
    // prolonging the service's life.
    std::weak_ptr<Service> weak = NS().instance;
    RoutineRunner::InvokeAfterSecondsRealtime(
        [weak, intent, answer] {
            auto alive = weak.lock();
            // The instance is compared as well, since someone else may keep an old service alive
            // after Reset while the counters already belong to the new state.
            if (!alive || alive.get() != NS().instance.get() || NS().answerCounts[intent] != answer) return;
            alive->SucceededIntentSet.erase(intent);
        },
        Service::SUCCEEDED_INTENT_SECONDS);
}

// The hub reports both directions here; only false, the return to the application, does anything.
void NotificationManager::CancelAfterAppResume(bool paused) {
    if (paused || !Instance().Enabled) return;
    Instance().CancelDisplayed();
    Service::RemoveBigPictures();
}

std::optional<RespondedNotification> NotificationManager::GetLastRespondedNotification() {
    return Instance().GetLastRespondedNotification();
}

// An empty function brings back the fallback of CurrentAverageStartMinute.
void NotificationManager::SetAverageSessionStartMinuteSource(std::function<int()> source) { AverageStartMinute() = std::move(source); }

// The same text gives the same id in every run. Ids can be negative ("a" gives -468965076), so
// test for 0 and not for a positive value. The arithmetic stays unsigned because it relies on
// wrapping at 32 bits, and unsigned char keeps bytes above 127 alike on all compilers.
int NotificationManager::UniqueId(const std::string& text) {
    std::uint32_t hash = 2166136261u;   // FNV-1a
    for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
    const auto id = static_cast<std::int32_t>(hash);
    return id == 0 ? 1 : id;   // 0 means "not scheduled"
}

// Single ids hash this text, so another format would change the ids of the same notifications.
// Fractions of a second are left out: two times within one second give one id.
std::string NotificationManager::GeneralDateTime(const Engine::DateTime& time) {
    return Pad(time.Month(), 2) + "/" + Pad(time.Day(), 2) + "/" + Pad(time.Year(), 4) + " " + Pad(time.Hour(), 2) + ":" +
           Pad(time.Minute(), 2) + ":" + Pad(time.Second(), 2);
}

void NotificationManager::Reset() {
    // The listener is built from the same function and name as in Init so that it matches the one
    // added there. This must come before the state is replaced, which clears the flag.
    if (NS().initialized) BaseEngineHub::RemovePauseListener(Listener<bool>(&NotificationManager::CancelAfterAppResume, "CancelAfterAppResume"));
    NS() = NotificationState{};
}

}  // namespace Quenor::Ostrel

// Type descriptions of NotificationManager.h.
namespace Quenor::Ostrel::Tools::Internal {
LEXORA_TYPE(BaseNotificationManager, "Quenor.Ostrel.Tools.Internal.BaseNotificationManager") { t.Module("Quenor.Ostrel"); }
LEXORA_TYPE(NotificationManagerPlaceholder, "Quenor.Ostrel.Tools.Internal.NotificationManagerPlaceholder") {
    t.Module("Quenor.Ostrel").Base<BaseNotificationManager>();
}
}  // namespace Quenor::Ostrel::Tools::Internal
