// "Shop": the main menu with the shop tab chosen, as the bar's shop button opens it. A look at the
// page from the command line.
#pragma once

#include "engine/core/TypeDeclare.h"
#include "game/menu/scenes/MenuSceneOpener.h"

namespace ShopScene {
inline constexpr const char* Name = "Shop";
void Build();
}  // namespace ShopScene

// Chooses the shop tab once the home page has made its entrance.
class ShopSceneOpener : public MenuSceneOpener {
protected:
    bool Ready(Quenor::Kelvar::Context& project) override;
    void Open(Quenor::Kelvar::Context& project) override;
};

LEXORA_DECLARE_TYPE(ShopSceneOpener);
