// One piece of a three-step explanation (the museum's tutorial, the features' info pages): its text,
// an optional illustration with an optional clip animation, and an optional shine.
#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ClipAnimation.h"

class QuenorTMP;
namespace Engine {
class RectTransform;
}

// A shine sweep over a piece (the SDF stroke sweep in the game).
class IMetaTutorialShine {
public:
    virtual ~IMetaTutorialShine() = default;
    virtual Engine::Tween GetShineAnimation(float duration) = 0;
};

class MetaTutorialPiece : public Engine::Component {
public:
    Engine::RectTransform* _customAnimationPart = nullptr;   // the illustration
    Engine::ClipAnimation* _customAnimator = nullptr;        // on the illustration, may be absent
    QuenorTMP* _text = nullptr;
    IMetaTutorialShine* _shine = nullptr;

    Engine::RectTransform* CustomAnimationPart() const { return _customAnimationPart; }
    Engine::ClipAnimation* Animation() const { return _customAnimator; }
    QuenorTMP* Text() const { return _text; }
    IMetaTutorialShine* Shine() const { return _shine; }

    // The clip's length; 0.5 s without a clip.
    float GetAnimationDuration() const { return _customAnimator && _customAnimator->clip ? _customAnimator->clip->length : 0.5f; }
};

LEXORA_DECLARE_TYPE(MetaTutorialPiece);
