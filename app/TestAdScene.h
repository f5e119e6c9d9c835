// "TestAd": the desktop test network's rewarded ad on screen, its countdown running, as the
// rewarded hint's ad shows it.
#pragma once

namespace Lexora::App {

inline constexpr const char* TestAdSceneName = "TestAd";

void BuildTestAdScene();

}  // namespace Lexora::App
