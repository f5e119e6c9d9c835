/*
 * Applies the application-wide settings in one pass: a target of 60 frames per second, single
 * touch and the tween manager's capacity.
 */
#include "game/composition/flow/ApplicationConfigurationManager.h"

#include "engine/core/Application.h"
#include "engine/render/Input.h"
#include "engine/tween/Tween.h"
#include "engine/core/TypeRegistry.h"

// RefactoredGameFlowController calls this again after Initialize has; the values are fixed, so
// repeating it gives the same result.
void ApplicationConfigurationManager::ConfigureApplication() {
    SetFrameRate(60);
    Engine::Input::SetMultiTouchEnabled(false);
    ConfigureTweening();
}

void ApplicationConfigurationManager::SetFrameRate(int frameRate) { Engine::Application::SetTargetFrameRate(frameRate); }

void ApplicationConfigurationManager::ConfigureTweening() { Engine::TweenManager::SetCapacity(200, 125); }

// Type descriptions of ApplicationConfigurationManager.h.
LEXORA_TYPE(IApplicationConfigurationManager, "IApplicationConfigurationManager") { t.NoFactory(); }
LEXORA_TYPE(ApplicationConfigurationManager, "ApplicationConfigurationManager") { t.Interface<IApplicationConfigurationManager>(); }
