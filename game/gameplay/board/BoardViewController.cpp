/*
 * Wires the board into its context and ties its view to the touch handling. The installer reads
 * the stored game mode to choose the board controller and the matching view template, and the
 * factory spawns and destroys the views. Initialize opens the view, registers it for clicks and
 * follows the interaction event; Dismiss undoes what _registered and _following say was done. The
 * tiles arrive separately through SetUpBoardClickParameters.
 */
#include "game/gameplay/board/BoardViewController.h"

#include "architecture/Context.h"
#include "architecture/ContextExtensions.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderTypes.h"
#include "game/gameplay/DailyPuzzleGameBoardController.h"
#include "game/core/services/IBoardController.h"
#include "game/gameplay/NormalGameBoardController.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/core/services/InteractionManager.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;

void BoardViewController::Initialize() {
    // Comes first because the steps below work on the opened view.
    Open(true, 0);
    auto* board = dynamic_cast<BoardView*>(view);
    if (board && _interactionManager) {
        _interactionManager->RegisterClickable(board, ClickCategory::Board);
        // Remembered so that Dismiss unregisters exactly this object and does not depend on the
        // view still being there.
        _registered = board;
    }
    K::ContextExtensions::FollowEvent<UpdateBoardInteraction>(this, KELVAR_BIND(this, OnUpdateBoardInteraction));
    _following = true;
}

// Both markers are cleared even when an undo throws, so a second call finds nothing left to do.
void BoardViewController::Dismiss() {
    // Each undo on its own: one failing must not keep the others.
    try {
        if (_registered && _interactionManager) _interactionManager->UnregisterClickable(_registered);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[BoardViewController] ") + e.what());
    }
    _registered = nullptr;
    try {
        // Names the same handler as the follow call in Initialize; the two have to change
        // together.
        if (_following) K::ContextExtensions::UnfollowEvent<UpdateBoardInteraction>(this, KELVAR_BIND(this, OnUpdateBoardInteraction));
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[BoardViewController] ") + e.what());
    }
    _following = false;
}

void BoardViewController::OnUpdateBoardInteraction(UpdateBoardInteraction& signal) {
    // Only sets the flag. A drag that is running is not closed by this signal, since that happens
    // in OnInteractionChanged.
    if (view) view->SetInteractable(signal.isActive);
}

void BoardViewController::SetUpBoardClickParameters(const std::vector<HexagonTileController*>& tiles) {
    if (!view) return;
    // Overlay canvases map screen points without a camera; a camera canvas uses the scene's.
    Engine::Component* camera = Engine::SceneManager::FindObjectOfType<Engine::Camera>();
    // Replaces the whole tile list, so call it again whenever the board gets other tiles.
    view->Setup(camera, tiles, ClickParameters);
}

IBoardView* BoardViewFactory::Spawn(Engine::RectTransform* parent) {
    return Quenor::Kelvar::ObjectFactory<::BoardView>::Spawn(parent ? parent->GameObject() : nullptr);
}

void BoardViewFactory::Despawn(IBoardView* view) {
    // Destroys the whole game object and not just the component. A null view, another view class
    // or an object already destroyed is passed over.
    if (auto* v = dynamic_cast<::BoardView*>(view); v && !v->GameObject()->IsDestroyed()) Engine::Destroy(v->GameObject());
}

// A stored mode of 1 means the daily puzzle; any other value gives the normal board.
bool BoardMonoInstaller::IsDailyPuzzle() { return PersistentDataService::GetInt("GameMode") == 1; }

void BoardMonoInstaller::Install(K::Context& context) {
    RegisterBoard(context);
    RegisterFactories(context);
}

// Exactly one of the two controllers is registered, so users of IBoardController need not know the
// mode.
void BoardMonoInstaller::RegisterBoardController(K::Context& c) {
    if (IsDailyPuzzle())
        c.Register<DailyPuzzleGameBoardController>().FromNew().To<IBoardController>().NonLazy();
    else
        c.Register<NormalGameBoardController>().FromNew().To<IBoardController>().NonLazy();
}

void BoardMonoInstaller::RegisterBoard(K::Context& c) {
    RegisterBoardController(c);
    c.Register<BoardViewController>().FromNew().To<IBoardViewController>().NonLazy();
}

void BoardMonoInstaller::RegisterFactories(K::Context& c) {
    // Asks for the mode again instead of keeping the earlier answer. The stored mode must
    // therefore not change during Install, or controller and template would belong to different
    // modes. The template for the current mode has to be assigned beforehand.
    c.RegisterFactory<BoardViewFactory>(IsDailyPuzzle() ? _dailyPuzzleBoardView : boardView).To<K::IViewSource<IBoardView>>();
}

// Type descriptions of BoardViewController.h.
LEXORA_TYPE(IBoardViewController, "IBoardViewController") { t.NoFactory(); }
LEXORA_TYPE(BoardViewController, "BoardViewController") {
    t.Base<Quenor::Kelvar::ViewController<IBoardView>>().Interface<IBoardViewController>();
    // The mark lets the context fill in this private field and the next one by type; Initialize
    // and Dismiss check the interaction manager before using it.
    LEXORA_FIELD(_animationComponentHelper).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_interactionManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
}
LEXORA_TYPE(BoardViewFactory, "BoardViewFactory") { t.Interface<Quenor::Kelvar::IViewSource<IBoardView>>(); }
LEXORA_TYPE(BoardMonoInstaller, "BoardMonoInstaller") { t.Base<Quenor::Kelvar::MonoInstaller>(); }
