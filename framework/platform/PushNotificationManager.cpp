/*
 * Routes push messaging from an installed client to listeners through one lazily chosen service.
 * The facade's calls go through Instance, which has Choose pick the Firebase service or the
 * placeholder and keeps it until Reset. Init connects the Firebase service to the client's
 * callbacks and to pause changes; messages and resume data then both reach listeners through
 * OnMessageReceiveEvent. The client has to be installed before the first facade call that needs
 * the service, because the choice is not made again.
 */
#include "framework/platform/PushNotificationManager.h"

#include "framework/core/AppPauseTracker.h"
#include "framework/core/DeveloperData.h"
#include "framework/core/Log.h"
#include "framework/core/NativeData.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {

// The service owns its listeners, so replacing this state drops them as well.
struct PushState {
    std::shared_ptr<Tools::Internal::BasePushNotificationManager> instance;
    bool started = false;
};

PushState& PS() {
    static PushState s;
    return s;
}

// Kept apart from PushState, so an installed client survives Reset.
std::shared_ptr<PushMessagingClient>& InstalledClient() {
    static std::shared_ptr<PushMessagingClient> client;
    return client;
}

std::shared_ptr<Tools::Internal::BasePushNotificationManager> Choose() {
    using namespace Tools::Internal;
    const auto developer = DeveloperData::Instance();
    // Read only when the service is chosen; switching the setting later has no effect until Reset.
    // Missing developer data counts as off.
    const bool active = developer && developer->PushNotificationsActive;
    // Looked up by name, so a program without the class gets a null type and falls through to the
    // placeholder.
    const Engine::TypeInfo* firebase = Engine::TypeRegistry::FindByName("Quenor.Ostrel.Tools.Internal.FirebasePushNotificationManager");
    if (InstalledClient() && firebase && firebase->Module() == "Ostrel.Data.Core" && active) {
        std::shared_ptr<void> made = firebase->Create();
        // made points to the whole object as void, so the type description has to find the base
        // part. The returned pointer shares ownership with made and therefore destroys the object
        // as its real type. If creation or the upcast gives null, the placeholder is used.
        if (void* base = made ? firebase->Upcast(made.get(), Engine::TypeOf<BasePushNotificationManager>()) : nullptr)
            return std::shared_ptr<BasePushNotificationManager>(made, static_cast<BasePushNotificationManager*>(base));
    }
    return std::make_shared<PushNotificationManagerPlaceholder>();
}

}  // namespace

std::shared_ptr<PushMessagingClient> PushMessagingClient::Current() { return InstalledClient(); }
void PushMessagingClient::Install(std::shared_ptr<PushMessagingClient> client) { InstalledClient() = std::move(client); }

