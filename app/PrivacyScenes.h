// The consent popups on a quiet backdrop of the game's deep colour, each as the consent flow opens it:
// "PrivacyNotice", the one-time privacy notice of apps without ads; "PrivacyPanel", the US opt-out
// popup reopened from the settings (its choices page, privacy mode); "PreATTPopup", the tracking
// pre-prompt of platforms with a system tracking prompt, its answer asking the platform.
#pragma once

namespace Lexora::App {

inline constexpr const char* PrivacyNoticeSceneName = "PrivacyNotice";
inline constexpr const char* PrivacyPanelSceneName = "PrivacyPanel";
inline constexpr const char* PreATTPopupSceneName = "PreATTPopup";

// A quiet backdrop of the game's deep colour under a scene's popup.
void SceneBackdrop(const char* name);

void BuildPrivacyNoticeScene();
void BuildPrivacyPanelScene();
void BuildPreATTPopupScene();

}  // namespace Lexora::App
