// The statue popups' looks (claim, info, the room and its card), built in code in the menu's 375 x 667
// frame; registering them also adds the claim and info popups to the daily puzzle's context.
#pragma once

namespace Engine {
class GameObject;
}
class StatueImage;

namespace StatuePopupTemplates {
inline constexpr const char* Claim = "DailyPuzzle/StatueClaimPopupView";
inline constexpr const char* Info = "DailyPuzzle/StatueInfoPopupView";
inline constexpr const char* Room = "Museum/StatueRoomPopupView";
inline constexpr const char* Card = "Museum/StatueExhibitElement";
void Register();
}  // namespace StatuePopupTemplates
