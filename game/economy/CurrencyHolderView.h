// The on-screen currency counter: icon, amount text and an optional SDF background.
// Stand-in until the economy subsystem builds the full counter (click binding, badge, width resizer).
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine
class SDFRenderer;

class CurrencyHolderView : public Engine::Component {
public:
    Engine::Image* iconImage = nullptr;
    Engine::Text* amountText = nullptr;
    SDFRenderer* backgroundRenderer = nullptr;

    Engine::Image* IconImage() const { return iconImage; }
    SDFRenderer* BackgroundRenderer() const { return backgroundRenderer; }
    // Shows the amount as decimal text, writing only when it changed.
    void SetCurrencyAmount(int amount);
    int ShownAmount() const { return _shownAmount; }

private:
    int _shownAmount = 0;
    std::string _shownText;
};
