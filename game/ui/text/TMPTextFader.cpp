/*
 * Fades a text in by scaling the vertex alphas of its characters, one character or one line after
 * another. SetValue stores the overall progress and redraws at once; DOWrite tweens that same
 * value, so a running tween repaints the text at each step.
 */
#include "game/ui/text/TMPTextFader.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Text.h"
#include "engine/core/TypeRegistry.h"

void TMPTextFader::SetValue(float value) {
    _value = value;
    AnimateText();
}

void TMPTextFader::SetReferences() {
    if (!textComponent && GameObject()) textComponent = GameObject()->GetComponent<Engine::Text>();
}

// The squared share of the fade a unit has reached: progress 6, position 5 and range 3 give 1/3,
// so 1/9. A range of 0 or less makes a hard switch instead of a division by zero.
float TMPTextFader::Factor(float progress, float position, float range) {
    float c = progress - position;
    if (range > 0)
        c /= range;
    else
        c = c > 0 ? 1.0f : 0.0f;
    const float t = std::clamp(c, 0.0f, 1.0f);
    return t * t;
}

void TMPTextFader::AnimateText() {
    SetReferences();
    if (!textComponent || textComponent->IsDestroyed()) return;
    // The alphas are multiplied in place below, so each pass starts from a rebuilt mesh; otherwise
    // the factors would compound from call to call.
    textComponent->ForceMeshUpdate();
    const Engine::TextInfo& info = textComponent->GetTextInfo();
    if (info.characterCount <= 0 || info.characterInfo.empty()) return;
    const bool perLine = _fadeType == FadeType::PerLine;
    const int units = perLine ? info.lineCount : info.characterCount;
    // The extra range - 1 lets the last unit finish: 10 units with range 3 run to 12, and position
    // 9 ends at (12 - 9) / 3 = 1.
    const float progress = _value * (std::max(_range - 1.0f, 0.0f) + static_cast<float>(units));
    const int count = std::min(info.characterCount, static_cast<int>(info.characterInfo.size()));
    for (int i = 0; i < count; ++i) {
        const Engine::TextCharacterInfo& ch = info.characterInfo[i];
        // Invisible characters are skipped but still hold their position, so a space takes its
        // turn in a per-character fade.
        if (!ch.isVisible) continue;
        const int u = perLine ? ch.lineNumber : i;
        const int position = _fadeDirection == FadeDirection::Reversed ? units - 1 - u : u;
        const float factor = Factor(progress, static_cast<float>(position), _range);
        std::vector<Engine::UIVertex>* vertices = textComponent->EditableVertices(ch.meshIndex);
        if (!vertices || ch.vertexIndex < 0 || static_cast<std::size_t>(ch.vertexIndex) + 4 > vertices->size()) continue;
        for (int k = 0; k < 4; ++k) {
            Engine::UIVertex& v = (*vertices)[ch.vertexIndex + k];
            const float alpha = std::clamp(static_cast<float>(v.color.a) / 255.0f * factor, 0.0f, 1.0f);
            v.color.a = static_cast<std::uint8_t>(alpha * 255.0f);
        }
    }
}

void TMPTextFader::OnDisable() {
    if (textComponent && !textComponent->IsDestroyed()) textComponent->ForceMeshUpdate();
}

// The tween's lambdas hold a raw pointer to this fader, so it must not outlive it.
void TMPTextFader::OnDestroy() { Engine::Tweens::Kill(this); }

Engine::Tween HandWrittenWriterExtensions::DOWrite(TMPTextFader& target, float endValue, float duration) {
    TMPTextFader* fader = &target;
    Engine::Tween tween = Engine::Tweens::To([fader] { return fader->Value(); }, [fader](float v) { fader->SetValue(v); },
                                             std::clamp(endValue, 0.0f, 1.0f), duration);
    return Engine::TweenShortcuts::Own(tween, target);
}

// Type descriptions of TMPTextFader.h.
LEXORA_TYPE(TMPTextFader, "TMPTextFader") { t.Base<Engine::Component>(); }
