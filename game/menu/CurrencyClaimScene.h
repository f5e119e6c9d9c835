// "CurrencyClaim": the main menu with a claim of coins and rubies open over it, as a grant brings it
// (the amounts are added held back, then claimed). A look at the popup from the command line.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace CurrencyClaimScene {
inline constexpr const char* Name = "CurrencyClaim";
inline constexpr int Coins = 250;
inline constexpr int Rubies = 5;
void Build();
}  // namespace CurrencyClaimScene

// Grants and claims the scene's rewards once the home page has made its entrance.
class CurrencyClaimSceneOpener : public Engine::Component {
public:
    static constexpr double Delay = 1.2;   // seconds of the menu's entrance
    void Update() override;
    bool Sent() const { return _sent; }

private:
    double _readySince = -1;
    bool _sent = false;
};

LEXORA_TYPE(CurrencyClaimSceneOpener, "CurrencyClaimSceneOpener") { t.Base<Engine::Component>(); }
