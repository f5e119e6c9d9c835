/*
 * Registers four menu types with the engine's type system: the reward view interface gets no
 * factory, its component names its base and interface, and the controller marks two private
 * inventories to be resolved.
 */
#include "game/menu/LevelCompleteMainMenuAnimator.h"
#include "engine/core/TypeRegistry.h"

// Type descriptions of LevelCompleteMainMenuAnimator.h.
LEXORA_TYPE(LevelCompleteMainMenuAnimator, "LevelCompleteMainMenuAnimator") {}
LEXORA_TYPE(IMenuRewardView, "IMenuRewardView") { t.NoFactory(); }
LEXORA_TYPE(MenuRewardView, "MenuRewardView") { t.Base<Engine::Component>().Interface<IMenuRewardView>(); }
LEXORA_TYPE(MenuRewardViewController, "MenuRewardViewController") {
    t.Base<Quenor::Kelvar::ViewController<IMenuRewardView>>();
    LEXORA_FIELD(_playerTransferInventory).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_playerInventory).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
}
