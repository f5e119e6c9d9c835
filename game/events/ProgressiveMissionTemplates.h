// The progressive missions' views built in code: the home page's button with its bar, the panel with
// its ladder of steps, and the info popup.
#pragma once

namespace Engine {
class GameObject;
}

namespace ProgressiveMissionTemplates {
constexpr const char* MenuButton = "MainMenu/ProgressiveMissionButton";
void BuildMenuButton(Engine::GameObject& root);
// A reward icon with its count under it, as the claim animations fly them.
void BuildRewardElement(Engine::GameObject& root);
}  // namespace ProgressiveMissionTemplates
