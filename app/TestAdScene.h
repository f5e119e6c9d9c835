// "TestAd": the desktop test network's rewarded ad on screen, its countdown running, shown as the
// rewarded hint shows it once the network has filled (a second after the ads start).
#pragma once

namespace Lexora::App {

inline constexpr const char* TestAdSceneName = "TestAd";

void BuildTestAdScene();

}  // namespace Lexora::App
