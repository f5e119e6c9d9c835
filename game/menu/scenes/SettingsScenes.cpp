/*
 * Opens the settings panel over the main menu and, for two of the three scenes, walks on into one
 * of its popups. All three Build functions go through BuildWith, which stores the wanted popup on
 * the opener. Open then works through the real views: it clicks the bar's settings button, finds
 * the panel's view and taps the buttons a player would tap. Each step relies on the one before it,
 * and Open stops early when the panel's view or the deletion popup is not there.
 */
#include "game/menu/scenes/SettingsScenes.h"

#include <memory>

#include "architecture/Context.h"
#include "architecture/RootContextCreator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/menu/MainMenuInstallers.h"
#include "game/menu/MenuControllers.h"
#include "game/settings/DeleteAccountPopupView.h"
#include "game/settings/RedeemCodePopupView.h"
#include "game/settings/SettingsPanel.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;

namespace {

void BuildWith(SettingsSceneOpener::Popup popup) {
    MainMenuScene::Build();
    Engine::GameObject::Create("SettingsSceneOpener")->AddComponent<SettingsSceneOpener>()->popup = popup;
}

// Looks in the context itself, then in its direct children, and returns the first hit; deeper
// descendants are not searched. Null comes back for a null context as well as for no match.
template <class T> std::shared_ptr<T> InChildOf(K::Context* context) {
    if (!context) return nullptr;
    if (auto here = context->Resolve<T>(nullptr, K::ServiceType::DEFAULT_ID, false)) return here;
    for (K::Context* child : context->ChildContexts())
        if (auto found = child->Resolve<T>(nullptr, K::ServiceType::DEFAULT_ID, false)) return found;
    return nullptr;
}

// A tap as the player's finger gives it.
void Tap(BaseButtonView* button) {
    if (!button) return;
    button->OnPress();
    button->OnClick();
}

}  // namespace

void SettingsScene::Build() { BuildWith(SettingsSceneOpener::Popup::None); }
void DeleteAccountScene::Build() { BuildWith(SettingsSceneOpener::Popup::DeleteAccount); }
void RedeemCodeScene::Build() { BuildWith(SettingsSceneOpener::Popup::RedeemCode); }

bool SettingsSceneOpener::Ready(K::Context& project) {
    auto helper = project.Resolve<AnimationComponentHelper>(nullptr, K::ServiceType::DEFAULT_ID, false);
    return helper && helper->navigationBarView;
}

void SettingsSceneOpener::Open(K::Context& project) {
    // The bar belongs to the scene's contexts while the panel is looked up from the project's,
    // hence the two starting points.
    if (auto bar = InChildOf<NavigationBarViewController>(K::SceneContextCreator::sceneContext())) bar->OnSettingsButtonClicked();
    auto panel = InChildOf<SettingsPanelViewController>(&project);
    ISettingsPanelView* view = panel ? panel->view : nullptr;
    if (!view) return;
    if (popup == Popup::DeleteAccount) {
        Tap(view->DeleteAccountButton());
        DeleteAccountPopupView* deletion = view->deleteAccountPopupView();
        if (!deletion) return;
        Tap(deletion->_infoContinueButton);
        // The text has to be in the field before the delete button is tapped. It must also stay a
        // phrase that the popup refuses, because the next line really presses that button.
        if (deletion->_inputField) deletion->_inputField->SetText("delete my");
        Tap(deletion->_deleteButton);
    } else if (popup == Popup::RedeemCode) {
        Tap(view->redeemCodeButton());
        // The code is only typed; no button is tapped afterwards, so nothing is submitted.
        if (RedeemCodePopupView* redeem = view->redeemCodePopupView(); redeem && redeem->_inputField) redeem->_inputField->SetText("spring26");
    }
}

// Type descriptions of SettingsScenes.h.
LEXORA_TYPE(SettingsSceneOpener, "SettingsSceneOpener") { t.Base<MenuSceneOpener>(); }