namespace Tools::Internal {

void FirebasePushNotificationManager::Init() {
    if (auto client = PushMessagingClient::Current()) {
        // Both callbacks capture this without owning it, so Reset must clear them before it lets
        // the service go.
        client->TokenReceived = [this](const std::string& token) { OnTokenReceived(token); };
        client->MessageReceived = [this](const PushMessage& message) { OnMessageReceived(message); };
    }
    AppPauseTracker::AddPersistentPauseStateChangedListener(
        Listener<bool>(this, &FirebasePushNotificationManager::OnPauseStatusChanged, "FirebasePushNotificationManager.OnPauseStatusChanged"));
}

std::string FirebasePushNotificationManager::MaskToken(const std::string& token) {
    // With 8 characters or fewer, the first four and last four would reveal the whole token, so
    // only stars of the same length are returned. A longer one such as "abcdefghijkl" becomes
    // "abcd…ijkl".
    if (token.size() <= 8) return std::string(token.size(), '*');
    return token.substr(0, 4) + "…" + token.substr(token.size() - 4);
}

void FirebasePushNotificationManager::OnTokenReceived(const std::string& token) {
    _token = token;
    // Set by the first token, not by Init, so IsInitialized stays false until the client has
    // delivered one.
    _isInitialized = true;
    // The token addresses this device: it is not written out whole.
    Log::Info("FCM", "Token: " + MaskToken(token));
}

void FirebasePushNotificationManager::OnMessageReceived(const PushMessage& message) {
    // Only the type and the clicked flag are logged; the data goes to the listeners alone.
    Log::Info("FCM", std::string("Clicked: ") + (message.notificationOpened ? "True" : "False") + "\nType: " + message.messageType);
    ListenerControlExtensions::SafeInvoke(OnMessageReceiveEvent, message.data);
}

void FirebasePushNotificationManager::OnPauseStatusChanged(bool paused) {
    // Acts on resume only: data from the intent that brought the application back is passed on
    // like a received message.
    if (paused) return;
    if (auto data = NativeData::IntentData()) ListenerControlExtensions::SafeInvoke(OnMessageReceiveEvent, *data);
}

void FirebasePushNotificationManager::Subscribe(const std::string& topic) {
    // The client is looked up on each call; with none installed the request is dropped, not
    // queued.
    if (auto client = PushMessagingClient::Current()) client->SubscribeAsync(topic);
}

void FirebasePushNotificationManager::Unsubscribe(const std::string& topic) {
    if (auto client = PushMessagingClient::Current()) client->UnsubscribeAsync(topic);
}

}  // namespace Tools::Internal

PushNotificationManager::Service& PushNotificationManager::Instance() {
    if (!PS().instance) PS().instance = Choose();
    return *PS().instance;
}

void PushNotificationManager::Init() {
    // Set whichever service is chosen, so Started is also true with the placeholder.
    PS().started = true;
    Instance().Init();
}

void PushNotificationManager::AddNotificationListener(Listener<const PushMessageData&> callback) {
    // Works before Init, since Instance makes the service if needed.
    Instance().AddPushNotificationListener(std::move(callback));
}
void PushNotificationManager::RemoveNotificationListener(const Listener<const PushMessageData&>& callback) {
    Instance().RemovePushNotificationListener(callback);
}
void PushNotificationManager::SubscribeToTopic(const std::string& topic) { Instance().Subscribe(topic); }
void PushNotificationManager::UnsubscribeFromTopic(const std::string& topic) { Instance().Unsubscribe(topic); }

bool PushNotificationManager::Started() { return PS().started; }

void PushNotificationManager::Reset() {
    // The cast gives null for the placeholder and for no service at all; neither has anything to
    // disconnect.
    if (auto* firebase = dynamic_cast<Tools::Internal::FirebasePushNotificationManager*>(PS().instance.get())) {
        AppPauseTracker::RemovePersistentPauseStateChangedListener(
            Listener<bool>(firebase, &Tools::Internal::FirebasePushNotificationManager::OnPauseStatusChanged));
        if (auto client = PushMessagingClient::Current()) {
            client->TokenReceived = nullptr;
            client->MessageReceived = nullptr;
        }
    }
    // Comes last, because the steps above still use the service this may destroy.
    PS() = PushState{};
}

}  // namespace Quenor::Ostrel

// Type descriptions of PushNotificationManager.h.
namespace Quenor::Ostrel::Tools::Internal {
LEXORA_TYPE(BasePushNotificationManager, "Quenor.Ostrel.Tools.Internal.BasePushNotificationManager") { t.Module("Quenor.Ostrel"); }
// Choose compares both this name and the module below with its own string literals; a change to
// either in one place only makes it fall back to the placeholder.
LEXORA_TYPE(FirebasePushNotificationManager, "Quenor.Ostrel.Tools.Internal.FirebasePushNotificationManager") {
    t.Module("Ostrel.Data.Core").Base<BasePushNotificationManager>();
}
LEXORA_TYPE(PushNotificationManagerPlaceholder, "Quenor.Ostrel.Tools.Internal.PushNotificationManagerPlaceholder") {
    t.Module("Quenor.Ostrel").Base<BasePushNotificationManager>();
}
}  // namespace Quenor::Ostrel::Tools::Internal
