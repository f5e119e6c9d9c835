// The view templates of the meta layer's menu popups (collection complete, painting congrats, meta
// tutorial), built in code in the menu's 375 x 667 reference frame.
#pragma once

namespace MetaPopupTemplates {
inline constexpr const char* CollectionComplete = "MainMenu/Popups/CollectionCompleteView";
inline constexpr const char* PaintingCongrats = "MainMenu/Popups/PaintingCongratsPopupView";
inline constexpr const char* MetaTutorial = "MainMenu/Popups/MetaTutorialPopupView";
inline constexpr const char* PaintingClaim = "MainMenu/Popups/PaintingClaimPopupView";
// Registers the three templates (once).
void Register();
}  // namespace MetaPopupTemplates
