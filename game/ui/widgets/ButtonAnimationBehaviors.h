// The buttons' feel: shrink on press with a haptic tick and sounds (default), and an
// aspect-corrected squash of a frame and its content (complex).
#pragma once

#include "engine/tween/Tween.h"
#include "game/ui/widgets/BaseButtonView.h"

class DefaultButtonAnimationBehavior : public BaseButtonAnimationBehavior {
public:
    static constexpr float BUTTON_CLICK_MIN_DELAY = 0.08f;

    Engine::RectTransform* targetRectTransform = nullptr;
    float pressedScale = 0.95f;
    bool playSoundOnPress = true;
    bool playSoundOnRelease = true;
    bool playSoundOnClick = true;

    void AnimatePress() override;
    void AnimateRelease() override;
    void AnimateClick() override;
    // How long the release clip still waits after the press clip (true when the press plays one).
    bool GetClickDelay(float& delay) const;

private:
    void ScaleBack();
    Engine::Tween _buttonTween;
    float _lastPressTime = -1;
};

class ComplexButtonAnimationBehavior : public BaseButtonAnimationBehavior {
public:
    static constexpr float ANIMATION_DURATION = 0.1f;

    Engine::RectTransform* targetRectTransform = nullptr;
    Engine::RectTransform* contentRectTransform = nullptr;
    float pressedScale = 0.95f;

    void AnimatePress() override;
    void AnimateRelease() override;
    void AnimateClick() override;

private:
    Engine::Sequence Back();
    Engine::Sequence _buttonTween;
};

LEXORA_DECLARE_TYPE(DefaultButtonAnimationBehavior);
LEXORA_DECLARE_TYPE(ComplexButtonAnimationBehavior);
