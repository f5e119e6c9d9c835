// The HUD's templates as the gameplay scene shows them: the HUD view above the board (tab strip,
// carrier, the four panels), the bottom-button view below it, and the two contexts that open them on
// viewers of their own.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class HUDView;
class UIButtonView;

namespace HudTemplate {

inline constexpr float PanelWidth = 520, PanelHeight = 640, TabHeight = 72, TabTop = -12;
// How far the HUD reaches down from the top of the screen (the pill under the tab strip, with a gap),
// and the bottom buttons up from the bottom (above a banner's strip), in canvas units: what the board
// keeps clear of.
inline constexpr float TopReach = 146;
inline constexpr float BottomHolderY = 24, BottomHolderHeight = 140, BottomReach = 172;
inline constexpr const char* HudViewTemplate = "Gameplay/HUDView";
inline constexpr const char* UIButtonViewTemplate = "Gameplay/UIButtonView";

// The view templates, each a full-screen rect (the viewers' canvases scale 540 x 960).
HUDView* BuildHudView(Engine::GameObject& root);
UIButtonView* BuildUIButtonView(Engine::GameObject& root);
// The contexts: a viewer each (the HUD above the bottom buttons, both above the board), the installers.
void BuildHudContext(Engine::GameObject& root);
void BuildUIButtonContext(Engine::GameObject& root);
void RegisterTemplates();

}  // namespace HudTemplate
