// Clip animations: keyframed properties of an object and its children played over time, with the
// state a caller can set directly (normalised time), sample, stop and disable. Used where a picture
// moves along a fixed path, such as the illustrations of the explanation pages.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"

namespace Engine {

enum class AnimatedProperty { LocalScale = 0, LocalScaleX = 1, LocalScaleY = 2, AnchoredX = 3, AnchoredY = 4, RotationZ = 5, Alpha = 6 };

struct Keyframe {
    float time = 0;
    float value = 0;
};

// One property of the object at `path` under the animated one ("" is the object itself; children
// separated by '/'). Alpha is the object's canvas group when it has one, else its graphic's colour.
struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalScale;
    std::vector<Keyframe> keys;   // in time order

    // Linear between keys; the first and last values hold before and after them.
    float Evaluate(float time) const;
};

struct AnimationClip {
    std::string name;
    float length = 0;   // seconds
    bool loop = false;
    std::vector<AnimationTrack> tracks;
};

class ClipAnimation : public Component {
public:
    std::shared_ptr<const AnimationClip> clip;

    // From the clip's start; an enabled component advances it with the scaled frame time.
    void Play();
    // Stops and rewinds; the pose last sampled stays.
    void Stop();
    bool IsPlaying() const { return _playing; }
    // 0 at the start, 1 at the end of the clip (0 without a clip).
    float NormalizedTime() const;
    void SetNormalizedTime(float value);
    // Puts every track's value at the current time on its object.
    void Sample();

    void Update() override;

private:
    float _time = 0;
    bool _playing = false;
};

LEXORA_DECLARE_TYPE(ClipAnimation);

}  // namespace Engine
