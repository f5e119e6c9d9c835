/*
 * Looks for the buttons once, in Start, and initializes each with a default-built model; buttons
 * created after that pass are not reached.
 */
#include "game/ui/scroll/SandboxButtonInitializer.h"

#include "engine/core/SceneManager.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "engine/core/TypeRegistry.h"

void SandboxButtonInitializer::Start() {
    for (BaseButtonView* button : Engine::SceneManager::FindObjectsOfType<BaseButtonView>(true)) {
        BaseButtonModel model;
        button->InitializeButton(model);
    }
}

// Type descriptions of SandboxButtonInitializer.h.
LEXORA_TYPE(SandboxButtonInitializer, "SandboxButtonInitializer") { t.Module("Game").Base<Engine::Component>(); }
