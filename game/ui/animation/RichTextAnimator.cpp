/*
 * Bends a text into an arch and animates its characters by rewriting the vertices of its mesh.
 * CalculateTextModifications works out where each visible character rests. In preview it draws
 * that layout directly, while a run started by Animate also queues tweens for each character.
 * Those tweens change only the numbers in _characterDatas, and LateUpdate then has AnimateText
 * apply them to a rebuilt mesh. _animationState decides which of these paths a frame takes, and
 * completion of the sequence ends the drawing.
 */
#include "game/ui/animation/RichTextAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/core/TypeRegistry.h"

using Engine::Vector2;
using Engine::Vector3;

// Expects vertices measured from the character's pivot: they are scaled and turned around it, then
// moved to position, which takes the pivot's place.
Engine::Matrix4x4 TMPCharacterModifierData::Matrix() const {
    return Engine::Matrix4x4::TRS(Vector3(position.x, position.y, 0), Engine::Quaternion::AngleAxis(rotation, Vector3(0, 0, 1)),
                                  Vector3(scale, scale, scale));
}

void RichTextAnimator::SetText(const std::string& text) {
    if (textComponent) textComponent->SetText(text);
}

TMPCharacterModifierData RichTextAnimator::CalculateTargetData(Vector2 charMidPos, float zeroToOnePos,
                                                                const Engine::TextInfo& textInfo, int charIdx, int lineIdx) const {
    // The middle of the text gets 0 degrees and the ends the largest angle. With a strength of
    // 0.25, position 0 gives 11.25 degrees and position 1 gives -11.25. The character's centre is
    // turned by that angle around its line's centre, so one 100 units to the left moves to about
    // -98.1 across and 19.5 down. The glyph itself turns by twice the angle, 22.5 degrees here, to
    // follow the curve.
    const float angle = (zeroToOnePos - 0.5f) * -90.0f * _bendStrength;
    const auto& line = textInfo.lineInfo[textInfo.characterInfo[charIdx].lineNumber];
    const Vector2 c((line.lineExtentsMin.x + line.lineExtentsMax.x) / 2, (line.lineExtentsMin.y + line.lineExtentsMax.y) / 2);
    const float rad = angle * 3.14159265358979f / 180.0f;
    const Vector2 d(charMidPos.x - c.x, charMidPos.y - c.y);
    TMPCharacterModifierData data;
    data.pivot = charMidPos;
    data.characterIndex = charIdx;
    data.lineIndex = lineIdx;
    data.position = Vector2(c.x + d.x * std::cos(rad) - d.y * std::sin(rad), c.y + d.x * std::sin(rad) + d.y * std::cos(rad));
    data.rotation = 2 * angle;
    data.scale = 1;
    data.alpha = 1;
    return data;
}

TMPCharacterModifierData RichTextAnimator::SetCharacterAnimation(Engine::Sequence& sequence, const TMPCharacterModifierData& rest) {
    const int i = rest.characterIndex;
    // The slot starts from the resting layout but with the appearing scale and no opacity, so the
    // tweens have somewhere to come from.
    _characterDatas[i] = rest;
    _characterDatas[i].scale = animationModel.appearTargetScale;
    _characterDatas[i].alpha = 0;
    const TextJumpAnimationModel& m = animationModel;
    auto curve = [](const AnimationCurve& c) { return Engine::EaseFunction([c](float t) { return c.Evaluate(t); }); };
    auto scale = [this, i] { return _characterDatas[i].scale; };
    // The tweens reach their character through its index, not through a reference, because Animate
    // refills the vector on each run.
    auto setScale = [this, i](float v) { _characterDatas[i].scale = v; };
    auto y = [this, i] { return _characterDatas[i].position.y; };
    auto setY = [this, i](float v) { _characterDatas[i].position.y = v; };
    auto alpha = [this, i] { return _characterDatas[i].alpha; };
    auto setAlpha = [this, i](float v) { _characterDatas[i].alpha = v; };

    // Characters start one after another: with an initial delay of 0.5 s and 0.1 s per character,
    // index 3 starts at 0.8 s. Invisible characters get no tweens but still use up their place in
    // the count.
    const float appearAt = m.initialDelay + static_cast<float>(i) * _animationData.appearDelayPerCharacter;
    sequence.Insert(appearAt, Engine::Tweens::To(scale, setScale, rest.scale, m.characterAppearDuration).SetEase(curve(m.appearScaleCurve)));
    // The target is the top of the jump, so it is the curve that brings the character back: where
    // it evaluates to 0 the character is at rest height, where it gives 1 at full height.
    sequence.Insert(appearAt, Engine::Tweens::To(y, setY, rest.position.y + m.appearJumpHeight, m.characterAppearDuration)
                                  .SetEase(curve(m.appearJumpCurve)));
    sequence.Insert(appearAt, Engine::Tweens::To(alpha, setAlpha, 1.0f, m.characterAppearDuration).SetEase(curve(m.appearAlphaCurve)));
    if (m.vanish) {
        // Vanishing is timed from the whole appearing phase plus the rest, then staggered by its
        // own delay per character.
        const float vanishAt = m.initialDelay + m.totalAppearDuration + m.characterAppearDuration + m.restDuration +
                               static_cast<float>(i) * _animationData.vanishDelayPerCharacter;
        sequence.Insert(vanishAt, Engine::Tweens::To(y, setY, rest.position.y + m.vanishJumpHeight, m.characterVanishDuration)
                                      .SetEase(curve(m.vanishJumpCurve)));
        sequence.Insert(vanishAt, Engine::Tweens::To(scale, setScale, m.vanishTargetScale, m.characterVanishDuration)
                                      .SetEase(curve(m.vanishScaleCurve)));
        sequence.Insert(vanishAt, Engine::Tweens::To(alpha, setAlpha, 0.0f, m.characterVanishDuration).SetEase(curve(m.vanishAlphaCurve)));
    }
    return _characterDatas[i];
}

