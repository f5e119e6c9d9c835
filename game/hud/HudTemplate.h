// The HUD's objects as the gameplay scene shows them: a canvas above the board with the tab strip,
// the carrier and the four panels at the top, and the bottom buttons below the board.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class HUDView;
class HUDViewController;
class UIButtonView;
class UIButtonViewController;

namespace HudTemplate {

inline constexpr float PanelWidth = 520, PanelHeight = 640, TabHeight = 72, TabTop = -12;

struct Built {
    HUDView* hud = nullptr;
    HUDViewController* hudController = nullptr;
    UIButtonView* buttons = nullptr;
    UIButtonViewController* buttonsController = nullptr;
};

// Builds the HUD canvas under `root` (drawn above a board canvas of sorting order 0).
Built Build(Engine::GameObject& root);

}  // namespace HudTemplate
