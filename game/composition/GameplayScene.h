// The "Gameplay" scene: its context (from the gameplay context template) is made once the start-up
// hold has ended and the project context exists, as the loader routes into the scene.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"

namespace GameplayScene {

inline constexpr const char* Name = "Gameplay";
void Build();

}  // namespace GameplayScene

// Waits for the start-up hold to end, then activates the scene context's holder.
class GameplaySceneStarter : public Engine::Component {
public:
    Engine::GameObject* holder = nullptr;
    void Update() override;
};

LEXORA_DECLARE_TYPE(GameplaySceneStarter);
