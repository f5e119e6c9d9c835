// The standard opening and closing of a family of popups: the backdrop fades in while the panel
// rises 25 units into place, grows from 98 % and its content fades in; on closing the panel lifts
// 15 units while content and backdrop fade out.
#pragma once

#include <functional>
#include <limits>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace Engine {
class CanvasGroup;
class RectTransform;
}  // namespace Engine
class Fade;

class PopupAnimator : public Engine::Component {
public:
    ::Fade* fade = nullptr;
    Engine::CanvasGroup* contentCanvasGroup = nullptr;
    Engine::RectTransform* panel = nullptr;

    void OpenAnimation();
    void CloseAnimation(std::function<void()> onAnimationEnd = {});
    // Jumps to the end: the callbacks inside are skipped, the completion handler runs.
    void CompleteAnimation();
    Engine::Sequence GetPanelOpenAnimation();
    Engine::Sequence GetPanelCloseAnimation();
    void ResetState();
    void ResetPanelPosition();
    // Kills the running sequence (not completed) and starts a new one tied to this object.
    Engine::Sequence& GetAnimation();

    float RestingY() const { return _anchorY; }

private:
    // The resting Y, taken from the panel when still unset (a closing before any opening).
    float RestY();

    Engine::Sequence _animation;
    float _anchorY = std::numeric_limits<float>::quiet_NaN();
};

LEXORA_DECLARE_TYPE(PopupAnimator);
