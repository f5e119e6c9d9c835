#include "game/composition/GameplayScene.h"

#include "architecture/RootContextCreator.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "framework/core/Initializer.h"
#include "game/composition/GameContextTemplates.h"
#include "game/core/signals/GameSignals.h"
#include "game/core/data/PersistentDataService.h"
#include "game/composition/flow/GameSceneManager.h"
#include "game/core/services/IGameModeManager.h"
#include "game/ui/text/FontController.h"
#include "engine/core/TypeRegistry.h"

namespace GameplayScene {

void Build() {
    // The run's fonts: in Greek the gameplay texts move to the faces that carry Greek letters.
    if (!Engine::SceneManager::FindObjectOfType<FontController>()) Engine::GameObject::Create("Fonts")->AddComponent<FontController>();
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
    auto* project = Quenor::Kelvar::RootContextCreator::ProjectContext();
    auto scenes = project ? std::dynamic_pointer_cast<GameSceneManager>(
                                project->Resolve<ISceneManager>(nullptr, Quenor::Kelvar::ServiceType::DEFAULT_ID, false))
                          : nullptr;
    // Opened by name, no scene switch will start the level: the stored mode picks the board and its
    // controller's rules before the scene's context is made, as a scene switch sets it.
    const bool byName = project && scenes && !scenes->GameplayLoadPending();
    if (byName)
        if (auto modes = project->Resolve<IGameModeManager>(nullptr, Quenor::Kelvar::ServiceType::DEFAULT_ID, false))
            modes->SetGameMode(static_cast<GameMode>(PersistentDataService::GetInt("GameMode")));
    holder->SetActive(true);
    if (!byName) return;
    // Without a language chosen yet, the scene plays English, as the language screen offers first.
    if (PersistentDataService::GetString("Language").empty()) {
        PersistentDataService::SetString("Language", "EN");
        project->SendEvent(std::make_shared<LoadDictionarySignal>(), nullptr);
    }
    scenes->StartGameplayLevel();
}

// Type descriptions of GameplayScene.h.
LEXORA_TYPE(GameplaySceneStarter, "GameplaySceneStarter") { t.Base<Engine::Component>(); }
