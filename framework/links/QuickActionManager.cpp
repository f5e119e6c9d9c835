/*
 * Passes shortcut calls through a static facade to one platform manager, looked up on first use,
 * and brings a chosen shortcut back to the listeners as its intent. On Android a change goes to
 * the Java companion class, then into the quickActions map, then into the stored list. A chosen
 * shortcut returns as a deep link, whose quickAction value becomes LastIntent and is sent to the
 * listener list. Both belong to the base class rather than to an instance, so listeners can be
 * added before a manager exists. The engine component keeps a last action and a list of its own.
 */
#include "framework/links/QuickActionManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/core/DeveloperData.h"
#include "framework/core/Initializer.h"
#include "framework/core/Log.h"
#include "framework/core/ReflectionHelper.h"
#include "framework/platform/NativeBridgeAndroid.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {

std::shared_ptr<BaseQuickActionManager>& QuickActionInstance() {
    static std::shared_ptr<BaseQuickActionManager> instance;
    return instance;
}

// The constant exists so that the lambda runs during static initialization and offers Init as a
// start-up step under these two names.
const bool quickActionStepRegistered = [] {
    Initializer::Provide("Quenor.Ostrel.QuickActionManager", "Init", &QuickActionManager::Init);
    return true;
}();

}  // namespace

BaseQuickActionManager& QuickActionManager::_Instance() {
    auto& instance = QuickActionInstance();
    // The lookup has to yield a manager, since the result is dereferenced straight away.
    if (!instance) instance = ReflectionHelper::GetServiceInstance<BaseQuickActionManager>();
    return *instance;
}

void QuickActionManager::Init() { _Instance().Init(); }

void QuickActionManager::AddQuickActionListener(Listener<const std::string&> callback) {
    // The replay goes to the new callback alone; those already in the list have heard this intent.
    if (BaseQuickActionManager::LastIntent) ListenerControlExtensions::SafeInvoke(callback, *BaseQuickActionManager::LastIntent);
    BaseQuickActionManager::OnQuickActionReceived.Add(callback);
}

void QuickActionManager::AddQuickAction(const QuickAction& quickAction) { _Instance().AddQuickAction(quickAction); }
void QuickActionManager::UpdateQuickAction(const QuickAction& quickAction) { _Instance().UpdateQuickAction(quickAction); }
void QuickActionManager::RemoveQuickAction(const std::string& id) { _Instance().RemoveQuickAction(id); }
void QuickActionManager::RemoveAllQuickActions() { _Instance().RemoveAllQuickActions(); }

std::optional<QuickAction> QuickActionManager::GetQuickAction(const std::string& intent) {
    auto& actions = _Instance().quickActions;
    auto it = actions.find(intent);
    if (it == actions.end()) return std::nullopt;
    // A copy, so changing the result alters neither the map nor the stored list.
    return it->second;
}

std::string QuickActionManager::ShortcutLink(const std::string& intent) {
    auto developer = DeveloperData::Instance();
    const std::string scheme = developer ? developer->DeeplinkScheme : std::string();
    const std::string path = developer ? developer->QuickActionURLScheme : std::string();
    return scheme + "://" + path + "?" + QUICK_ACTION_DEEPLINK_PATH + "=" + intent;
}

void QuickActionManager::Reset() {
    QuickActionInstance().reset();
    // These two outlive the manager, so dropping the instance alone would leave the old intent to
    // be replayed.
    BaseQuickActionManager::LastIntent.reset();
    BaseQuickActionManager::OnQuickActionReceived.Clear();
}

// ---- Android ----

template <class... A> void QuickActionManagerAndroid::CallShortcuts(const std::string& method, const A&... args) {
    NativeBridgeAndroid::CallStaticMethod(JavaClassName, method, args...);
}

void QuickActionManagerAndroid::Init() {
    CallShortcuts("Init", NativeBridgeAndroid::HostActivity());
    LoadQuickActions();
    // Joined after the stored list is loaded, so a listener reached through a link can already
    // look its action up.
    DeeplinkManager::AddPersistentQuickActionListener(DeeplinkManager::DataListener(&QuickActionManagerAndroid::OnDeeplinkReceived, "OnDeeplinkReceived"));
}

