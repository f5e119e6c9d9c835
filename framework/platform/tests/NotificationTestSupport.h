// Local notifications in tests: a scripted desktop notification bus under a fresh desktop service,
// and a scripted Android notification service. No test reaches a session bus.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/platform/AndroidNotificationCenter.h"
#include "framework/platform/DesktopNotificationBus.h"
#include "framework/platform/NotificationManager.h"
#include "framework/platform/NotificationManagerDesktop.h"

namespace Quenor::Ostrel::Testing {

// Stands in for the session's notification service. It keeps a record of what was shown, and a
// test steers it by setting the public fields before the service under test uses it.
class FakeNotificationBus : public DesktopNotificationBus {
public:
    struct Shown {
        std::uint32_t handle = 0;
        std::string title, body;
        bool open = true;
    };

    std::uint32_t Show(const std::string& title, const std::string& body) override {
        // Handle 0 reports failure, which is why nextHandle starts at 1.
        if (!available) return 0;
        shown.push_back({nextHandle++, title, body, true});
        return shown.back().handle;
    }
    // The entry stays in the list with open set to false, so a test can still read what was
    // closed. An unknown handle changes nothing.
    void Close(std::uint32_t handle) override {
        for (Shown& s : shown)
            if (s.handle == handle) s.open = false;
    }
    // Hands the waiting clicks over and leaves the list empty, so a click is reported once.
    std::vector<std::uint32_t> Poll() override { return std::exchange(clicks, {}); }
    NotificationStatus Permission() override { return permission; }
    // Answers before returning, where a real prompt would take time. The permission is stored
    // first, so a reply that asks for it again already sees the new status.
    void RequestPermission(std::function<void(NotificationStatus)> reply) override {
        ++requests;
        permission = answer;
        reply(answer);
    }
    void OpenSettings() override { ++settingsOpened; }

    // The player clicks the notification shown under that handle.
    void Click(std::uint32_t handle) { clicks.push_back(handle); }
    // The pointers lead into shown and are good until the next Show, which may move the entries.
    std::vector<const Shown*> Open() const {
        std::vector<const Shown*> open;
        for (const Shown& s : shown)
            if (s.open) open.push_back(&s);
        return open;
    }

    bool available = true;   // false: no notification service on the bus
    NotificationStatus permission = NotificationStatus::Accepted;
    NotificationStatus answer = NotificationStatus::Accepted;   // what a request is answered with
    int requests = 0, settingsOpened = 0;
    std::vector<Shown> shown;
    std::vector<std::uint32_t> clicks;
    std::uint32_t nextHandle = 1;
};

// A fresh facade over a desktop service on a new fake bus; no launching notification.
inline std::shared_ptr<FakeNotificationBus> UseFakeNotifications() {
    auto bus = std::make_shared<FakeNotificationBus>();
    // The factory shares this bus with whichever service is made later, so the test sees what that
    // service does. Factory and intent are set before Reset, so the new service starts with both.
    Tools::Internal::NotificationManagerDesktop::SetBusFactory([bus] { return bus; });
    Tools::Internal::NotificationManagerDesktop::SetLaunchIntent(std::nullopt);
    NotificationManager::Reset();
    return bus;
}

// Dropping the factory also lets go of the bus it held, and Reset removes the service that was
// using it.
inline void ForgetFakeNotifications() {
    Tools::Internal::NotificationManagerDesktop::SetBusFactory(nullptr);
    Tools::Internal::NotificationManagerDesktop::SetLaunchIntent(std::nullopt);
    NotificationManager::Reset();
}

// Null when the active service is not the desktop one, so callers check it before use.
inline Tools::Internal::NotificationManagerDesktop* DesktopNotifications() {
    return dynamic_cast<Tools::Internal::NotificationManagerDesktop*>(&NotificationManager::Instance());
}

// Writes most calls into the journal as text, so a test can check their order as well as their
// effect. What is currently scheduled is kept apart, by id.
class FakeAndroidNotifications : public AndroidNotificationCenter {
public:
    struct Request : AndroidPermissionRequest {
        // Stays pending until the test writes an outcome here; the code under test finds it by
        // asking Status again.
        AndroidPermissionStatus status = AndroidPermissionStatus::RequestPending;
        AndroidPermissionStatus Status() override { return status; }
    };

    void CancelAllDisplayedNotifications() override { journal.push_back("cancel displayed"); }
    void CancelAllScheduledNotifications() override {
        journal.push_back("cancel scheduled");
        scheduled.clear();
    }
    void RegisterNotificationChannel(const AndroidNotificationChannel& channel) override {
        journal.push_back("register " + channel.id);
        channels.push_back(channel);
    }
    std::optional<AndroidNotificationIntent> GetLastNotificationIntent() override { return lastIntent; }
    void SendNotificationWithExplicitID(const AndroidNotification& n, const std::string& channel, int id) override {
        journal.push_back("send " + std::to_string(id) + " on " + channel);
        // A second notification under the same id replaces the first, so the map's size counts ids
        // and not sends.
        scheduled[id] = n;
    }
    void CancelScheduledNotification(int id) override {
        journal.push_back("cancel " + std::to_string(id));
        scheduled.erase(id);
    }
    AndroidPermissionStatus UserPermissionToPost() override { return permission; }
    std::shared_ptr<AndroidPermissionRequest> RequestPermission(const std::string& name) override {
        journal.push_back("request " + name);
        // A new object for each request, so the test must fetch it after asking. The permission
        // field is left alone.
        request = std::make_shared<Request>();
        return request;
    }
    // A notification arrives while the application runs.
    void Receive(int id, const std::string& intent) {
        AndroidNotificationIntent n;
        n.id = id;
        n.notification.intentData = intent;
        // Without a registered handler the notification is dropped.
        if (OnNotificationReceived) OnNotificationReceived(n);
    }
    // Just stores the intent for GetLastNotificationIntent; no handler is called. It therefore has
    // to come before the service starts and reads it.
    void Launch(int id, const std::string& intent) {
        AndroidNotificationIntent n;
        n.id = id;
        n.notification.intentData = intent;
        lastIntent = n;
    }

    AndroidPermissionStatus permission = AndroidPermissionStatus::NotRequested;
    std::optional<AndroidNotificationIntent> lastIntent;
    std::shared_ptr<Request> request;
    std::vector<AndroidNotificationChannel> channels;
    std::map<int, AndroidNotification> scheduled;
    std::vector<std::string> journal;
};

}  // namespace Quenor::Ostrel::Testing
