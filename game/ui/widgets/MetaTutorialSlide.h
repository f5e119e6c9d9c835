// One step of a feature's explanation page: its text, an optional illustration with an optional clip
// animation, and an optional shine.
// Stand-in: the meta progression subsystem replaces this with its own tutorial piece.
#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

class QuenorTMP;

// A clip animation on an illustration (the engine has no clip-animation component yet).
class IMetaTutorialAnimation {
public:
    virtual ~IMetaTutorialAnimation() = default;
    virtual float Length() const = 0;
    virtual void Play() = 0;
    // Forces the clip to its end state and stops it.
    virtual void CompleteAndStop() = 0;
};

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
    IMetaTutorialAnimation* clipAnimation = nullptr;
    IMetaTutorialShine* shineEffect = nullptr;

    // The clip's length; 0.5 s without a clip.
    float GetAnimationDuration() const { return clipAnimation ? clipAnimation->Length() : 0.5f; }
};

LEXORA_TYPE(MetaTutorialPiece, "MetaTutorialPiece") { t.Base<Engine::Component>(); }
