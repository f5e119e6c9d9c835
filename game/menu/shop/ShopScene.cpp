/*
 * Shows the main menu with the shop tab chosen, using a component that polls in Update and sends
 * the navigation signal a single time after a short wait.
 */
#include "game/menu/shop/ShopScene.h"

#include <memory>

#include "architecture/Context.h"
#include "architecture/RootContextCreator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/menu/MainMenuInstallers.h"

namespace K = Quenor::Kelvar;

void ShopScene::Build() {
    MainMenuScene::Build();
    Engine::GameObject::Create("ShopSceneOpener")->AddComponent<ShopSceneOpener>();
}

void ShopSceneOpener::Update() {
    if (_sent) return;
    K::Context* project = K::RootContextCreator::ProjectContext();
    if (!project) return;
    auto helper = project->Resolve<AnimationComponentHelper>(nullptr, K::ServiceType::DEFAULT_ID, false);
    if (!helper || !helper->navigationBarView) return;
    const double now = Engine::Time::UnscaledTime();
    // A negative value means the bar has not been seen yet. If it is first seen at 10.0 seconds,
    // the signal goes out on the first update at 11.2 or later; unscaled time keeps the wait
    // independent of the time scale.
    if (_readySince < 0) _readySince = now;
    if (now - _readySince < Delay) return;
    _sent = true;
    // What the bar's shop button sends.
    project->SendEvent(std::make_shared<NavigateToShopSignal>("", false), nullptr);
}
