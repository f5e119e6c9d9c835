/*
 * Builds the backdrop behind the board and wires it into its own context. The mono installer
 * registers a factory around the template view, and the plain installer registers the controller.
 * When initialized, the controller opens its view and publishes it in the shared
 * AnimationComponentHelper; when dismissed, it withdraws it. The type descriptions at the end tell
 * the container about bases, interfaces and the fields to resolve.
 */
#include "game/gameplay/board/GameplayBackground.h"

#include "architecture/Context.h"
#include "architecture/view/SafeAreaAdjuster.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/board/BoardStyles.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/core/services/SoundManager.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;

GameplayBackgroundView* GameplayBackgroundView::Build(Engine::GameObject& root) {
    auto stretch = [](Engine::GameObject* go) {
        auto* rt = Engine::RectTransform::Ensure(go);
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
        rt->SetAnchoredPosition({0, 0});
    };
    stretch(&root);
    auto* view = root.AddComponent<GameplayBackgroundView>();
    auto* image = Engine::GameObject::Create("Background", &root)->AddComponent<Engine::Image>();
    stretch(image->GameObject());
    image->SetColor(BoardLook::Hex("#1E2A3A"));
    image->SetRaycastTarget(false);
    view->_backgroundImage = image;
    // The plate behind the board rises with it above a shown banner's strip.
    auto* plateArea = Engine::GameObject::Create("BoardPlateArea", image->GameObject());
    stretch(plateArea);
    // The adjuster sits on this inner area and not on the root, so a banner lifts the hexagon
    // while the midnight image still fills the screen.
    plateArea->AddComponent<K::SafeAreaAdjuster>()->isBannerAreaEnabled = true;
    auto* hex = Engine::GameObject::Create("Hexagon", plateArea)->AddComponent<Engine::Image>();
    hex->SetSprite(Engine::Sprites::Get("nav_selection_hex"));
    hex->SetColor(Engine::Color(1, 1, 1, 0.05f));
    hex->SetRaycastTarget(false);
    auto* rt = Engine::RectTransform::Ensure(hex->GameObject());
    // Fixed size, not stretched: on a viewer 540 wide, 620 runs 40 units past each side.
    rt->SetSizeDelta({620, 620});
    rt->SetAnchoredPosition({0, -60});
    return view;
}

void GameplayBackgroundViewController::Initialize() {
    Open(true, 0);
    // Published after Open. The helper may be null, and the background then works without it.
    if (_animationComponentHelper) _animationComponentHelper->gameplayBackgroundView = view;
}

void GameplayBackgroundViewController::Dismiss() {
    // Undoes the assignment in Initialize, so the helper does not keep pointing at a view that
    // goes.
    if (_animationComponentHelper) AnimationComponentHelper::Forget(_animationComponentHelper->gameplayBackgroundView, view);
}

IGameplayBackgroundView* GameplayBackgroundViewFactory::Spawn(Engine::RectTransform* parent) {
    // The base spawns under a GameObject, so the rect is converted first; a null parent is passed
    // on as null.
    return K::ObjectFactory<GameplayBackgroundView>::Spawn(parent ? parent->GameObject() : nullptr);
}

void GameplayBackgroundViewFactory::Despawn(IGameplayBackgroundView* view) {
    // The interface has no GameObject, hence the cast. Null or another implementation does
    // nothing, and a view already destroyed, as with its scene, is not destroyed twice.
    if (auto* v = dynamic_cast<GameplayBackgroundView*>(view); v && !v->GameObject()->IsDestroyed()) Engine::Destroy(v->GameObject());
}

void GameplayBackgroundInstaller::Install(K::Context& c) {
    // NonLazy, because the controller's work happens in Initialize and nothing here asks for it by
    // its interface.
    c.Register<GameplayBackgroundViewController>().FromNew().To<IGameplayBackgroundViewController>().NonLazy();
}

void GameplayBackgroundMonoInstaller::Install(K::Context& c) {
    // The original must be set before this runs; BuildBackgroundContext assigns it first, possibly
    // as null.
    c.RegisterFactory<GameplayBackgroundViewFactory>(_gameplayBackgroundView).To<K::IViewSource<IGameplayBackgroundView>>();
}

// Type descriptions of GameplayBackground.h.
LEXORA_TYPE(IGameplayBackgroundView, "IGameplayBackgroundView") { t.NoFactory(); }
LEXORA_TYPE(GameplayBackgroundView, "GameplayBackgroundView") { t.Base<Engine::Component>().Interface<IGameplayBackgroundView>(); }
LEXORA_TYPE(IGameplayBackgroundViewController, "IGameplayBackgroundViewController") { t.NoFactory(); }
LEXORA_TYPE(GameplayBackgroundViewController, "GameplayBackgroundViewController") {
    t.Base<Quenor::Kelvar::ViewController<IGameplayBackgroundView>>().Interface<IGameplayBackgroundViewController>();
    // Resolved fields are filled through these descriptions, not by a constructor. A new one needs
    // its own marked line here.
    LEXORA_FIELD(_soundManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_animationComponentHelper).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
}
LEXORA_TYPE(GameplayBackgroundViewFactory, "GameplayBackgroundViewFactory") {
    t.Interface<Quenor::Kelvar::IViewSource<IGameplayBackgroundView>>();
}
LEXORA_TYPE(GameplayBackgroundInstaller, "GameplayBackgroundInstaller") { t.Base<Quenor::Kelvar::Installer>(); }
LEXORA_TYPE(GameplayBackgroundMonoInstaller, "GameplayBackgroundMonoInstaller") { t.Base<Quenor::Kelvar::MonoInstaller>(); }
