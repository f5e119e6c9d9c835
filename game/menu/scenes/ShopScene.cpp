/*
 * Shows the main menu with the shop tab chosen: Build adds an opener to the menu, and once Ready
 * finds the navigation bar, Open sends the signal that navigates to the shop.
 */
#include "game/menu/scenes/ShopScene.h"

#include <memory>

#include "architecture/Context.h"
#include "engine/core/GameObject.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/menu/MainMenuInstallers.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;

void ShopScene::Build() {
    MainMenuScene::Build();
    Engine::GameObject::Create("ShopSceneOpener")->AddComponent<ShopSceneOpener>();
}

// The bar's view serves as the sign that the menu is up; without the helper or the view the answer
// is no.
bool ShopSceneOpener::Ready(K::Context& project) {
    auto helper = project.Resolve<AnimationComponentHelper>(nullptr, K::ServiceType::DEFAULT_ID, false);
    return helper && helper->navigationBarView;
}

void ShopSceneOpener::Open(K::Context& project) {
    // What the bar's shop button sends.
    project.SendEvent(std::make_shared<NavigateToShopSignal>("", false), nullptr);
}

// Type descriptions of ShopScene.h.
LEXORA_TYPE(ShopSceneOpener, "ShopSceneOpener") { t.Base<MenuSceneOpener>(); }
