/*
 * Switches between the admin panel's tabs so that opening one closes the others, and closing the
 * open one brings the home panel back. Awake binds the buttons, and the handlers pass through one
 * shared toggle that sets both panel visibility and button colour. The game's own panel is created
 * on demand, and the console opens separately, outside the tabs. A scene listener registered in
 * Awake hides the whole panel and is removed on destruction.
 */
#include "framework/admin/RootAdminPanel.h"

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/admin/AdminPanelButton.h"
#include "framework/admin/AdminUi.h"
#include "framework/admin/DeveloperConsole.h"
#include "framework/core/DeveloperData.h"
#include "framework/core/Initializer.h"
#include "framework/core/UIElements.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {

// The open tab is light grey, so its label turns dark to stay readable.
void Colour(AdminUi::AdminButton* button, bool active) {
    // A missing button, image or label is passed over, so callers need not check for them.
    if (!button) return;
    if (button->image) button->image->SetColor(active ? RootAdminPanel::ActiveColor() : RootAdminPanel::InactiveColor());
    if (button->label) button->label->SetColor(active ? AdminUi::Backdrop() : AdminUi::Ink());
}

}  // namespace

void RootAdminPanel::Awake() {
    // The scene manager keeps the listener, so it holds only a weak reference and cannot extend
    // the object's life. The alive check covers an object already destroyed but still referenced
    // elsewhere.
    std::weak_ptr<Engine::GameObject> self = Engine::WeakOf(GameObject());
    _sceneListener = Engine::SceneManager::AddSceneLoadedListener([self](const std::string&, int) {
        if (auto go = self.lock(); go && Engine::IsAlive(go.get())) go->SetActive(false);
    });
    // With no custom panel named, the button is destroyed and its pointer cleared; the tab list in
    // Toggle and the click handler both read that null as "no such tab".
    if (DeveloperData::Require().CustomAdminPanel.empty()) {
        if (_gmButton) Engine::Destroy(_gmButton->GameObject());
        _gmButton = nullptr;
    } else if (_gmButton) {
        _gmButton->onClick.AddListener([this] { OnButtonClickCustomAdminPanelButton(); });
    }
    if (_rcButton) _rcButton->onClick.AddListener([this] { OnButtonClickToggleRemotePanel(); });
    if (_adsButton) _adsButton->onClick.AddListener([this] { OnButtonClickToggleAdsPanel(); });
    if (_kvButton) _kvButton->onClick.AddListener([this] { OnButtonClickToggleKVPanel(); });
    if (_consoleButton) _consoleButton->onClick.AddListener([this] { OnButtonClickDeveloperConsole(); });
    SetupMonitoringPanel();
}

// The editor shows the button whatever the debug flag says. Android with the flag on shows it,
// Android with it off hides it, and so does any other platform outside the editor. The monitor
// panel itself starts closed.
void RootAdminPanel::SetupMonitoringPanel() {
    if (!_monitorPanel || !_monitorButton) return;
    _monitorPanel->SetActive(false);
    const std::string platform = Engine::Application::Platform();
    const bool editor = Engine::Application::IsEditor();
    const bool device = platform == "Android" || platform == "iOS" || editor;
    const bool shown = device && (editor || Initializer::IsDebug);
    _monitorButton->GameObject()->SetActive(shown);
    // Bound once: a second binding would toggle the tab open and shut in one tap.
    if (shown && !_monitorBound) {
        _monitorBound = true;
        _monitorButton->onClick.AddListener([this] { OnButtonClickToggleMonitoringPanel(); });
    }
}

// Leaves the home panel alone, so a caller closing the monitor must bring that back itself.
void RootAdminPanel::SetMonitorPanelState(bool shown) {
    if (_monitorPanel) _monitorPanel->SetActive(shown);
    Colour(_monitorButton, shown);
}

// Closing is handled here and opening goes through Toggle, which also closes the other tabs.
void RootAdminPanel::OnButtonClickToggleMonitoringPanel() {
    if (!_monitorPanel || !_monitorButton) return;
    if (_monitorPanel->ActiveSelf()) {
        if (_mainPanel) _mainPanel->SetActive(true);
        SetMonitorPanelState(false);
        return;
    }
    Toggle(_monitorPanel, _monitorButton);
}

void RootAdminPanel::OnEnable() {
    // The admin button stays reachable above the open panel (its strip lies along the top edge).
    if (Engine::GameObject* parent = GameObject()->Parent())
        for (Engine::GameObject* child : parent->Children())
            if (child->GetComponent<AdminPanelButton>()) child->SetAsLastSibling();
}

