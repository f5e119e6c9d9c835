/*
 * Opens the heritage feature's popups and room over the main menu, each through an opener that
 * waits for the menu and then sends the feature's signal. The artifact purchase takes two stages:
 * its opener first navigates to the shop, then keeps polling in its own update until the page is
 * there to confirm an item from. The room scene may also unlock artifacts in the heritage service,
 * so that the room has something to show.
 */
#include "game/menu/scenes/HeritageScenes.h"

#include <memory>

#include "architecture/Context.h"
#include "architecture/RootContextCreator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/menu/MainMenuInstallers.h"
#include "game/shop/HeritageShop.h"
#include "game/museumkit/HeritageRoomModel.h"
#include "game/museumkit/HeritageService.h"
#include "game/shop/ShopViewController.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;

namespace {
// The readiness test shared by the four openers of this group.
bool MenuUp(K::Context& project) {
    auto helper = project.Resolve<AnimationComponentHelper>(nullptr, K::ServiceType::DEFAULT_ID, false);
    return helper && helper->navigationBarView;
}
}  // namespace

void ArtifactPurchaseScene::Build() {
    MainMenuScene::Build();
    Engine::GameObject::Create("ArtifactPurchaseSceneOpener")->AddComponent<ArtifactPurchaseSceneOpener>();
}

void InitialRubyClaimScene::Build() {
    MainMenuScene::Build();
    Engine::GameObject::Create("InitialRubyClaimSceneOpener")->AddComponent<InitialRubyClaimSceneOpener>();
}

void HeritageInfoScene::Build() {
    MainMenuScene::Build();
    Engine::GameObject::Create("HeritageInfoSceneOpener")->AddComponent<HeritageInfoSceneOpener>();
}

bool ArtifactPurchaseSceneOpener::Ready(K::Context& project) { return MenuUp(project); }

void ArtifactPurchaseSceneOpener::Open(K::Context& project) {
    project.SendEvent(std::make_shared<NavigateToShopSignal>("", false), nullptr);
}

// The base update runs first, as it handles the opening signal. The confirmation waits until that
// has been sent, and goes out once.
void ArtifactPurchaseSceneOpener::Update() {
    MenuSceneOpener::Update();
    if (!Sent() || _confirmationSent) return;
    K::Context* project = K::RootContextCreator::ProjectContext();
    auto helper = project ? project->Resolve<AnimationComponentHelper>(nullptr, K::ServiceType::DEFAULT_ID, false) : nullptr;
    auto* shop = helper ? dynamic_cast<ShopView*>(helper->shopView) : nullptr;
    // The shop view may not exist yet after navigating. Frames spent waiting for it aren't
    // counted.
    if (!shop) return;
    // The first frame with a shop view makes the count 1 and returns; the second makes it 2 and
    // goes on.
    if (++_framesOpen < 2) return;   // the page builds its sections first
    _confirmationSent = true;
    // What the heritage item sends when it is tapped with rubies enough.
    auto signal = std::make_shared<OpenArtifactAreYouSurePopupSignal>();
    HeritageShopItemView* item = shop->heritageContent ? shop->heritageContent->HeritageShopItem() : nullptr;
    // An item that is missing or hidden isn't attached, and the signal then goes out without one.
    if (item && item->GameObject()->ActiveInHierarchy()) {
        signal->ShopItem = item;
        // Disabled before the confirmation opens, so the item can't be tapped again beneath it.
        if (item->button) item->button->SetInteractable(false);
    }
    project->SendEvent(signal, nullptr);
}

bool InitialRubyClaimSceneOpener::Ready(K::Context& project) { return MenuUp(project); }

void InitialRubyClaimSceneOpener::Open(K::Context& project) {
    project.SendEvent(std::make_shared<OpenHeritageInitialCurrencyClaimPopupSignal>(), nullptr);
}

bool HeritageInfoSceneOpener::Ready(K::Context& project) { return MenuUp(project); }

void HeritageInfoSceneOpener::Open(K::Context& project) {
    project.SendEvent(std::make_shared<HeritageInfoPopupSignal>(true, ""), nullptr);
}

void HeritageRoomScene::Build() {
    MainMenuScene::Build();
    Engine::GameObject::Create("HeritageRoomSceneOpener")->AddComponent<HeritageRoomSceneOpener>();
}

bool HeritageRoomSceneOpener::Ready(K::Context& project) { return MenuUp(project); }

void HeritageRoomSceneOpener::Open(K::Context& project) {
    auto heritage = project.Resolve<HeritageService>(nullptr, K::ServiceType::DEFAULT_ID, false);
    // Without the service, or with fewer than two heritages, nothing is sent and the plain menu
    // stays.
    if (!heritage) return;
    const std::vector<HeritageMetaData> all = heritage->GetAllHeritageMetas();
    if (all.size() < 2) return;
    const HeritageMetaData& shown = all[1];
    // Only a player with no completed artifact here is given some, so existing progress is left
    // alone. The ids are the heritage's id with a number from 1 to 3: a heritage "abc" gives
    // "abc_1", "abc_2" and "abc_3", and an id without an artifact is skipped.
    if (heritage->GetCompletedArtifactMetasInHeritage(shown.id).empty())
        for (int k = 1; k <= 3; ++k)
            if (auto artifact = heritage->GetArtifactMetaById(shown.id + "_" + std::to_string(k)))
                heritage->UnlockArtifactById(artifact->id, shown.id);
    // The model is built after the unlocks, so that it is made from the updated state.
    project.SendEvent(std::make_shared<OpenHeritageRoomSignal>(HeritageRoomModel::Of(*heritage, shown)), nullptr);
}

// Type descriptions of HeritageScenes.h.
LEXORA_TYPE(ArtifactPurchaseSceneOpener, "ArtifactPurchaseSceneOpener") { t.Base<MenuSceneOpener>(); }
LEXORA_TYPE(InitialRubyClaimSceneOpener, "InitialRubyClaimSceneOpener") { t.Base<MenuSceneOpener>(); }
LEXORA_TYPE(HeritageInfoSceneOpener, "HeritageInfoSceneOpener") { t.Base<MenuSceneOpener>(); }
LEXORA_TYPE(HeritageRoomSceneOpener, "HeritageRoomSceneOpener") { t.Base<MenuSceneOpener>(); }