void RichTextAnimator::TransformCharacter(const Engine::TextInfo& info, int index, const TMPCharacterModifierData& data,
                                          bool setAlpha) {
    const auto& ch = info.characterInfo[index];
    std::vector<Engine::UIVertex>* vertices = textComponent->EditableVertices(ch.meshIndex);
    // A character is a quad of four vertices, so all four must fit in the mesh before any is
    // written.
    if (!vertices || ch.vertexIndex < 0 || static_cast<std::size_t>(ch.vertexIndex) + 4 > vertices->size()) return;
    const Engine::Matrix4x4 m = data.Matrix();
    // Clamped first because an easing curve may overshoot 0 to 1, which would not fit in a byte.
    // An alpha of 0.5 becomes 127.
    const auto alphaByte = static_cast<std::uint8_t>(std::clamp(data.alpha, 0.0f, 1.0f) * 255);
    for (int k = 0; k < 4; ++k) {
        Engine::UIVertex& v = (*vertices)[ch.vertexIndex + k];
        v.position = m.MultiplyPoint3x4(Vector3(v.position.x - data.pivot.x, v.position.y - data.pivot.y, v.position.z));
        if (setAlpha) v.color.a = alphaByte;
    }
}

void RichTextAnimator::CalculateTextModifications() {
    if (!textComponent) return;
    // TransformCharacter edits vertices in place, so each pass must start from a rebuilt mesh or
    // the bends would add up.
    textComponent->ForceMeshUpdate();
    const Engine::TextInfo& info = textComponent->GetTextInfo();
    _animationData = TMPAnimationData{info.characterCount, info.lineCount, animationModel.GetCharacterAppearDelay(info.characterCount),
                                      animationModel.GetCharacterVanishDelay(info.characterCount)};
    if (info.characterCount == 0) return;
    float left = info.lineInfo.empty() ? 0 : info.lineInfo[0].lineExtentsMin.x;
    float right = info.lineInfo.empty() ? 0 : info.lineInfo[0].lineExtentsMax.x;
    // All lines share the widest extent. If the text spans 0 to 200, a shorter line starting at 50
    // begins at 0.25 and bends by half the full angle there.
    for (int l = 0; l < info.lineCount; ++l) {
        left = std::min(left, info.lineInfo[l].lineExtentsMin.x);
        right = std::max(right, info.lineInfo[l].lineExtentsMax.x);
    }
    for (int l = 0; l < info.lineCount; ++l) {
        const auto& line = info.lineInfo[l];
        const int last = l + 1 < info.lineCount ? line.lastCharacterIndex - 1 : line.lastCharacterIndex;
        for (int c = line.firstCharacterIndex; c <= last && c < info.characterCount; ++c) {
            const auto& ch = info.characterInfo[c];
            if (!ch.isVisible) continue;
            const Vector2 pivot((ch.bottomLeft.x + ch.topRight.x) / 2, (line.lineExtentsMin.y + line.lineExtentsMax.y) / 2);
            // Text without width would otherwise divide by zero.
            const float x01 = right == left ? 0.0f : std::clamp((pivot.x - left) / (right - left), 0.0f, 1.0f);
            TMPCharacterModifierData data = CalculateTargetData(pivot, x01, info, c, c - line.firstCharacterIndex);
            // Tweens are queued only in the pass Animate runs. The data returned is the starting
            // state, so the character is drawn fully transparent until its turn.
            if (_animationState == AnimationState::Initialize &&
                static_cast<std::size_t>(c) < _characterDatas.size())
                data = SetCharacterAnimation(_sequence, data);
            TransformCharacter(info, c, data, _animationState == AnimationState::Initialize);
        }
    }
}

