/*
 * Polls Ready each update until it holds, lets Delay seconds of unscaled time pass, then calls
 * Open a single time.
 */
#include "game/menu/scenes/MenuSceneOpener.h"

#include "architecture/Context.h"
#include "architecture/RootContextCreator.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

void MenuSceneOpener::Update() {
    if (_sent) return;
    Quenor::Kelvar::Context* project = Quenor::Kelvar::RootContextCreator::ProjectContext();
    if (!project || !Ready(*project)) return;
    const double now = Engine::Time::UnscaledTime();
    // Set on the first ready update only, so a later update that is not ready pauses the opening
    // but does not restart the count.
    if (_readySince < 0) _readySince = now;
    if (now - _readySince < Delay) return Engine::FrameLoop::Instance().RequestFrameIn(Delay - (now - _readySince));
    // Set before Open, so an update reached from inside it cannot open the screen twice.
    _sent = true;
    Open(*project);
}

// Type descriptions of MenuSceneOpener.h.
LEXORA_TYPE(MenuSceneOpener, "MenuSceneOpener") { t.Base<Engine::Component>(); t.NoFactory(); }
