// What a game's screen shown before a background interstitial implements (its template is named
// by the developer settings' BackgroundInterstitialScreen): it shows itself and calls onDismiss when
// done, after which the interstitial is shown.
#pragma once

#include <functional>

namespace Quenor::Ostrel::Monetization {

class IPreBGInterScreen {
public:
    virtual ~IPreBGInterScreen() = default;
    virtual void Initialize(std::function<void()> onDismiss) = 0;
    virtual void Dismiss() = 0;
};

}  // namespace Quenor::Ostrel::Monetization
