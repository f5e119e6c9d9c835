#include "game/composition/GameplayScene.h"

#include "architecture/RootContextCreator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "framework/core/Initializer.h"
#include "game/composition/GameContextTemplates.h"
#include "game/core/signals/GameSignals.h"
#include "game/core/data/PersistentDataService.h"
#include "game/composition/flow/GameSceneManager.h"

namespace GameplayScene {

void Build() {
    auto* holder = Engine::GameObject::Create("GameplayScene");
    holder->SetActive(false);
    auto* creator = holder->AddComponent<Quenor::Kelvar::SceneContextCreator>();
    creator->contextPrefab = Engine::Templates::Get(GameContextTemplates::GameplayScene);
    creator->boundContext = Quenor::Kelvar::BoundContext::Project;
    auto* starter = Engine::GameObject::Create("GameplaySceneStarter")->AddComponent<GameplaySceneStarter>();
    starter->holder = holder;
    starter->Update();
}

}  // namespace GameplayScene

void GameplaySceneStarter::Update() {
    if (!holder || holder->ActiveSelf() || Quenor::Ostrel::Initializer::LoaderHoldRequired()) return;
    holder->SetActive(true);
    // Opened by name, no scene switch will start the level: the scene manager is asked here.
    auto* project = Quenor::Kelvar::RootContextCreator::ProjectContext();
    if (!project) return;
    auto scenes = std::dynamic_pointer_cast<GameSceneManager>(
        project->Resolve<ISceneManager>(nullptr, Quenor::Kelvar::ServiceType::DEFAULT_ID, false));
    if (!scenes || scenes->GameplayLoadPending()) return;
    // Without a language chosen yet, the scene plays English, as the language screen offers first.
    if (PersistentDataService::GetString("Language").empty()) {
        PersistentDataService::SetString("Language", "EN");
        project->SendEvent(std::make_shared<LoadDictionarySignal>(), nullptr);
    }
    scenes->StartGameplayLevel();
}
