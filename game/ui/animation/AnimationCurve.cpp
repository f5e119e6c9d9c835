/*
 * Builds curves as key lists and evaluates them by finding the segment around a time and blending
 * its two keys; Evaluate relies on keys in ascending time and does not sort them.
 */
#include "game/ui/animation/AnimationCurve.h"

#include <cmath>
#include "engine/core/TypeRegistry.h"

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero below, so a single key holding v0 stands for the whole
    // curve.
    if (t0 == t1) return AnimationCurve({{t0, v0, 0, 0}});
    const float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    if (t0 == t1) return AnimationCurve({{t0, value, 0, 0}});
    return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (!(time > keys.front().time)) return keys.front().value;   // NaN reads as the start
    if (time >= keys.back().time) return keys.back().value;
    std::size_t i = 1;
    while (keys[i].time < time) ++i;
    const Keyframe& a = keys[i - 1];
    const Keyframe& b = keys[i];
    const float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    const float u = (time - a.time) / dt;
    const float u2 = u * u, u3 = u2 * u;
    // Tangents are value per unit of time, so dt scales them to the 0 to 1 range of u; a NaN
    // tangent counts as flat.
    const float m0 = std::isfinite(a.outTangent) ? a.outTangent * dt : 0;
    const float m1 = std::isfinite(b.inTangent) ? b.inTangent * dt : 0;
    // A stepped key (infinite tangent) holds its value up to the next key.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    // Linear(0, 0, 2, 4) at time 1: u is 0.5, m0 and m1 are 4, and the sum is 0.5 + 2 - 0.5 = 2.
    return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * m0 + (-2 * u3 + 3 * u2) * b.value + (u3 - u2) * m1;
}

// Type descriptions of AnimationCurve.h.
LEXORA_TYPE(Keyframe, "Keyframe") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(time); LEXORA_FIELD(value); LEXORA_FIELD(inTangent); LEXORA_FIELD(outTangent);
}
LEXORA_TYPE(AnimationCurve, "AnimationCurve") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(keys);
}
