/*
 * Each scene builds the main menu, and all but the claim scene add an opener that carries the
 * popup to show. The opener waits in its base class and then, in Open, sends a signal through the
 * project context for three of the popups. The congrats popup is driven by hand instead: its
 * controller is resolved from the scene context, kept in _congrats and closed by a tap. Timing
 * matters for the painting item: the claim scene gives it before the menu is built, the selection
 * scene only in Open.
 */
#include "game/menu/scenes/MetaPopupScenes.h"

#include "architecture/Context.h"
#include "architecture/RootContextCreator.h"
#include "engine/core/GameObject.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/core/services/SoundManager.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameSignals.h"
#include "game/economy/PlayerInventory.h"
#include "game/meta/MetaProgressManager.h"
#include "game/menu/MainMenuInstallers.h"
#include "game/meta/PaintingCongratsPopup.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;

namespace {
void BuildWith(MetaPopupSceneOpener::Popup popup) {
    MainMenuScene::Build();
    Engine::GameObject::Create("MetaPopupSceneOpener")->AddComponent<MetaPopupSceneOpener>()->popup = popup;
}
}  // namespace

void CollectionCompleteScene::Build() { BuildWith(MetaPopupSceneOpener::Popup::CollectionComplete); }
void PaintingCongratsScene::Build() { BuildWith(MetaPopupSceneOpener::Popup::PaintingCongrats); }
void MetaTutorialScene::Build() { BuildWith(MetaPopupSceneOpener::Popup::MetaTutorial); }

void MetaSceneSetup::EnsureCurrentPainting() {
    K::Context* project = K::RootContextCreator::ProjectContext();
    auto inventory = project ? project->Resolve<PlayerInventory>(nullptr, K::ServiceType::DEFAULT_ID, false) : nullptr;
    auto meta = project ? project->Resolve<IMetaProgressManager>(nullptr, K::ServiceType::DEFAULT_ID, false) : nullptr;
    if (!inventory || !meta) return;
    // Sent only when there is neither a current painting nor a choice. The lines below read both
    // again at once, so they count on the signal's handlers having run by the time SendEvent
    // returns.
    if (!meta->GetCurrentPainting() && meta->GetPaintingOptions().empty()) project->SendEvent(std::make_shared<LoadDictionarySignal>(), nullptr);
    if (meta->GetCurrentPainting()) return;
    auto options = meta->GetPaintingOptions();
    // Checked before the item is added, so a run without options does not leave an unspent item in
    // the inventory.
    if (options.empty()) return;
    // The choice uses up the item a claim would leave.
    inventory->Add<PaintingItem>(1, std::string("first_painting_scene"));
    meta->SetCurrentPainting(options.front());
}

void PaintingClaimScene::Build() {
    MetaSceneSetup::EnsureCurrentPainting();
    K::Context* project = K::RootContextCreator::ProjectContext();
    auto inventory = project ? project->Resolve<PlayerInventory>(nullptr, K::ServiceType::DEFAULT_ID, false) : nullptr;
    // Tops the count up to one instead of adding at each run: 0 becomes 1, while 1 or 2 stay as
    // they are.
    if (inventory && inventory->Get<PaintingItem>() < 1) inventory->Add<PaintingItem>(1, std::string("painting_claim_scene"));
    MainMenuScene::Build();
}

void PaintingSelectionScene::Build() {
    MetaSceneSetup::EnsureCurrentPainting();
    BuildWith(MetaPopupSceneOpener::Popup::PaintingSelection);
}

bool MetaPopupSceneOpener::Ready(K::Context& project) {
    auto helper = project.Resolve<AnimationComponentHelper>(nullptr, K::ServiceType::DEFAULT_ID, false);
    // The scene context is part of the condition because Open uses it for the congrats popup
    // without a check of its own.
    return helper && helper->currentPageCoinHolderButton && K::SceneContextCreator::sceneContext();
}

void MetaPopupSceneOpener::Open(K::Context& project) {
    switch (popup) {
        case Popup::CollectionComplete:
            project.SendEvent(std::make_shared<CollectionCompleteSignal>(), nullptr);
            return;
        case Popup::MetaTutorial:
            project.SendEvent(std::make_shared<OpenMetaTutorialSignal>(false), nullptr);
            return;
        case Popup::PaintingSelection: {
            // Given after the menu start, so no claim is queued: the choice uses it up.
            if (auto inventory = project.Resolve<PlayerInventory>(nullptr, K::ServiceType::DEFAULT_ID, false))
                if (inventory->Get<PaintingItem>() < 1) inventory->Add<PaintingItem>(1, std::string("painting_selection_scene"));
            project.SendEvent(std::make_shared<OpenPaintingSelectionPopupSignal>(), nullptr);
            return;
        }
        // The only case that leaves the switch without returning; its work is the rest of the
        // method.
        case Popup::PaintingCongrats: break;
    }
    K::Context* scene = K::SceneContextCreator::sceneContext();
    _congrats = scene->Resolve<PaintingCongratsPopupViewController>(nullptr, K::ServiceType::DEFAULT_ID, false);
    if (!_congrats) return;   // the meta layer is off
    _congrats->Open(true, 0);
    IPaintingCongratsPopupView* view = _congrats->view;
    if (!view) return;
    view->SetTexts(0);
    // The callback holds the sound manager by value, so it does not depend on this method's locals
    // when the animation calls it later.
    if (auto sound = project.Resolve<SoundManager>(nullptr, K::ServiceType::DEFAULT_ID, false))
        view->setPlayOpeningSfx([sound] { sound->PlayMetaCongratsPageSound(); });
    if (::Fade* fade = view->GetFade()) {
        fade->SetInteractable(false);
        if (fade->button) fade->button->ButtonClickEvent += KELVAR_BIND(this, OnCongratsTap);
    }
    view->OpenAnimation();
}

// A tap does one of two things. If SkipOpeningAnimation reports that it skipped the opening, the
// tap is used up and the popup stays; otherwise the closing animation starts. A controller that is
// missing, not open or without a view ignores the tap.
void MetaPopupSceneOpener::OnCongratsTap() {
    if (!_congrats || !_congrats->isOpen() || !_congrats->view) return;
    if (_congrats->view->SkipOpeningAnimation()) return;
    auto congrats = _congrats;
    // The callback keeps its own reference to the controller and does not touch this component, so
    // the component may be gone when the animation ends. The open state is asked again because the
    // popup may have been closed in the meantime.
    _congrats->view->CloseAnimation([congrats] {
        if (congrats->isOpen()) congrats->Close();
    });
}

// Type descriptions of MetaPopupScenes.h.
LEXORA_TYPE(MetaPopupSceneOpener, "MetaPopupSceneOpener") { t.Base<MenuSceneOpener>(); }
