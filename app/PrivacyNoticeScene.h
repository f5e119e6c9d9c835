// "PrivacyNotice": the one-time privacy notice of apps without ads, as the consent flow opens it, on a
// quiet backdrop of the game's deep colour.
#pragma once

namespace Lexora::App {

inline constexpr const char* PrivacyNoticeSceneName = "PrivacyNotice";

void BuildPrivacyNoticeScene();

}  // namespace Lexora::App
