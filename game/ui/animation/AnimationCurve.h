// An editor curve: keys of time, value and tangents, evaluated with cubic Hermite segments and held
// at the end values outside its keys. Readable from the data assets' JSON.
#pragma once

#include <vector>

#include "engine/core/TypeDeclare.h"
#include "framework/core/OstrelJsonMarkers.h"

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    std::vector<Keyframe> keys;

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) {}
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // 0 without keys.
    float Evaluate(float time) const;
};

LEXORA_DECLARE_TYPE(Keyframe);
LEXORA_DECLARE_TYPE(AnimationCurve);
