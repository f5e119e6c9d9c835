/*
 * Opens the loader's screen with a tip and leads the player on to the language selection, the
 * gameplay or the menu. Initialize decides the route and hands it to the view as a callback, which
 * the view runs when its bar is full. RunRoute then waits for the loading hold to end before it
 * resolves the scene manager and loads the scene. Work that may run later holds a weak reference
 * to _alive and does nothing once the controller is dismissed or destroyed. LoaderScene::Build
 * sets up the scene whose context creates the controller.
 */
#include "game/composition/loader/LoaderBackgroundViewController.h"

#include <memory>
#include <random>

#include "architecture/ContextExtensions.h"
#include "architecture/RootContextCreator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "framework/core/Initializer.h"
#include "framework/core/Localization.h"
#include "game/core/signals/GameSignals.h"
#include "game/core/KelvarExtensions.h"
#include "game/core/data/PersistentDataService.h"
#include "game/composition/flow/GameSceneManager.h"
#include "game/core/language/Language.h"
#include "game/composition/loader/LoaderBackgroundView.h"
#include "game/composition/loader/LoaderInstaller.h"
#include "game/ui/text/QuenorTMP.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;
using K::ContextExtensions;

LoaderBackgroundViewController::LoaderBackgroundViewController() { Build(); }
LoaderBackgroundViewController::~LoaderBackgroundViewController() { *_alive = false; }

void LoaderBackgroundViewController::Build() {
    _hints.clear();
    // The keys count from 1 and the list from 0, so index 0 holds "LoadingInfo1" and index 29
    // holds "LoadingInfo30".
    for (int i = 1; i <= 30; ++i) _hints.push_back(Quenor::Ostrel::Localization::GetText("LoadingInfo" + std::to_string(i)));
}

// A missing language comes before any level check. With a language stored, level 4 still goes to
// gameplay and level 5 to the main menu.
LoaderBackgroundViewController::Route LoaderBackgroundViewController::DecideRoute() {
    if (LanguageHandler::StoredLanguageId().empty()) return Route::LanguageSelection;
    return PersistentDataService::GetInt("CurrentLevel") < 5 ? Route::Gameplay : Route::MainMenu;
}

// The two flags are kept in the persistent data, so each call uses up one fixed tip and the third
// call is the first random one. count must be at least 1, since the random range runs from 0 to
// count - 1.
int LoaderBackgroundViewController::ChooseHint(int count) {
    if (!PersistentDataService::GetBool("LoadingInfo1Seen")) {
        PersistentDataService::SetBool("LoadingInfo1Seen", true);
        return 0;
    }
    if (!PersistentDataService::GetBool("LoadingInfo2Seen")) {
        PersistentDataService::SetBool("LoadingInfo2Seen", true);
        return 1;
    }
    static std::mt19937 random{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, count - 1)(random);
}

void LoaderBackgroundViewController::Initialize() {
    ContextExtensions::FollowEvent<CloseLoaderSignal>(this, KELVAR_BIND(this, CloseView));
    _following = true;
    _view = LoaderBackgroundView::Create(viewParent);
    _shownHint = ChooseHint(static_cast<int>(_hints.size()));
    _view->HintText()->SetText(_hints[_shownHint]);
    Route route = DecideRoute();
    std::weak_ptr<bool> alive = _alive;
    _view->SetCallback([this, alive, route] {
        // The lock fails when the controller is gone, and the flag is false when it was dismissed
        // but still exists. Both have to be checked before this is used.
        if (auto a = alive.lock(); a && *a) RunRoute(route);
    });
}

void LoaderBackgroundViewController::Dismiss() {
    *_alive = false;
    if (!_following) return;
    _following = false;
    KelvarExtensions::TryUnfollowEvent<CloseLoaderSignal>(this, KELVAR_BIND(this, CloseView));
}

void LoaderBackgroundViewController::CloseView() {
    // The view may already have been destroyed along with its scene, so it is checked before its
    // object is destroyed. Clearing the pointer makes a second close do nothing.
    if (_view && Engine::IsAlive(_view)) Engine::Destroy(_view->GameObject());
    _view = nullptr;
}

void LoaderBackgroundViewController::RunRoute(Route route) {
    if (_routed) return;
    // The bar may fill by time alone while the hold is still on: the route waits for the hold's end,
    // after which the project context exists (it is made by the first hold listener).
    if (LoaderBackgroundView::HoldRequired()()) {
        if (!_view || !Engine::IsAlive(_view)) return;
        std::weak_ptr<bool> alive = _alive;
        // The routine takes its values as parameters and captures nothing. Parameters are copied
        // into the coroutine and last as long as it does, while captures would be lost with this
        // temporary lambda at the first co_await.
        _view->StartRoutine([](LoaderBackgroundViewController* self, std::weak_ptr<bool> alive, Route route) -> Engine::Routine {
            while (LoaderBackgroundView::HoldRequired()()) co_await Engine::NextFrame();
            if (auto a = alive.lock(); a && *a) self->RunRoute(route);
        }(this, alive, route));
        return;
    }
    // Set before the action is handed over, because the action may run at once. From here on, a
    // further call returns at the top.
    _routed = true;
    std::weak_ptr<bool> alive = _alive;
    LoaderBackgroundView::WhenHoldEnded()(
        [this, alive, route] {
            if (auto a = alive.lock(); !a || !*a) return;
            auto scenes = sceneManager ? sceneManager() : ContextExtensions::Resolve<ISceneManager>(this);
            switch (route) {
                case Route::LanguageSelection: scenes->LoadLanguageSelection(); break;
                case Route::Gameplay: scenes->LoadGameplay(); break;
                case Route::MainMenu: scenes->LoadMenu(false); break;
            }
        });
}

// ---- Scene ----

void LoaderInstaller::Install(K::Context& context) {
    // NonLazy creates the controller together with the context, without waiting for something to
    // resolve it.
    context.Register<LoaderBackgroundViewController>().FromNew().ToSelf().NonLazy();
}

namespace LoaderScene {

void Build() {
    // The template is registered only once, so the scene can be built again without a second
    // registration.
    if (!Engine::Templates::Exists(ContextTemplate))
        Engine::Templates::Register(ContextTemplate, [](Engine::GameObject& root) {
            root.AddComponent<K::Context>()->AddInstaller(K::ClassTypeReference::Of<LoaderInstaller>());
        });
    Engine::GameObject::Create("Main Camera")->AddComponent<Engine::Camera>();
    if (!Engine::EventSystem::Current()) Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    auto* holder = Engine::GameObject::Create("LoaderScene");
    // The holder stays inactive while the creator is configured, so the creator starts only when
    // the prefab and the bound context are both set.
    holder->SetActive(false);
    auto* creator = holder->AddComponent<K::SceneContextCreator>();
    creator->contextPrefab = Engine::Templates::Get(ContextTemplate);
    creator->boundContext = K::BoundContext::Bootstrap;
    holder->SetActive(true);
}

}  // namespace LoaderScene

// Type descriptions of LoaderBackgroundViewController.h.
LEXORA_TYPE(LoaderBackgroundViewController, "LoaderBackgroundViewController") {}
