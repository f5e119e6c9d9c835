// "CurrencyClaim": the main menu with a claim of coins and rubies open over it, as a grant brings it
// (the amounts are added held back, then claimed). A look at the popup from the command line.
#pragma once

#include "engine/core/TypeDeclare.h"
#include "game/menu/scenes/MenuSceneOpener.h"

namespace CurrencyClaimScene {
inline constexpr const char* Name = "CurrencyClaim";
inline constexpr int Coins = 250;
inline constexpr int Rubies = 5;
void Build();
}  // namespace CurrencyClaimScene

// Grants and claims the scene's rewards once the home page has made its entrance.
class CurrencyClaimSceneOpener : public MenuSceneOpener {
protected:
    bool Ready(Quenor::Kelvar::Context& project) override;
    void Open(Quenor::Kelvar::Context& project) override;
};

LEXORA_DECLARE_TYPE(CurrencyClaimSceneOpener);
