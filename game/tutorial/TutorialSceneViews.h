// The live views of the gameplay scene that the tutorials reach, found in the scene until the view
// interfaces carry them (the helpers hold only forward-declared interfaces yet).
#pragma once

class GameplayBoosterButton;
namespace Engine {
class GameObject;
class RectTransform;
}

namespace TutorialSceneViews {

inline constexpr int LEVEL_TAB = 1;

GameplayBoosterButton* HintButton();
Engine::GameObject* ObjectOf(GameplayBoosterButton* button);
// The hint button's icon and background objects' parts the attention animation moves.
Engine::RectTransform* HintIcon(GameplayBoosterButton* button);
Engine::RectTransform* HintBackground(GameplayBoosterButton* button);
// The HUD's daily-category text, or null.
Engine::RectTransform* DailyCategory();

}  // namespace TutorialSceneViews
