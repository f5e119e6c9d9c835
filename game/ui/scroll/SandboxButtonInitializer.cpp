#include "game/ui/scroll/SandboxButtonInitializer.h"

#include "engine/core/SceneManager.h"
#include "game/ui/widgets/BaseButtonView.h"

void SandboxButtonInitializer::Start() {
    for (BaseButtonView* button : Engine::SceneManager::FindObjectsOfType<BaseButtonView>(true)) {
        BaseButtonModel model;
        button->InitializeButton(model);
    }
}
