#include "app/AdminScenes.h"

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "framework/admin/AdminPanelButton.h"
#include "framework/admin/DevelopmentMonitoringPanel.h"
#include "framework/admin/DeveloperConsole.h"
#include "framework/admin/RootAdminPanel.h"
#include "framework/core/RemoteConfigPanel.h"
#include "framework/core/SuperUser.h"
#include "framework/core/UIElements.h"
#include "game/admin/AchievementQaTools.h"
#include "game/menu/MainMenuInstallers.h"

namespace Lexora::App {

namespace {

// Super-user mode as a tester enters it: the scene serves the key for this run (a panel override),
// the start-up step reads it as the target code, and activation stores it as the entered code.
void EnterSuperUserMode() {
    using namespace Quenor::Ostrel;
    RemoteConfigPanel::ModifiedParametersDict["DEZ_admin_key"] = "12";
    SuperUser::Init();
    SuperUser::Activate();
}

// Opens the admin view once the menu's scene has loaded (a scene load closes the admin panel).
class AdminSceneOpener : public Engine::Component {
public:
    AdminSceneView view = AdminSceneView::Home;
    void Update() override {
        ++_frames;
        // The library tab opens once its empty checker has had its first look (that look closes the page).
        if (view == AdminSceneView::Library && _frames == 4) {
            Quenor::Ostrel::UIElements::AdminPanel()->GetComponent<Quenor::Ostrel::RootAdminPanel>()->OnButtonClickToggleKVPanel();
            return;
        }
        if (_frames != 2) return;
        using namespace Quenor::Ostrel;
        EnterSuperUserMode();
        Engine::GameObject* panel = UIElements::AdminPanel();
        if (view == AdminSceneView::AchievementDebug) {
            Engine::GameObject::Create("AchievementDebugOverlay")->AddComponent<AchievementDebugOverlay>();
            return;
        }
        if (view == AdminSceneView::ScreenShotButton) {
            // As the monetization tab's switch shows it, without storing the switch.
            UIElements::ScreenShotButton()->SetActive(true);
            return;
        }
        if (view == AdminSceneView::Button) {
            if (auto* button = UIElements::AdminPanelButton()->GetComponent<AdminPanelButton>()) button->MakeDraggable();
            return;
        }
        panel->SetActive(true);
        auto* root = panel->GetComponent<RootAdminPanel>();
        if (view == AdminSceneView::Monetization) root->OnButtonClickToggleAdsPanel();
        if (view == AdminSceneView::RemoteConfig) root->OnButtonClickToggleRemotePanel();
        if (view == AdminSceneView::Console) {
            Engine::Debug::Log("[Admin] The developer console shows the engine's recent log lines");
            root->OnButtonClickDeveloperConsole();
        }
        if (view == AdminSceneView::Monitor || view == AdminSceneView::PinnedMonitor) {
            root->SetupMonitoringPanel();   // a panel made before the scene knew nothing of the editor
            root->OnButtonClickToggleMonitoringPanel();
        }
        if (view == AdminSceneView::PinnedMonitor) {
            if (root->_monitorPanel)
                if (auto* monitor = root->_monitorPanel->GetComponent<Quenor::Ostrel::DevelopmentMonitoringPanel>()) monitor->OnPinButtonClick();
            panel->SetActive(false);
        }
    }

private:
    int _frames = 0;
};

}  // namespace

void BuildAdminScene(AdminSceneView view) {
    // The services declare their testing hooks when they are made, so the library's mode comes first.
    if (view == AdminSceneView::Library) EnterSuperUserMode();
    // The monitor's tab belongs to devices and to the development editor: on the desktop its look-at
    // scenes run as the editor.
    if (view == AdminSceneView::Monitor || view == AdminSceneView::PinnedMonitor) Engine::Application::SetEditor(true);
    MainMenuScene::Build();
    Engine::GameObject::Create("AdminSceneOpener")->AddComponent<AdminSceneOpener>()->view = view;
}

}  // namespace Lexora::App
