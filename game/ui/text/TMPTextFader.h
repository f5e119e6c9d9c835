// Reveals a text progressively, character by character or line by line, through the opacity of each
// character's vertices: one progress value from 0 (nothing shown) to 1 (all shown) with a soft edge
// `_range` units wide. DOWrite tweens that value, so a text looks written by hand.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Text;
}

class TMPTextFader : public Engine::Component {
public:
    enum class FadeType { PerCharacter = 0, PerLine = 1 };
    enum class FadeDirection { Normal = 0, Reversed = 1 };

    FadeType _fadeType = FadeType::PerCharacter;
    FadeDirection _fadeDirection = FadeDirection::Normal;
    float _value = 1;
    float _range = 1;
    Engine::Text* textComponent = nullptr;

    float Value() const { return _value; }
    // Stored unclamped; the mesh follows at once.
    void SetValue(float value);
    Engine::Text* TextComponent() const { return textComponent; }

    void AnimateText();
    void SetReferences();

    // The alpha factor of a unit at `position` (0-based in reveal order) for `progress`.
    static float Factor(float progress, float position, float range);

    void OnEnable() override { SetReferences(); }
    void OnDisable() override;
    void OnDestroy() override;
};

class HandWrittenWriterExtensions {
public:
    // From the fader's current value to `endValue` clamped to 0..1; the fader is the tween's target.
    static Engine::Tween DOWrite(TMPTextFader& target, float endValue, float duration);
};

LEXORA_DECLARE_TYPE(TMPTextFader);
