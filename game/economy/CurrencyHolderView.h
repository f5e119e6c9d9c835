// The on-screen currency counter: a button over an SDF background holding the icon and the amount,
// an optional badge, and an optional resizer that keeps it within its maximum width.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"
#include "game/ui/widgets/BaseButtonView.h"

namespace Engine {
class Image;
class LayoutElement;
class HorizontalLayoutGroup;
class RectTransform;
}  // namespace Engine
class SDFRenderer;
class QuenorTMP;

// Caps the counter's width: past maxWidth the amount text gets a fixed preferred width (the text
// shrinks to it); below, the text is unconstrained again.
class CurrencyHolderResizer : public Engine::Component {
public:
    Engine::RectTransform* rectTransform = nullptr;
    Engine::LayoutElement* textLayoutElement = nullptr;
    Engine::LayoutElement* iconLayoutElement = nullptr;
    Engine::HorizontalLayoutGroup* backgroundLayoutGroup = nullptr;
    float maxWidth = 100;

    void Apply();
    float MaxTextWidth() const { return _maxTextWidth; }

private:
    float _maxTextWidth = 0;
    bool _initialized = false;
};

class CurrencyHolderView : public Engine::Component {
public:
    BaseButtonView* button = nullptr;
    SDFRenderer* backgroundRenderer = nullptr;
    QuenorTMP* currencyAmountText = nullptr;
    Engine::RectTransform* rectTransform = nullptr;
    Engine::Image* iconImage = nullptr;
    Engine::Component* badge = nullptr;   // optional: a badge whose object shows when it is on
    CurrencyHolderResizer* resizer = nullptr;

    BaseButtonView* Button() const { return button; }
    SDFRenderer* BackgroundRenderer() const { return backgroundRenderer; }
    Engine::Image* IconImage() const { return iconImage; }
    bool IsBadgeActive() const;

    // The button runs onClick; the amount is shown.
    void Initialize(Quenor::Kelvar::Callback<> onClick, int amount);
    // Writes the amount and rebuilds the layout only when the text changes (the count-ups call this on
    // every frame); the resizer is reapplied every time.
    void SetCurrencyAmount(int amount);
    int ShownAmount() const { return _shownAmount; }
    // Layout rebuilds caused by a changed text (tests and benchmarks).
    int LayoutRebuilds() const { return _layoutRebuilds; }

private:
    int _shownAmount = 0;
    int _layoutRebuilds = 0;
};

LEXORA_DECLARE_TYPE(CurrencyHolderResizer);
LEXORA_DECLARE_TYPE(CurrencyHolderView);
