// Small widgets of the exhibit popups and the museum: the page dots of a gallery and a ring that shows
// a fraction.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace Engine {
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
}  // namespace Engine

class NavigationDot : public Engine::Component {
public:
    Engine::RectTransform* _selfRectTransform = nullptr;
    Engine::Graphic* graphic = nullptr;
    Engine::RectTransform* RectTransform() const { return _selfRectTransform; }
    Engine::Graphic* Graphic() const { return graphic; }
};

// The page dots: one per page, centred in the row; with many pages the row scrolls and the dots
// shrink towards its ends.
class NavigationDotsHolder : public Engine::Component {
public:
    struct PlacementData {
        float PositionTimeX = 0;   // offset from the row's centre in dot spacings
        float Size = 1;
    };

    Engine::RectTransform* selfRectTransform = nullptr;
    Engine::CanvasGroup* canvasGroup = nullptr;
    int dotsCount = 9;
    int edgeCount = 2;
    // Dot scale by closeness to the centre (0 at an end, 1 from edgeCount places in): ease in-out 0.2 … 1.
    std::function<float(float)> sizeCurve = [](float t) {
        t = Engine::Mathf::Clamp01(t);
        return 0.2f + 0.8f * t * t * (3 - 2 * t);
    };
    const NavigationDot* dotTemplate = nullptr;
    Engine::Color selectedColor{0xA3 / 255.0f, 0x85 / 255.0f, 0x6C / 255.0f, 1};
    Engine::Color defaultColor{0xA3 / 255.0f, 0x85 / 255.0f, 0x6C / 255.0f, 1};

    void Initialize(int elementsCount, int selectedElementIndex);
    void SetElement(int index);
    void AnimateToElement(int index);
    Engine::Color GetElementColor(bool selected) const { return selected ? selectedColor : defaultColor; }
    Engine::CanvasGroup* CanvasGroup() const { return canvasGroup; }

    const std::vector<NavigationDot*>& Dots() const { return _dots; }
    const std::vector<PlacementData>& Placement() const { return _placementData; }
    bool HasScroll() const { return _hasScroll; }
    int SelectedIndex() const { return _selectedIndex; }
    void OnDestroy() override { _pointAnimation.Kill(); }

private:
    void UpdatePlacementLogic(int n);
    void GetPlacementParameters(Engine::Vector2& centre, float& spacing) const;
    bool Accepts(int index) const;
    int ClampedOffset(int index) const;
    // The place of dot i and whether it is shown.
    int PlaceOf(int i, bool& shown) const;
    Engine::Vector2 Position(int place) const;

    std::vector<PlacementData> _placementData;
    std::vector<NavigationDot*> _dots;
    int _elementsCount = 0;
    int _selectedIndex = -1;
    bool _hasScroll = false;
    int _offsetToPlacement = 0;
    bool _initialized = false;
    Engine::Sequence _pointAnimation;
};

// A ring image whose fill shows a fraction, kept off the very ends except at 0 and 1.
class RadialFill : public Engine::Component {
public:
    float ClampAmount() const { return clampAmount; }
    void SetClampAmount(float v) { clampAmount = Engine::Mathf::Clamp01(v); }
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float v);
    Engine::Image* Image();
    void SetImage(Engine::Image* image) { _image = image; }
    float GetWeightedValue(float value) const;

    float clampAmount = 0;
    float fillAmount = 1;

private:
    Engine::Image* _image = nullptr;
};

LEXORA_DECLARE_TYPE(NavigationDot);
LEXORA_DECLARE_TYPE(NavigationDotsHolder);
LEXORA_DECLARE_TYPE(RadialFill);