void RichTextAnimator::Animate() {
    if (!textComponent) return;
    _animationState = AnimationState::Initialize;
    textComponent->SetEnabled(true);
    textComponent->ForceMeshUpdate();
    // The old sequence is killed before _characterDatas is refilled, since its tweens write into
    // that vector by index.
    _sequence.Kill();
    _sequence = Engine::Tweens::Sequence();
    _sequence.SetDelay(0.8f).SetLink(GameObject());
    _characterDatas.assign(static_cast<std::size_t>(textComponent->GetTextInfo().characterCount), TMPCharacterModifierData{});
    if (glowEffect && glowEffect->IsPlaying()) glowEffect->Stop();
    IGlowEffect* glow = glowEffect;
    _sequence.InsertCallback(0.8f, [glow] {
        if (glow) glow->Play();
    });
    // Needs the new sequence, the sized vector and the Initialize state, all set above. Moving on
    // to Animate afterwards lets LateUpdate draw without queueing the tweens again.
    CalculateTextModifications();
    _animationState = AnimationState::Animate;
    const TextJumpAnimationModel& m = animationModel;
    // The sum is kept at 0 or more before 0.8 is added, so a negative particle delay cannot place
    // the stop ahead of the start at 0.8 s.
    const float glowEnd = std::max(0.0f, m.totalAppearDuration + m.characterAppearDuration + m.restDuration +
                                             m.totalVanishDuration + m.characterVanishDuration + m.particleDissapearDelay) + 0.8f;
    _sequence.InsertCallback(glowEnd, [glow] {
        if (glow) glow->Stop();
    });
    std::weak_ptr<Engine::Component> self = WeakHandle();
    // Finished stops the redrawing in LateUpdate. A text that has vanished is also disabled, and
    // the next Animate enables it again.
    _sequence.OnComplete([this, self] {
        if (self.expired()) return;
        _animationState = AnimationState::Finished;
        if (animationModel.vanish && textComponent) textComponent->SetEnabled(false);
    });
}

void RichTextAnimator::AnimateText() {
    if (!textComponent) return;
    textComponent->ForceMeshUpdate();
    const Engine::TextInfo& info = textComponent->GetTextInfo();
    for (std::size_t i = 0; i < _characterDatas.size() && i < static_cast<std::size_t>(info.characterCount); ++i)
        if (info.characterInfo[i].isVisible) TransformCharacter(info, static_cast<int>(i), _characterDatas[i], true);
    if (_animationState == AnimationState::Initialize) _animationState = AnimationState::Animate;
}

void RichTextAnimator::LateUpdate() {
    if (_animationState == AnimationState::Animate) {
        AnimateText();
    } else if (_animationState == AnimationState::EditorPreview && textComponent) {
        // The bent mesh is kept until the text changes or SetDirty is called, which spares a
        // rebuild on every frame.
        if (_isDirty || textComponent->GetText() != _seenText) {
            _isDirty = false;
            _seenText = textComponent->GetText();
            CalculateTextModifications();
        }
    }
}

void RichTextAnimator::OnDisable() {
    // Rebuilds the mesh without the bend or any half-played character changes.
    if (textComponent && !textComponent->IsDestroyed()) textComponent->ForceMeshUpdate();
}

// Type descriptions of RichTextAnimator.h.
LEXORA_TYPE(RichTextAnimator, "RichTextAnimator") {
    t.Base<Engine::Component>();
    LEXORA_FIELD(_bendStrength);
}
