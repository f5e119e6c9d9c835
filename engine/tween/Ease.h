// Easing curves: the standard named eases and a custom curve, each mapping progress 0..1 to eased progress.
#pragma once

#include <functional>

namespace Engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
};

// A custom curve (an editor curve): progress 0..1 in, eased progress out.
using EaseFunction = std::function<float(float)>;

// The overshoot of the Back eases when none is given.
inline constexpr float DefaultOvershoot = 1.70158f;

// Eased progress of `t` (0..1). `overshoot` is used by the Back eases only.
float EaseValue(Ease ease, float t, float overshoot = DefaultOvershoot);

}  // namespace Engine
