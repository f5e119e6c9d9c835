/*
 * Opens a painting room, or the info popup of one painting, for a movement other than the current
 * one where there is such a movement. Both scenes use the same opener and differ in infoPopup.
 * Open picks the movement, gives it paintings if it has none, and applies them to the loaded
 * movements before anything is shown. The info popup then goes out as a signal, while the room is
 * reached through a real list row, spawned from the pool on the home page and clicked in code.
 */
#include "game/menu/scenes/PaintingRoomScenes.h"

#include "architecture/Context.h"
#include "architecture/RootContextCreator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/core/services/SoundManager.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/menu/MainMenuInstallers.h"
#include "game/menu/scenes/MetaPopupScenes.h"
#include "game/meta/CollectionLoader.h"
#include "game/meta/MetaAssetLoader.h"
#include "game/meta/MetaCollection.h"
#include "game/meta/MetaMovementAsset.h"
#include "game/meta/MovementItemView.h"
#include "game/meta/NewPaintingHelper.h"
#include "game/meta/PlayerMetaProgressService.h"
#include "game/meta/MenuPaintingView.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;

namespace {

// The info popup of the movement's newest collected painting, in room order.
void OpenInfo(K::Context& project, const MetaMovement& movement) {
    // The loops run to the end without a break, so the last collected painting met is the one that
    // stays. With paintings 0, 1 and 2 of room 0 collected, the popup shows room 0, painting 2.
    auto info = std::make_shared<PaintingInfoModel>();
    info->MovementIndex = movement.ID();
    for (const auto& room : movement.Rooms()) {
        if (!room) continue;
        for (const auto& painting : room->Paintings())
            if (painting && painting->IsCollected()) {
                info->RoomIndex = room->ID();
                info->PaintingIndex = painting->ID();
            }
    }
    // The picture and the pattern are extras: without the loader or the movement's asset the
    // signal is still sent, with the indices alone.
    if (auto assets = project.Resolve<MetaAssetLoader>(nullptr, K::ServiceType::DEFAULT_ID, false))
        if (auto asset = assets->GetMovementAsset(movement.NameKey())) {
            info->Sprite = asset->GetPainting(info->RoomIndex, info->PaintingIndex);
            info->Pattern = asset->Pattern();
        }
    project.SendEvent(std::make_shared<OpenPaintingInfoSignal>(info), nullptr);
}

}  // namespace

void PaintingRoomScene::Build() {
    // Has to come before the menu is built, so that the menu starts with its current painting
    // settled.
    MetaSceneSetup::EnsureCurrentPainting();
    MainMenuScene::Build();
    Engine::GameObject::Create("PaintingRoomSceneOpener")->AddComponent<PaintingRoomSceneOpener>();
}

void PaintingInfoScene::Build() {
    MetaSceneSetup::EnsureCurrentPainting();
    MainMenuScene::Build();
    Engine::GameObject::Create("PaintingInfoSceneOpener")->AddComponent<PaintingRoomSceneOpener>()->infoPopup = true;
}

bool PaintingRoomSceneOpener::Ready(K::Context& project) {
    auto helper = project.Resolve<AnimationComponentHelper>(nullptr, K::ServiceType::DEFAULT_ID, false);
    // The painting card is required as well as the navigation bar, because Open finds the home
    // page through the card.
    return helper && helper->navigationBarView && helper->menuPaintingView;
}

void PaintingRoomSceneOpener::Open(K::Context& project) {
    auto loader = project.Resolve<ICollectionLoader>(nullptr, K::ServiceType::DEFAULT_ID, false);
    auto progress = project.Resolve<IPlayerMetaProgressService>(nullptr, K::ServiceType::DEFAULT_ID, false);
    auto dict = loader ? loader->MovementDict() : nullptr;
    // The check for an empty dictionary guards the use of its first entry below.
    if (!dict || dict->Empty() || !progress) return;
    // A movement other than the one being painted, so its room is not the card's.
    std::shared_ptr<MetaMovement> movement = dict->begin()->second;
    // The first entry chosen above remains the fallback when no movement has a different id.
    const int current = PersistentDataService::GetInt("CurrentMovementId");
    for (const auto& [id, m] : *dict)
        if (m && m->ID() != current) {
            movement = m;
            break;
        }
    if (!movement || movement->Rooms().empty() || !movement->Rooms().front()) return;
    // A movement that already has a painting is shown as it is, so repeated runs do not add more.
    if (movement->CollectedPaintingCount() < 1) {
        const auto& room = movement->Rooms().front();
        int given = 0, newest = 0;
        for (const auto& painting : room->Paintings()) {
            // Ends at the third painting or at the first empty entry. With ids 0 to 4 the claims
            // are 0, 1 and 2, and newest ends as 2.
            if (!painting || given == 3) break;
            progress->ClaimSinglePainting(movement->ID(), room->ID(), painting->ID());
            newest = painting->ID();
            ++given;
        }
        // Only the last painting claimed is marked as new, not all three.
        NewPaintingHelper::AddNewPainting(std::to_string(movement->ID()), std::to_string(room->ID()), std::to_string(newest));
        // Needed before either view opens: OpenInfo looks for collected paintings in these same
        // movement objects, and the row is initialized from them.
        progress->ApplyProgressToMovements(dict);
    }

    // The popup needs no row, so the pool and the home page are left alone.
    if (infoPopup) {
        OpenInfo(project, *movement);
        return;
    }
    // The row on the home page above the navigation bar, as the museum's list would show it.
    auto* card = dynamic_cast<Engine::Component*>(project.Resolve<AnimationComponentHelper>()->menuPaintingView);
    // The page is the card's parent object; a card without one gives null, and the method leaves
    // below without a row.
    Engine::GameObject* page = card && card->GameObject()->Parent() ? card->GameObject()->Parent() : nullptr;
    K::Context* menu = K::SceneContextCreator::sceneContext();
    auto pool = menu ? menu->Resolve<MovementItemViewPool>(nullptr, K::ServiceType::DEFAULT_ID, false) : nullptr;
    if (!pool || !page) return;
    _row = pool->Spawn(page);
    if (!_row) return;
    if (Engine::RectTransform* rect = _row->RectTransform()) {
        // Both anchors sit at the centre of the page, so the position is an offset from that
        // centre and the row keeps its own size when the page's size changes.
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetAnchoredPosition({0, -222});
    }
    // The callback is kept beyond this method, so it captures a pointer to the context; the
    // context has to outlive the controller.
    K::Context* projectContext = &project;
    // Held in a member because the row goes on using its controller after Open returns.
    _controller = std::make_shared<MovementItemViewController>(_row, [projectContext](std::shared_ptr<RoomPopupModel> model) {
        projectContext->SendEvent(std::make_shared<OpenRoomSignal>(model, false), nullptr);
    });
    auto assets = project.Resolve<MetaAssetLoader>(nullptr, K::ServiceType::DEFAULT_ID, false);
    // Has to run before the click below, which uses the handler found in the row's model; without
    // a handler the row is shown and no room opens.
    _controller->Initialize(*movement, assets.get(), project.Resolve<SoundManager>(nullptr, K::ServiceType::DEFAULT_ID, false));
    // What a tap on the row does.
    if (_row->_model.onClick) _row->_model.onClick();
}

// Type descriptions of PaintingRoomScenes.h.
LEXORA_TYPE(PaintingRoomSceneOpener, "PaintingRoomSceneOpener") { t.Base<MenuSceneOpener>(); }
