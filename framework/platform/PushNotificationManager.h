// Push messaging: the static facade PushNotificationManager over BasePushNotificationManager, which
// is FirebasePushNotificationManager when a push-messaging client is installed (PushMessagingClient),
// that class is in the program and the developer settings' PushNotificationsActive is on; else the
// placeholder, whose listeners are never called. The game registers no listener and no topic: the
// service records the token and logs what arrives.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/TypeDeclare.h"
#include "framework/core/ListenerControlExtensions.h"

namespace Quenor::Ostrel {

using PushMessageData = std::map<std::string, std::string>;

struct PushMessage {
    PushMessageData data;
    std::string messageType;
    bool notificationOpened = false;   // delivered by the user opening its notification
};

// The push-messaging back-end: it reports the device token and the messages (on the main thread)
// and subscribes to topics without being awaited. Installed by a program that has one; tests install a fake.
class PushMessagingClient {
public:
    virtual ~PushMessagingClient() = default;
    virtual void SubscribeAsync(const std::string& topic) = 0;
    virtual void UnsubscribeAsync(const std::string& topic) = 0;

    std::function<void(const std::string& token)> TokenReceived;
    std::function<void(const PushMessage& message)> MessageReceived;

    static std::shared_ptr<PushMessagingClient> Current();   // none: the program has no push client
    static void Install(std::shared_ptr<PushMessagingClient> client);
};

namespace Tools::Internal {

class BasePushNotificationManager {
public:
    virtual ~BasePushNotificationManager() = default;
    virtual void Init() = 0;
    virtual void Subscribe(const std::string& topic) = 0;
    virtual void Unsubscribe(const std::string& topic) = 0;

    void AddPushNotificationListener(Listener<const PushMessageData&> listener) { OnMessageReceiveEvent.Add(std::move(listener)); }
    void RemovePushNotificationListener(const Listener<const PushMessageData&>& listener) { OnMessageReceiveEvent.Remove(listener); }

    ListenerDelegate<const PushMessageData&> OnMessageReceiveEvent;
};

class FirebasePushNotificationManager : public BasePushNotificationManager {
public:
    void Init() override;
    void Subscribe(const std::string& topic) override;
    void Unsubscribe(const std::string& topic) override;

    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const PushMessage& message);
    void OnPauseStatusChanged(bool paused);

    const std::string& Token() const { return _token; }
    bool IsInitialized() const { return _isInitialized; }
    // How the token is written to the log: its first and last four characters only.
    static std::string MaskToken(const std::string& token);

private:
    std::string _token;
    bool _isInitialized = false;
};

class PushNotificationManagerPlaceholder : public BasePushNotificationManager {
public:
    void Init() override {}
    void Subscribe(const std::string&) override {}
    void Unsubscribe(const std::string&) override {}
};

LEXORA_DECLARE_TYPE(BasePushNotificationManager);
LEXORA_DECLARE_TYPE(FirebasePushNotificationManager);
LEXORA_DECLARE_TYPE(PushNotificationManagerPlaceholder);

}  // namespace Tools::Internal

class PushNotificationManager {
public:
    using Service = Tools::Internal::BasePushNotificationManager;

    static Service& Instance();   // chosen and made on first use
    static void Init();
    static void AddNotificationListener(Listener<const PushMessageData&> callback);
    static void RemoveNotificationListener(const Listener<const PushMessageData&>& callback);
    static void SubscribeToTopic(const std::string& topic);
    static void UnsubscribeFromTopic(const std::string& topic);

    static bool Started();   // Init has run
    static void Reset();     // tests: chosen again at the next use
};

}  // namespace Quenor::Ostrel
