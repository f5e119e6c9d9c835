// The admin panel's root: a row of tab buttons over the home, monetization and remote-config panels,
// the library's attribute-driven panel, the performance monitor, the game's own admin panel (when the
// game names one in its developer settings) and the developer console's button. Every scene load
// closes the panel.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {
class Image;
}

namespace Quenor::Ostrel {

namespace AdminUi {
class AdminButton;
}

class RootAdminPanel : public Engine::Component {
public:
    static Engine::Color ActiveColor() { return {0.755f, 0.763f, 0.782f, 1}; }
    static Engine::Color InactiveColor() { return {0.51f, 0.506f, 0.514f, 1}; }

    Engine::GameObject *_mainPanel = nullptr, *_adsPanel = nullptr, *_rcPanel = nullptr, *_gmHolder = nullptr, *_gmContent = nullptr;
    AdminUi::AdminButton *_adsButton = nullptr, *_rcButton = nullptr, *_gmButton = nullptr, *_consoleButton = nullptr;
    // The library's testing hooks: a tab of its own, so the game's admin panel can sit beside it.
    Engine::GameObject* _kvPanel = nullptr;
    AdminUi::AdminButton* _kvButton = nullptr;
    Engine::GameObject* _customAdminPanelInstance = nullptr;
    // The performance monitor's tab; either may be missing from the template.
    Engine::GameObject* _monitorPanel = nullptr;
    AdminUi::AdminButton* _monitorButton = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void OnButtonClickToggleAdsPanel();
    void OnButtonClickToggleRemotePanel();
    void OnButtonClickToggleKVPanel();
    void OnButtonClickCustomAdminPanelButton();
    void OnButtonClickDeveloperConsole();
    // Shown on Android and iOS in debug builds, and in the editor.
    void SetupMonitoringPanel();
    void OnButtonClickToggleMonitoringPanel();
    void SetMonitorPanelState(bool shown);
    // Gives the object's canvas `order` and each nested canvas its parent's order plus one.
    static void UpdateCanvasSortingOrder(Engine::GameObject* object, int order);

private:
    void Toggle(Engine::GameObject* panel, AdminUi::AdminButton* button);
    int _sceneListener = 0;
    int _consoleTabListener = 0;
    bool _monitorBound = false;
};

LEXORA_DECLARE_TYPE(Quenor::Ostrel::RootAdminPanel);

}  // namespace Quenor::Ostrel
