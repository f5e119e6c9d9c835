// Small fades shared by the tutorial flows and the tutorial screen.
#pragma once

#include <string>

#include "engine/tween/Tween.h"

namespace Engine {
class CanvasGroup;
class Graphic;
}  // namespace Engine
class ITutorialView;

namespace TutorialAnimations {

// From 0 (written when the fade starts) to 1.
Engine::Tween FadeInFromZero(Engine::Graphic& graphic, float duration);
Engine::Tween FadeInFromZero(Engine::CanvasGroup& group, float duration);
// From the alpha at the fade's start to 0.
Engine::Tween FadeOut(Engine::Graphic& graphic, float duration);
Engine::Tween FadeOut(Engine::CanvasGroup& group, float duration);
// Writes the text into the view's text line at anchored y (x kept) and fades the line in from 0.
Engine::Tween InitializeInfoText(ITutorialView& view, const std::string& text, float y, float duration = 0.2f);

}  // namespace TutorialAnimations
