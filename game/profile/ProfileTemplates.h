// The profile panel built in code in the menu's 375 x 667 frame, and its context.
#pragma once

namespace ProfileTemplates {
constexpr const char* Context = "MainMenu/ProfileContext";
constexpr const char* PanelView = "Profile/ProfilePanelView";
// The panel's template and its context.
void Register();
}  // namespace ProfileTemplates
