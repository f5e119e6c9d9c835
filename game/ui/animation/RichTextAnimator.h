// Works on a rich text's vertices: at rest it bends the text into an arch; Animate plays the
// per-character jump of a TextJumpAnimationModel (appear, rest, optionally vanish) with an optional glow.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "game/ui/animation/TextJumpAnimationModel.h"

namespace Engine {
class Text;
struct TextInfo;
}  // namespace Engine

// The particle glow a text may play while it animates. Stand-in: the engine has no particle
// system; a glow effect implements this when one exists.
class IGlowEffect {
public:
    virtual ~IGlowEffect() = default;
    virtual bool IsPlaying() const = 0;
    virtual void Play() = 0;
    // Stops emitting, children included.
    virtual void Stop() = 0;
};

struct TMPCharacterModifierData {
    Engine::Vector2 pivot;
    int characterIndex = 0;
    int lineIndex = 0;   // the character's position within its line
    Engine::Vector2 position;
    float rotation = 0;
    float scale = 1;
    float alpha = 1;
    Engine::Matrix4x4 Matrix() const;
};

struct TMPAnimationData {
    int charactersCount = 0;
    int linesCount = 0;
    float appearDelayPerCharacter = 0;
    float vanishDelayPerCharacter = 0;
};

class RichTextAnimator : public Engine::Component {
public:
    enum class AnimationState { EditorPreview = 0, Initialize = 1, Animate = 2, Finished = 3 };

    Engine::Text* textComponent = nullptr;
    float _bendStrength = 0.25f;
    TextJumpAnimationModel animationModel;
    IGlowEffect* glowEffect = nullptr;

    void SetText(const std::string& text);
    void Animate();
    void CalculateTextModifications();
    void AnimateText();
    TMPCharacterModifierData CalculateTargetData(Engine::Vector2 charMidPos, float zeroToOnePos, const Engine::TextInfo& textInfo,
                                                 int charIdx, int lineIdx) const;
    TMPCharacterModifierData SetCharacterAnimation(Engine::Sequence& sequence, const TMPCharacterModifierData& characterData);
    void SetDirty() { _isDirty = true; }

    AnimationState State() const { return _animationState; }
    const std::vector<TMPCharacterModifierData>& CharacterDatas() const { return _characterDatas; }
    const Engine::Sequence& Sequence() const { return _sequence; }

    // After the frame's tweens have moved the values.
    void LateUpdate() override;
    void OnDisable() override;

private:
    void TransformCharacter(const Engine::TextInfo& info, int index, const TMPCharacterModifierData& data, bool setAlpha);

    bool _isDirty = true;
    std::vector<TMPCharacterModifierData> _characterDatas;
    TMPAnimationData _animationData;
    Engine::Sequence _sequence;
    AnimationState _animationState = AnimationState::EditorPreview;
    std::string _seenText;
};

LEXORA_DECLARE_TYPE(RichTextAnimator);
