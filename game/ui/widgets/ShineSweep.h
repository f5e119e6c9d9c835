// A soft band of light that sweeps once across an area (a painting, a tile of an info page).
#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Image;
class RectTransform;
}  // namespace Engine

class ShineSweep : public Engine::Component {
public:
    Engine::Image* band = nullptr;
    Engine::RectTransform* area = nullptr;
    // Left of the area to right of it over `duration`, fading in and out; the band is hidden before.
    Engine::Sequence GetShineAnimation(float duration);
};

LEXORA_DECLARE_TYPE(ShineSweep);
