// The profile panel built in code in the menu's 375 x 667 frame, and its context.
#pragma once

namespace ProfileTemplates {
constexpr const char* Context = "MainMenu/ProfileContext";
constexpr const char* PanelView = "Profile/ProfilePanelView";
// The stand-alone popups, each on a canvas of its own.
constexpr const char* NamePopup = "Profile/NameEditPopup";
constexpr const char* AvatarPopup = "Profile/AvatarEditPopup";
// The panel's and the popups' templates and the panel's context.
void Register();
}  // namespace ProfileTemplates
