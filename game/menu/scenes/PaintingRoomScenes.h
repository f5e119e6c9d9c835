// "PaintingRoom": the main menu with a museum row of an art movement on the home page, opened as its
// click opens it: the movement's room with its collected paintings (a player without any is given the
// first three of its first room, the newest marked new). Looks at the room from the command line.
#pragma once

#include <memory>

#include "engine/core/TypeDeclare.h"
#include "game/menu/scenes/MenuSceneOpener.h"

class MovementItemView;
class MovementItemViewController;

namespace PaintingRoomScene {
inline constexpr const char* Name = "PaintingRoom";
void Build();
}  // namespace PaintingRoomScene

// "PaintingInfo": the main menu with the info popup of a collected painting open (the newest of the
// movement the "PaintingRoom" scene opens, given as that scene gives it).
namespace PaintingInfoScene {
inline constexpr const char* Name = "PaintingInfo";
void Build();
}  // namespace PaintingInfoScene

class PaintingRoomSceneOpener : public MenuSceneOpener {
public:
    MovementItemView* Row() const { return _row; }

protected:
    bool Ready(Quenor::Kelvar::Context& project) override;
    void Open(Quenor::Kelvar::Context& project) override;

public:
    bool infoPopup = false;

private:
    MovementItemView* _row = nullptr;
    std::shared_ptr<MovementItemViewController> _controller;
};

LEXORA_DECLARE_TYPE(PaintingRoomSceneOpener);
