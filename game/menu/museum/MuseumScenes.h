// "Museum": the main menu with the museum opened from the navigation bar (a player without collected
// paintings is given three of a movement, as the "PaintingRoom" scene gives them). "MuseumBusts": the
// same on the busts tab, January's statue won (as a whole month of daily puzzles wins it) and the
// current month partly played.
#pragma once

#include "engine/core/TypeRegistry.h"
#include "game/menu/MenuSceneOpener.h"

namespace MuseumScene {
inline constexpr const char* Name = "Museum";
void Build();
}  // namespace MuseumScene

namespace MuseumBustsScene {
inline constexpr const char* Name = "MuseumBusts";
void Build();
}  // namespace MuseumBustsScene

class MuseumSceneOpener : public MenuSceneOpener {
public:
    bool busts = false;

protected:
    bool Ready(Quenor::Kelvar::Context& project) override;
    void Open(Quenor::Kelvar::Context& project) override;
};

LEXORA_TYPE(MuseumSceneOpener, "MuseumSceneOpener") { t.Base<MenuSceneOpener>(); }
