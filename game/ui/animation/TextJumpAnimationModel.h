// The timing, heights, scales and curves of the text jump animation, a data asset shared by every
// text with the same look ("assets/ui/<Name>"); and one animation's timing record for components.
#pragma once

#include <optional>
#include <string>

#include "engine/core/TypeDeclare.h"
#include "framework/core/OstrelJsonMarkers.h"
#include "game/ui/animation/AnimationCurve.h"

class TextJumpAnimationModel {
public:
    float initialDelay = 0.4f;
    float totalAppearDuration = 0.5f;
    float characterAppearDuration = 0.5f;
    AnimationCurve appearJumpCurve = AnimationCurve::Linear(0, 0, 1, 1);
    float appearJumpHeight = 0;
    AnimationCurve appearScaleCurve = AnimationCurve::Linear(0, 0, 1, 1);
    float appearTargetScale = 0;
    AnimationCurve appearAlphaCurve = AnimationCurve::Constant(0, 0, 0);
    float restDuration = 0.5f;
    bool vanish = true;
    float totalVanishDuration = 0.5f;
    float characterVanishDuration = 0.5f;
    AnimationCurve vanishJumpCurve = AnimationCurve::Linear(0, 0, 1, 1);
    float vanishJumpHeight = 25;
    AnimationCurve vanishScaleCurve = AnimationCurve::Linear(0, 0, 1, 1);
    float vanishTargetScale = 1.5f;
    AnimationCurve vanishAlphaCurve = AnimationCurve::Linear(0, 0, 1, 1);
    float particleDissapearDelay = -0.5f;

    // The start offset between neighbouring characters; 0 below two characters (one character has
    // no neighbour, and the division would give infinity or NaN).
    float GetCharacterAppearDelay(int characterCount) const;
    float GetCharacterVanishDelay(int characterCount) const;
    float GetTotalSettleTime() const { return totalAppearDuration + characterAppearDuration; }
    float GetTotalDisappearTime() const { return totalVanishDuration + characterVanishDuration; }
    // Settle, rest and disappear; without the initial delay and whatever `vanish` says.
    float GetTotalAnimationTime() const { return GetTotalSettleTime() + restDuration + GetTotalDisappearTime(); }

    // The asset "assets/ui/<name>"; none (logged) when missing or broken.
    static std::optional<TextJumpAnimationModel> Load(const std::string& name);
};

struct AnimationData {
    float delay = 0;
    float duration = 0;
    AnimationCurve curve;
    float amount = 0;
};

LEXORA_DECLARE_TYPE(TextJumpAnimationModel);
LEXORA_DECLARE_TYPE(AnimationData);
