// One step of a feature's explanation page: its text, an optional illustration with an optional clip
// animation, and an optional shine.
// Stand-in: the meta progression subsystem replaces this with its own tutorial piece.
#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ClipAnimation.h"

class QuenorTMP;

// A shine sweep over a step (the SDF stroke sweep in the game).
class IMetaTutorialShine {
public:
    virtual ~IMetaTutorialShine() = default;
    virtual Engine::Tween GetShineAnimation(float duration) = 0;
};

class MetaTutorialPiece : public Engine::Component {
public:
    QuenorTMP* text = nullptr;
    Engine::GameObject* customAnimation = nullptr;
    Engine::ClipAnimation* clipAnimation = nullptr;   // on the illustration
    IMetaTutorialShine* shineEffect = nullptr;

    // The clip's length; 0.5 s without a clip.
    float GetAnimationDuration() const { return clipAnimation && clipAnimation->clip ? clipAnimation->clip->length : 0.5f; }
};

LEXORA_TYPE(MetaTutorialPiece, "MetaTutorialPiece") { t.Base<Engine::Component>(); }
