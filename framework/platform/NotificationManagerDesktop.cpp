/*
 * Keeps scheduled notifications in memory and posts them over a notification bus while the process
 * runs. The Send methods file entries in _scheduled by unique id. Once Init has registered Tick
 * for updates, Tick passes due entries to Show, which posts them and records the bus handle in
 * _shown; clicked handles are then looked up there to find their intent. SetBusFactory has to be
 * called before construction and SetLaunchIntent before Init to have an effect. Entries live only
 * in this object, so they end with it.
 */
#include "framework/platform/NotificationManagerDesktop.h"

#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/WindowRaise.h"
#include "framework/core/EngineHub.h"
#include "framework/core/Log.h"
#include "framework/platform/NotificationFireTimes.h"
#include "framework/platform/FreedesktopNotificationBus.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel::Tools::Internal {

namespace {

// A function-local static is built on first use, so the value can be set before any manager
// exists.
std::optional<std::string>& LaunchIntent() {
    static std::optional<std::string> reason;
    return reason;
}

std::function<std::shared_ptr<DesktopNotificationBus>()>& BusFactory() {
    static std::function<std::shared_ptr<DesktopNotificationBus>()> factory;
    return factory;
}

}  // namespace

void NotificationManagerDesktop::SetLaunchIntent(std::optional<std::string> reason) { LaunchIntent() = std::move(reason); }
void NotificationManagerDesktop::SetBusFactory(std::function<std::shared_ptr<DesktopNotificationBus>()> factory) {
    BusFactory() = std::move(factory);
}

NotificationManagerDesktop::NotificationManagerDesktop() {
    // An unset factory and one that returns null both lead to the default bus, so _bus is non-null
    // in every other method.
    _bus = BusFactory() ? BusFactory()() : nullptr;
    if (!_bus) _bus = std::make_shared<FreedesktopNotificationBus>();
}

NotificationManagerDesktop::~NotificationManagerDesktop() {
    // The registered listener holds a plain pointer to this object, so it must be gone before the
    // members are destroyed.
    if (_ticking) BaseEngineHub::RemoveUpdateListener(Listener<>(this, &NotificationManagerDesktop::Tick));
}

void NotificationManagerDesktop::Init() {
    // When disabled, Tick is never registered here: entries can still be scheduled, but nothing
    // shows them.
    if (!Enabled) return;
    if (LaunchIntent() && !LaunchIntent()->empty()) {
        // Stored before the event is raised, so a handler that asks for the last responded
        // notification already gets this one.
        _lastResponded = RespondedNotification{LAUNCH_NOTIFICATION_ID, *LaunchIntent()};
        NotificationManager::OnNotificationReceived(*LaunchIntent());
    }
    // _ticking keeps a repeated Init from registering Tick twice, and tells the destructor whether
    // there is a listener to remove.
    if (!_ticking) BaseEngineHub::AddUpdateListener(Listener<>(this, &NotificationManagerDesktop::Tick, "NotificationManagerDesktop.Tick"));
    _ticking = true;
}

void NotificationManagerDesktop::Show(int uniqueId, Scheduled& entry) {
    const std::uint32_t handle = _bus->Show(entry.title, entry.text);
    // A handle of 0 means nothing was posted. The entry is left untouched, and Tick still drops or
    // advances it, so this showing is not tried again.
    if (!handle) {
        Log::Info("NOTIFICATION", "No notification service; due notification: " + entry.title + ": " + entry.text);
        return;
    }
    // The new showing is already posted at this point. With old handle 7 and new handle 9, 7 is
    // closed and leaves _shown, then 9 takes its place in both the entry and _shown.
    if (entry.handle) {
        _bus->Close(entry.handle);   // a repeating one replaces its last showing
        _shown.erase(entry.handle);
    }
    entry.handle = handle;
    _shown[handle] = {uniqueId, entry.intent};
}

namespace {
constexpr double ClickPollSeconds = 0.5;
}  // namespace

