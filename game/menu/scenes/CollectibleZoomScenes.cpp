/*
 * Builds the main menu and leaves a driver component in it that opens the collectible zoom once
 * the scene context can resolve the popup's controller. A painting goes through the button of the
 * menu's own card, while a statue goes through a request sent as an event. The driver's step
 * counter runs from 0 to 1 on opening and, for a statue, to 2 after the rotate toggle, so neither
 * action repeats.
 */
#include "game/menu/scenes/CollectibleZoomScenes.h"

#include <memory>

#include "architecture/Context.h"
#include "architecture/RootContextCreator.h"
#include "engine/core/Application.h"
#include "architecture/view/Button.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/menu/MainMenuInstallers.h"
#include "game/menu/scenes/MetaPopupScenes.h"
#include "game/meta/ExhibitElement.h"
#include "game/meta/MenuPaintingView.h"
#include "game/meta/PaintingDisplay.h"
#include "game/meta/zoom/CollectibleZoom.h"
#include "game/meta/zoom/CollectibleZoomPopup.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;

namespace {
void BuildWithDriver(bool statue) {
    MainMenuScene::Build();
    Engine::GameObject::Create("ZoomSceneDriver")->AddComponent<ZoomSceneDriver>()->statue = statue;
}
}  // namespace

void PaintingZoomScene::Build() {
    // Runs before the menu is built, so a current painting is settled by the time the driver looks
    // for its card.
    MetaSceneSetup::EnsureCurrentPainting();
    BuildWithDriver(false);
}
void StatueZoomScene::Build() { BuildWithDriver(true); }

// Polls once a frame. Each early return leaves the step unchanged, so a missing context,
// controller or card button means another try on the next frame.
void ZoomSceneDriver::Update() {
    K::Context* scene = K::SceneContextCreator::sceneContext();
    if (!scene) return;
    auto popup = scene->Resolve<CollectibleZoomPopupViewController>(nullptr, K::ServiceType::DEFAULT_ID, false);
    if (!popup) return;
    if (_step == 0) {
        if (!statue) {
            // The painting card's own tap.
            auto* card = Engine::SceneManager::FindObjectOfType<MenuPaintingView>();
            ExhibitElement* exhibit = card ? card->GetExhibitElement() : nullptr;
            BaseButtonView* tap = exhibit ? exhibit->PaintingButton() : nullptr;
            if (!tap) return;
            tap->OnPress();
            tap->OnClick();
        } else {
            auto request = CollectibleZoomRequest::ForStatue(1, 2026, true, "statue_room", nullptr);
            // No menu card is tapped for the statue, so the request carries its own starting
            // rectangle, centred on the screen: 1080 by 1920 gives the centre (540, 960).
            request->SourceWorldCenter = {Engine::Application::ScreenWidth() / 2.0f, Engine::Application::ScreenHeight() / 2.0f, 0};
            request->SourceWorldSize = {120, 180};
            auto signal = std::make_shared<OpenCollectibleZoomPopupSignal>();
            signal->Request = request;
            scene->SendEvent(signal, nullptr);
        }
        _openedAt = Engine::Time::Time();
        _step = 1;
        return;
    }
    // Rotate mode once the statue has flown in: the toggle's own tap.
    if (_step == 1 && statue && !popup->IsOpening() && popup->view) {
        // The step advances even when the view has no toggle, so this is tried only once.
        if (BaseButtonView* toggle = popup->view->StatueModeToggle()) {
            toggle->OnPress();
            toggle->OnClick();
        }
        _step = 2;
    }
}

// Type descriptions of CollectibleZoomScenes.h.
LEXORA_TYPE(ZoomSceneDriver, "ZoomSceneDriver") { t.Base<Engine::Component>(); }
