/*
 * Animates buttons through the hooks that BaseButtonView::SetButtonActions attaches to press,
 * release and click. A press shrinks the target in 0.1 s, and a release or click brings it back to
 * full scale in the same time. The default behaviour also records the time of the press, from
 * which the click works out when its release sound may start; the complex one scales a frame and
 * its content separately.
 */
#include "game/ui/widgets/ButtonAnimationBehaviors.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/TypeRegistry.h"

using Engine::Ease;

// Without a target the scaling is skipped, but the haptic, the press time and the sound still
// follow.
void DefaultButtonAnimationBehavior::AnimatePress() {
    _buttonTween.Kill();
    if (targetRectTransform) {
        _buttonTween = Engine::DOScale(*targetRectTransform, pressedScale, 0.1f)
                           .SetEase(Ease::OutSine)
                           .SetLink(targetRectTransform->GameObject());
    }
    PlayHapticFeedback(ButtonHapticPreset::LightSelection, ButtonHapticPreset::Selection);
    _lastPressTime = Engine::Time::UnscaledSeconds();
    if (playSoundOnPress) ButtonSounds::PlayButtonPressSound();
}

void DefaultButtonAnimationBehavior::ScaleBack() {
    _buttonTween.Kill();
    if (targetRectTransform)
        Engine::DOScale(*targetRectTransform, 1.0f, 0.1f).SetEase(Ease::InSine).SetLink(targetRectTransform->GameObject());
}

void DefaultButtonAnimationBehavior::AnimateRelease() {
    ScaleBack();
    // A drag out plays the press clip again, not the release clip.
    if (playSoundOnRelease) ButtonSounds::PlayButtonPressSound();
}

void DefaultButtonAnimationBehavior::AnimateClick() {
    ScaleBack();
    PlayHapticFeedback(ButtonHapticPreset::LightSelection, ButtonHapticPreset::Selection);
    if (!playSoundOnClick) return;
    // With no press clip to wait for, the release clip plays at once.
    if (!playSoundOnPress) {
        ButtonSounds::PlayButtonReleaseSound();
        return;
    }
    // The release clip never starts earlier than the minimum delay after the press clip.
    const float delay = std::max(0.0f, _lastPressTime + BUTTON_CLICK_MIN_DELAY - Engine::Time::UnscaledSeconds());
    // A press at 10.00 s and a click at 10.03 s give a delay of 0.05 s; a click at 10.20 s gives
    // 0.
    Engine::Tweens::DelayedCall(delay, [] { ButtonSounds::PlayButtonReleaseSound(); }, true).SetLink(GameObject());
}

// Unlike the delay in AnimateClick, this one is not clamped: 0.2 s after the press it is -0.12,
// meaning the wait is over.
bool DefaultButtonAnimationBehavior::GetClickDelay(float& delay) const {
    if (!playSoundOnPress) {
        delay = 0;
        return false;
    }
    delay = _lastPressTime + BUTTON_CLICK_MIN_DELAY - Engine::Time::UnscaledSeconds();
    return true;
}

void ComplexButtonAnimationBehavior::AnimatePress() {
    _buttonTween.Kill();
    if (!targetRectTransform || !contentRectTransform) return;
    const Engine::Vector2 size = targetRectTransform->Size();
    const float p = pressedScale;
    // The frame loses as many units in height as in width; a frame without height keeps its height.
    const float v = size.y != 0 ? 1 + (size.x / size.y) * (p - 1) : 1.0f;
    _buttonTween = Engine::Tweens::Sequence();
    // For a 400 x 100 frame at 0.95, v is 1 + 4 * -0.05 = 0.8, so both sides lose 20 units. The
    // content scales evenly by the mean, 0.875, and keeps its proportions.
    _buttonTween.Join(Engine::DOScale(*targetRectTransform, Engine::Vector3(p, v, 1), ANIMATION_DURATION).SetEase(Ease::OutSine));
    _buttonTween.Join(Engine::DOScale(*contentRectTransform, (p + v) / 2, ANIMATION_DURATION).SetEase(Ease::OutSine));
    _buttonTween.SetLink(GameObject());
}

Engine::Sequence ComplexButtonAnimationBehavior::Back() {
    Engine::Sequence s = Engine::Tweens::Sequence();
    // Each rect is checked by itself, so one is restored even when the other is missing.
    if (targetRectTransform) s.Join(Engine::DOScale(*targetRectTransform, 1.0f, ANIMATION_DURATION).SetEase(Ease::InSine));
    if (contentRectTransform) s.Join(Engine::DOScale(*contentRectTransform, 1.0f, ANIMATION_DURATION).SetEase(Ease::InSine));
    s.SetLink(GameObject());
    return s;
}

void ComplexButtonAnimationBehavior::AnimateRelease() {
    _buttonTween.Kill();
    _buttonTween = Back();
}

void ComplexButtonAnimationBehavior::AnimateClick() {
    _buttonTween.Kill();
    Back();
}

// Type descriptions of ButtonAnimationBehaviors.h.
LEXORA_TYPE(DefaultButtonAnimationBehavior, "DefaultButtonAnimationBehavior") {
    t.Base<BaseButtonAnimationBehavior>();
    LEXORA_FIELD(pressedScale); LEXORA_FIELD(playSoundOnPress); LEXORA_FIELD(playSoundOnRelease);
    LEXORA_FIELD(playSoundOnClick);
}
LEXORA_TYPE(ComplexButtonAnimationBehavior, "ComplexButtonAnimationBehavior") {
    t.Base<BaseButtonAnimationBehavior>();
    LEXORA_FIELD(pressedScale);
}
