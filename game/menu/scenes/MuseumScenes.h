// "Museum": the main menu with the museum opened from the navigation bar (a player without collected
// paintings is given three of a movement, as the "PaintingRoom" scene gives them). "MuseumBusts": the
// same on the busts tab, January's statue won (as a whole month of daily puzzles wins it) and the
// current month partly played. "MuseumInfo": the museum's info pages as a first visit opens them
// from the navigation bar (the first visit is made pending for it); a tap goes on into the museum.
#pragma once

#include "engine/core/TypeDeclare.h"
#include "game/menu/scenes/MenuSceneOpener.h"

namespace MuseumScene {
inline constexpr const char* Name = "Museum";
void Build();
}  // namespace MuseumScene

namespace MuseumBustsScene {
inline constexpr const char* Name = "MuseumBusts";
void Build();
}  // namespace MuseumBustsScene

namespace MuseumInfoScene {
inline constexpr const char* Name = "MuseumInfo";
void Build();
}  // namespace MuseumInfoScene

class MuseumSceneOpener : public MenuSceneOpener {
public:
    bool busts = false;
    bool firstVisit = false;

protected:
    bool Ready(Quenor::Kelvar::Context& project) override;
    void Open(Quenor::Kelvar::Context& project) override;
};

LEXORA_DECLARE_TYPE(MuseumSceneOpener);
