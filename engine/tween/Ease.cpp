/*
 * Computes each named ease straight from t, keeping no state between calls. The InOut curves other
 * than InOutSine split at 0.5 and rescale t for each half, so that the halves meet in the middle.
 * The parameter s shapes the Back curves alone, and t is not clamped on entry.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace Engine {
namespace {
constexpr float HalfPi = 1.57079632679f;
constexpr float Pi = 3.14159265359f;
}  // namespace

float EaseValue(Ease ease, float t, float s) {
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * HalfPi);
    case Ease::OutSine: return std::sin(t * HalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(Pi * t) - 1);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2);
    case Ease::InOutQuad:
        if (t < 0.5f) return 2 * t * t;
        // Maps the second half to 0..1. For t = 0.75 it gives 0.5, and the result is -0.5 * (0.5 *
        // -1.5 - 1) = 0.875.
        t = 2 * t - 1;
        return -0.5f * (t * (t - 2) - 1);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: t -= 1; return t * t * t + 1;
    case Ease::InOutCubic:
        if (t < 0.5f) return 4 * t * t * t;
        // Maps the second half to -1..0, so the cube rises to 0 and the curve ends at 1. For t =
        // 0.75 it gives -0.5 and a result of 0.9375.
        t = 2 * t - 2;
        return 0.5f * (t * t * t + 2);
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: t -= 1; return -(t * t * t * t - 1);
    case Ease::InOutQuart:
        if (t < 0.5f) return 8 * t * t * t * t;
        t = 2 * t - 2;
        return -0.5f * (t * t * t * t - 2);
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: t -= 1; return t * t * t * t * t + 1;
    case Ease::InOutQuint:
        if (t < 0.5f) return 16 * t * t * t * t * t;
        t = 2 * t - 2;
        return 0.5f * (t * t * t * t * t + 2);
    // At t = 0 the power is still 2^-10, about 0.001, so the start is pinned to exactly 0; OutExpo
    // pins its end for the same reason.
    case Ease::InExpo: return t <= 0 ? 0.0f : std::pow(2.0f, 10 * (t - 1));
    case Ease::OutExpo: return t >= 1 ? 1.0f : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
        if (t <= 0) return 0;
        if (t >= 1) return 1;
        if (t < 0.5f) return 0.5f * std::pow(2.0f, 10 * (2 * t - 1));
        return 0.5f * (2 - std::pow(2.0f, -10 * (2 * t - 1)));
    // fmax keeps the root's argument from going negative when t lies slightly outside 0..1, which
    // would give NaN.
    case Ease::InCirc: return -(std::sqrt(std::fmax(0.0f, 1 - t * t)) - 1);
    case Ease::OutCirc: t -= 1; return std::sqrt(std::fmax(0.0f, 1 - t * t));
    case Ease::InOutCirc:
        if (t < 0.5f) return -0.5f * (std::sqrt(std::fmax(0.0f, 1 - 4 * t * t)) - 1);
        t = 2 * t - 2;
        return 0.5f * (std::sqrt(std::fmax(0.0f, 1 - t * t)) + 1);
    case Ease::InBack: return t * t * ((s + 1) * t - s);
    case Ease::OutBack: t -= 1; return t * t * ((s + 1) * t + s) + 1;
    case Ease::InOutBack: {
        // Each half has its own overshoot, enlarged by this factor: the default 1.70158 becomes
        // about 2.595.
        float s2 = s * 1.525f;
        if (t < 0.5f) { t *= 2; return 0.5f * (t * t * ((s2 + 1) * t - s2)); }
        t = 2 * t - 2;
        return 0.5f * (t * t * ((s2 + 1) * t + s2) + 2);
    }
    }
    // Reached only by a value that is not one of the enumerators; it then behaves like Linear.
    return t;
}

}  // namespace Engine