void RootAdminPanel::OnDestroy() { Engine::SceneManager::RemoveListener(_sceneListener); }

// Pressing the open tab's button closes it and returns to the home panel; any other press hides
// home and the other tabs first. With ads open, pressing remote config greys the ads button and
// opens remote config, and a second press leads back home.
void RootAdminPanel::Toggle(Engine::GameObject* panel, AdminUi::AdminButton* button) {
    if (!panel) return;
    if (panel->ActiveSelf()) {
        if (_mainPanel) _mainPanel->SetActive(true);
        panel->SetActive(false);
        Colour(button, false);
        return;
    }
    if (_mainPanel) _mainPanel->SetActive(false);
    // Tabs missing from the template have null panels and are skipped. The custom tab's holder
    // counts only while its button exists.
    const std::pair<Engine::GameObject*, AdminUi::AdminButton*> tabs[] = {
        {_adsPanel, _adsButton}, {_rcPanel, _rcButton}, {_kvPanel, _kvButton}, {_gmButton ? _gmHolder : nullptr, _gmButton},
        {_monitorPanel, _monitorButton}};
    for (const auto& [other, otherButton] : tabs) {
        if (!other || other == panel) continue;
        other->SetActive(false);
        Colour(otherButton, false);
    }
    panel->SetActive(true);
    Colour(button, true);
}

void RootAdminPanel::OnButtonClickToggleAdsPanel() { Toggle(_adsPanel, _adsButton); }
void RootAdminPanel::OnButtonClickToggleRemotePanel() { Toggle(_rcPanel, _rcButton); }
void RootAdminPanel::OnButtonClickToggleKVPanel() { Toggle(_kvPanel, _kvButton); }

void RootAdminPanel::OnButtonClickCustomAdminPanelButton() {
    if (!_gmButton) return;
    Toggle(_gmHolder, _gmButton);
    // The instance is kept between presses, so later ones only toggle the holder. It is created
    // anew if it was destroyed or if the last attempt failed.
    if (_customAdminPanelInstance && Engine::IsAlive(_customAdminPanelInstance)) return;
    const std::string& name = DeveloperData::Require().CustomAdminPanel;
    _customAdminPanelInstance = Engine::Templates::Instantiate(name, _gmContent ? _gmContent : _gmHolder);
    if (!_customAdminPanelInstance) return;
    auto* rect = Engine::RectTransform::Of(_customAdminPanelInstance);
    const float width = rect ? rect->GetRect().width : 0;
    // Scales the panel evenly to a width of 1080: a 720 wide panel gets 1.5, a 2160 wide one 0.5.
    // The width check prevents division by zero.
    if (width > 0) _customAdminPanelInstance->SetLocalScale(Engine::Vector3(1080 / width, 1080 / width, 1));
}

void RootAdminPanel::OnButtonClickDeveloperConsole() {
    DeveloperConsole::Open();
    DeveloperConsole* console = DeveloperConsole::Instance();
    // The listener id doubles as a "done" mark. It is not cleared after removal, so the console's
    // canvases are reordered once, at the first tab change, and reopening the console adds no
    // second listener.
    if (!console || _consoleTabListener) return;
    _consoleTabListener = console->onTabChanged.AddListener([this, console](int) {
        UpdateCanvasSortingOrder(console->GameObject(), 1001);
        // The id is read from the member because it is known only after AddListener has returned.
        console->onTabChanged.RemoveListener(_consoleTabListener);
    });
}

// The order rises with every level of the hierarchy, whether or not that level has a canvas. From
// 1001, a canvas two levels down gets 1003 even if the object between has none.
void RootAdminPanel::UpdateCanvasSortingOrder(Engine::GameObject* object, int order) {
    if (!object) return;
    if (auto* canvas = object->GetComponent<Engine::Canvas>()) canvas->SetSortingOrder(order);
    for (Engine::GameObject* child : object->Children()) UpdateCanvasSortingOrder(child, order + 1);
}

}  // namespace Quenor::Ostrel

// Type descriptions of RootAdminPanel.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(Quenor::Ostrel::RootAdminPanel, "Quenor.Ostrel.RootAdminPanel") { t.Module("Quenor.Ostrel").Base<Engine::Component>(); }
}  // namespace Quenor::Ostrel
