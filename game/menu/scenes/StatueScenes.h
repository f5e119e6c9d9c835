// "StatueRoom": the main menu with the statue room open on February's statue, the first five months'
// statues won (as whole months of daily puzzles win them). "StatueClaim": the main menu with March's
// statue just won: the daily puzzle panel opens and presents it in the claim popup.
#pragma once

#include "engine/core/TypeDeclare.h"
#include "game/menu/scenes/MenuSceneOpener.h"

namespace StatueRoomScene {
inline constexpr const char* Name = "StatueRoom";
void Build();
}  // namespace StatueRoomScene

namespace StatueClaimScene {
inline constexpr const char* Name = "StatueClaim";
void Build();
}  // namespace StatueClaimScene

class StatueSceneOpener : public MenuSceneOpener {
public:
    bool claim = false;

protected:
    bool Ready(Quenor::Kelvar::Context& project) override;
    void Open(Quenor::Kelvar::Context& project) override;
};

LEXORA_DECLARE_TYPE(StatueSceneOpener);
