// The progressive missions' views built in code: the home page's button with its bar, the panel with
// its ladder of steps, and the info popup.
#pragma once

namespace Engine {
class GameObject;
}

namespace ProgressiveMissionTemplates {
constexpr const char* MenuButton = "MainMenu/ProgressiveMissionButton";
constexpr const char* Context = "MainMenu/ProgressiveMissionPanelContext";
constexpr const char* PanelView = "ProgressiveMission/ProgressiveMissionPanelView";
constexpr const char* Step = "ProgressiveMission/ProgressiveItemView";
constexpr const char* LastStep = "ProgressiveMission/ProgressiveItemViewLast";
constexpr const char* InfoView = "ProgressiveMission/ProgressiveMissionInfoView";
// The panel's and the info popup's templates and the panel's context.
void Register();
void BuildMenuButton(Engine::GameObject& root);
// A reward icon with its count under it, as the claim animations fly them.
void BuildRewardElement(Engine::GameObject& root);
}  // namespace ProgressiveMissionTemplates
