// The launcher shortcuts: the facade over the platform's manager, the Android manager over the
// companion class com.quenor.appshortcuts.AppShortcuts, and the engine component for platforms that
// deliver a chosen shortcut as a message to an object named "QuickActionMono".
//
// A shortcut opens the application through the link <DeeplinkScheme>://<QuickActionURLScheme>
// ?quickAction=<intent> (both developer settings); DeeplinkManager hands such links to the manager.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/java/JavaRuntime.h"
#include "framework/core/QuickAction.h"
#include "framework/links/DeeplinkManager.h"

namespace Quenor::Ostrel {

class QuickActionManager {
public:
    static constexpr const char* QUICK_ACTION_DEEPLINK_PATH = "quickAction";

    static void Init();
    // Called at once with the last chosen intent when there is one.
    static void AddQuickActionListener(Listener<const std::string&> callback);
    static void AddQuickAction(const QuickAction& quickAction);
    static void UpdateQuickAction(const QuickAction& quickAction);
    static void RemoveQuickAction(const std::string& id);
    static void RemoveQuickAction(const QuickAction& quickAction) { RemoveQuickAction(quickAction.Id); }
    static void RemoveAllQuickActions();
    static std::optional<QuickAction> GetQuickAction(const std::string& intent);
    // The link a shortcut opens.
    static std::string ShortcutLink(const std::string& intent);

    static BaseQuickActionManager& _Instance();
    static void Reset();   // tests
};

class QuickActionManagerAndroid : public BaseQuickActionManager {
public:
    static constexpr const char* JavaClassName = "com.quenor.appshortcuts.AppShortcuts";

    void Init() override;
    void AddQuickAction(const QuickAction& quickAction) override;
    void UpdateQuickAction(const QuickAction& quickAction) override;
    void RemoveQuickAction(const std::string& id) override;
    void RemoveAllQuickActions() override;

    static void OnDeeplinkReceived(const DeeplinkManager::Data& data);

private:
    template <class... A> static void CallShortcuts(const std::string& method, const A&... args);
};

class QuickActionMono : public Engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "QuickActionMono";
    static inline std::optional<std::string> data;

    // The component on its kept object, made on first use.
    static QuickActionMono& Instance();
    static void AddListener(Listener<const std::string&> listener);
    void OnQuickActionTriggered(const std::string& action);
    static void Reset();   // tests

private:
    static inline ListenerDelegate<const std::string&> _OnQuickActionTriggered;
};

LEXORA_DECLARE_TYPE(QuickActionManagerAndroid);

}  // namespace Quenor::Ostrel
