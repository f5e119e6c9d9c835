/*
 * Prepares the gameplay scene's context creator on a sleeping holder object and wakes it once the
 * loader's hold is over; a small starter component keeps asking on its updates until then.
 */
#include "game/gameplay/board/GameplayScene.h"

#include "architecture/RootContextCreator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "framework/core/Initializer.h"
#include "game/shell/composition/GameContextTemplates.h"

namespace GameplayScene {

void Build() {
    auto* holder = Engine::GameObject::Create("GameplayScene");
    // Put to sleep before the creator is added, so its prefab and bound context are set before it
    // can wake.
    holder->SetActive(false);
    auto* creator = holder->AddComponent<Quenor::Kelvar::SceneContextCreator>();
    creator->contextPrefab = Engine::Templates::Get(GameContextTemplates::GameplayScene);
    creator->boundContext = Quenor::Kelvar::BoundContext::Project;
    auto* starter = Engine::GameObject::Create("GameplaySceneStarter")->AddComponent<GameplaySceneStarter>();
    starter->holder = holder;
    // Asked at once: with no hold the holder is active before Build returns.
    starter->Update();
}

}  // namespace GameplayScene

void GameplaySceneStarter::Update() {
    if (!holder || holder->ActiveSelf() || Quenor::Ostrel::Initializer::LoaderHoldRequired()) return;
    holder->SetActive(true);
}
