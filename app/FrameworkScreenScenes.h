// The framework's own screens as the desktop draws them. "NativeAlert", an alert with three buttons,
// and "EmailForm", the e-mail form with an address typed and its OK enabled, on a quiet backdrop of
// the game's deep colour (their answers are logged); "BannerStrip", the current board with the bottom
// strip reserved as the banner controller reserves it and the test network's banner in it;
// "OfflineBanner", the same strip offline at the top penalty level, its hard house banner cycling;
// "UpdatePopup", the immediate-update popup a forced update opens; "ArcadePromotion", the arcade
// edition's promotion popup as a cold start or an interstitial shows it; "CrossPromotion", the card
// listing the maker's other apps of the settings asset, each with its install and reward state.
#pragma once

namespace Lexora::App {

inline constexpr const char* NativeAlertSceneName = "NativeAlert";
inline constexpr const char* EmailFormSceneName = "EmailForm";
inline constexpr const char* BannerStripSceneName = "BannerStrip";
inline constexpr const char* OfflineBannerSceneName = "OfflineBanner";
inline constexpr const char* UpdatePopupSceneName = "UpdatePopup";
inline constexpr const char* ArcadePromotionSceneName = "ArcadePromotion";
inline constexpr const char* CrossPromotionSceneName = "CrossPromotion";

void BuildNativeAlertScene();
void BuildEmailFormScene();
void BuildBannerStripScene();
void BuildOfflineBannerScene();
void BuildUpdatePopupScene();
void BuildArcadePromotionScene();
void BuildCrossPromotionScene();

}  // namespace Lexora::App