void QuickActionManagerAndroid::OnDeeplinkReceived(const DeeplinkManager::Data& data) {
    auto it = data.find(QuickActionManager::QUICK_ACTION_DEEPLINK_PATH);
    // Set before the listeners run. One that is added from inside a callback gets the new intent
    // by replay and is not in the copy below, so it hears it once.
    LastIntent = it == data.end() ? std::nullopt : std::optional<std::string>(it->second);
    auto listeners = OnQuickActionReceived;
    ListenerControlExtensions::SafeInvoke(listeners, LastIntent.value_or(std::string()));
}

void QuickActionManagerAndroid::AddQuickAction(const QuickAction& action) {
    if (quickActions.count(action.intent)) {
        UpdateQuickAction(action);
        return;
    }
    // The Java call is given only the icon's path, so the file is written first.
    WriteIcon(action);
    CallShortcuts("AddShortcut", action.Id, action.title, action.description, action.iconPath, QuickActionManager::ShortcutLink(action.intent));
    quickActions[action.Id] = action;
    SaveQuickActions();
}

void QuickActionManagerAndroid::UpdateQuickAction(const QuickAction& action) {
    // An unknown Id ends here, with no icon written, no Java call and no save.
    if (!quickActions.count(action.Id)) return;
    WriteIcon(action);
    CallShortcuts("UpdateShortcut", action.Id, action.title, action.description, action.iconPath, QuickActionManager::ShortcutLink(action.intent));
    quickActions[action.Id] = action;
    SaveQuickActions();
}

void QuickActionManagerAndroid::RemoveQuickAction(const std::string& id) {
    auto it = quickActions.find(id);
    if (it == quickActions.end()) return;
    CallShortcuts("RemoveShortcut", id);
    // The icon goes before the erase, which destroys the action and makes the iterator invalid.
    it->second.RemoveIcon();
    quickActions.erase(it);
    SaveQuickActions();
}

void QuickActionManagerAndroid::RemoveAllQuickActions() {
    CallShortcuts("RemoveAllShortcuts");
    for (const auto& [id, action] : quickActions) action.RemoveIcon();
    quickActions.clear();
    SaveQuickActions();
}

// ---- the engine component ----

QuickActionMono& QuickActionMono::Instance() {
    Engine::GameObject* host = Engine::GameObject::Find(OBJECT_NAME);
    QuickActionMono* component = host ? host->GetComponent<QuickActionMono>() : nullptr;
    if (!component) {
        host = Engine::GameObject::Create(OBJECT_NAME);
        component = host->AddComponent<QuickActionMono>();
        // Without this a scene change would destroy the object, and messages sent to it by name
        // would find no target.
        Engine::DontDestroyOnLoad(host);
    }
    return *component;
}

void QuickActionMono::AddListener(Listener<const std::string&> listener) {
    if (data) ListenerControlExtensions::SafeInvoke(listener, *data);
    _OnQuickActionTriggered.Add(listener);
}

void QuickActionMono::OnQuickActionTriggered(const std::string& action) {
    // Stored first, for the same reason as LastIntent: a listener added during the calls hears the
    // action by replay, once.
    data = action;
    auto listeners = _OnQuickActionTriggered;
    ListenerControlExtensions::SafeInvoke(listeners, action);
}

void QuickActionMono::Reset() {
    data.reset();
    _OnQuickActionTriggered.Clear();
}

}  // namespace Quenor::Ostrel

// Type descriptions of QuickActionManager.h.
namespace Quenor::Ostrel {
// Names BaseQuickActionManager as the base, the type that _Instance asks the service lookup for.
LEXORA_TYPE(QuickActionManagerAndroid, "Quenor.Ostrel.Core.QuickActionManagerAndroid") {
    t.Module("Quenor.Ostrel").Base<BaseQuickActionManager>();
}
}  // namespace Quenor::Ostrel