void NotificationManagerDesktop::Tick() {
    // Read once, so all entries are judged against the same instant and those left afterwards lie
    // strictly later than it.
    const Engine::DateTime now = Engine::WallClock::Now();
    // Finished ids are collected first, because erasing from the map inside the range loop would
    // invalidate its iterator.
    std::vector<int> done;
    for (auto& [id, entry] : _scheduled) {
        if (entry.fireTime > now) continue;
        Show(id, entry);
        // A repeating entry moves on in whole intervals until it lies in the future, so missed
        // showings collapse into one. Due on day 1 with repeatDays 2 and now late on day 6, it is
        // shown once and goes 3, 5, 7. An interval of 0 or less must leave before that loop, which
        // would otherwise never end.
        if (entry.repeatDays <= 0) {
            done.push_back(id);
            continue;
        }
        while (entry.fireTime <= now) entry.fireTime = entry.fireTime.AddDays(entry.repeatDays);
    }
    for (int id : done) {
        // A shown single one stays clickable through _shown.
        auto it = _scheduled.find(id);
        if (it != _scheduled.end()) _scheduled.erase(it);
    }
    for (std::uint32_t handle : _bus->Poll()) {
        auto it = _shown.find(handle);
        // The handle may have been closed or replaced since it was posted; such clicks are
        // ignored.
        if (it == _shown.end()) continue;
        _lastResponded = RespondedNotification{static_cast<int>(handle), it->second.second};
        Log::Info("NOTIFICATION", "Notification clicked: " + it->second.second);
        // Removed only after its intent has been read, since the iterator is dead from here on. A
        // second click report for the same handle then finds nothing.
        _shown.erase(it);
        Engine::WindowRaise::Raise();
    }
    // The loop sleeps between frames: ask for the frame of the next showing, and look for clicks on
    // shown ones now and then.
    auto& loop = Engine::FrameLoop::Instance();
    // Due entries were removed or advanced above, so each delay is positive: one due 90 seconds
    // after now asks for a frame in 90 seconds.
    for (const auto& [id, entry] : _scheduled) loop.RequestFrameIn((entry.fireTime - now).TotalSeconds());
    // Clicks are read only by polling in Tick, so while something is shown a frame is needed about
    // every half second.
    if (!_shown.empty()) loop.RequestFrameIn(ClickPollSeconds);
}

void NotificationManagerDesktop::CancelDisplayed() {
    for (const auto& [handle, shown] : _shown) _bus->Close(handle);
    _shown.clear();
    // The handles were just closed; clearing them keeps the next Show of a repeating entry from
    // closing a stale one. The schedule itself stays.
    for (auto& [id, entry] : _scheduled) entry.handle = 0;
}

void NotificationManagerDesktop::SendSingleNotificationInternal(const std::string& title, const std::string& text,
                                                                const Engine::DateTime& fireTime, const std::string& intent, int uniqueId,
                                                                const std::optional<std::string>&) {
    // An entry with the same id is overwritten. Its showing, if there is one, stays in _shown
    // under the old handle and can still be clicked or cancelled. The picture path is ignored.
    _scheduled[uniqueId] = Scheduled{title, text, intent, fireTime, 0, 0};
}

void NotificationManagerDesktop::SendRepeatingNotificationInternal(const std::string& title, const std::string& text, int repeatInterval,
                                                                   int deltaMinutes, int avgSessionStartMinute, const std::string& intent,
                                                                   int uniqueId, const std::optional<std::string>& bigPicturePath) {
    // Turns the minute values into a date, so both repeating overloads store their entry in one
    // place.
    SendRepeatingNotificationInternal(title, text, repeatInterval, RepeatingFireTime(deltaMinutes, avgSessionStartMinute), intent, uniqueId,
                                      bigPicturePath);
}

void NotificationManagerDesktop::SendRepeatingNotificationInternal(const std::string& title, const std::string& text, int repeatInterval,
                                                                   const Engine::DateTime& fireTime, const std::string& intent,
                                                                   int uniqueId, const std::optional<std::string>&) {
    // repeatInterval is counted in days, and 0 or less makes Tick treat the entry as a single one.
    // A fireTime already past is shown at the next Tick.
    _scheduled[uniqueId] = Scheduled{title, text, intent, fireTime, repeatInterval, 0};
}

NotificationStatus NotificationManagerDesktop::GetPermissionStatus() { return _bus->Permission(); }

void NotificationManagerDesktop::CallAuthorizationPopup(std::function<void()> callback) {
    // The callback is captured by value because the answer may arrive after this call has
    // returned.
    _bus->RequestPermission([callback](NotificationStatus status) {
        NotificationManager::Instance().OnNotificationRequestCompleted(callback, status);
    });
}

void NotificationManagerDesktop::OpenSettings() { _bus->OpenSettings(); }

void NotificationManagerDesktop::Cancel(int uniqueId) {
    BaseNotificationManager::Cancel(uniqueId);
    auto it = _scheduled.find(uniqueId);
    if (it != _scheduled.end()) _scheduled.erase(it);
    // Searches by unique id, as _shown is keyed by handle: a single notification has left
    // _scheduled once shown, and one id can have several showings. erase returns the next element,
    // so the iterator advances only in the other branch.
    for (auto shown = _shown.begin(); shown != _shown.end();) {
        if (shown->second.first == uniqueId) {
            _bus->Close(shown->first);
            shown = _shown.erase(shown);
        } else {
            ++shown;
        }
    }
}

std::optional<RespondedNotification> NotificationManagerDesktop::GetLastRespondedNotification() { return _lastResponded; }

}  // namespace Quenor::Ostrel::Tools::Internal

// Type descriptions of NotificationManagerDesktop.h.
namespace Quenor::Ostrel::Tools::Internal {
LEXORA_TYPE(NotificationManagerDesktop, "Quenor.Ostrel.Tools.Internal.NotificationManagerDesktop") {
    t.Module("Quenor.Ostrel").Base<BaseNotificationManager>();
}
}  // namespace Quenor::Ostrel::Tools::Internal
