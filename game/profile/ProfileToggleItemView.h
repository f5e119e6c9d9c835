// A labelled on/off row: the switch is tapped or dragged sideways off itself; the owner hears of a
// change only when the switch's animation has ended, and only of the latest one. The row can take
// itself out of its vertical list: its content slides left and fades, then its height closes.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/TypeDeclare.h"
#include "engine/tween/Tween.h"
#include "game/ui/widgets/BaseButtonView.h"

namespace Engine {
class CanvasGroup;
class LayoutElement;
class RectTransform;
}  // namespace Engine
class SwitchHolderDragHandler;
class ToggleButtonAnimationBehaviour;

class ProfileToggleItemView : public BaseButtonView {
public:
    static constexpr float HIDE_SLIDE_DISTANCE = 600;

    // Not among the button's behaviours: the row flips it, so a swallowed tap flips nothing.
    ToggleButtonAnimationBehaviour* _toggleBehaviour = nullptr;
    Engine::RectTransform* _rectTransform = nullptr;   // the row
    Engine::RectTransform* _content = nullptr;         // what slides
    Engine::CanvasGroup* _canvasGroup = nullptr;
    Engine::LayoutElement* _layoutElement = nullptr;
    SwitchHolderDragHandler* _switchDragHandler = nullptr;   // optional
    float _hideAnimTime = 0.3f;

    void Initialize(const std::string& label, bool initial, std::function<void(bool)> onChanged);
    // Sets the state and the look; the owner is not told.
    void SetOn(bool value, bool animate);
    bool IsOn() const { return _isOn; }
    // The collapse; a negative time is the row's own.
    Engine::Sequence Hide(float animationTime = -1);
    bool Hiding() const { return _hideSeq.IsActive(); }

    void HandleClick();
    void HandleSwipe(bool wantOn);
    void OnDestroy() override;

private:
    void InvokeChangedAfterAnim();
    void FlushPendingChange();
    void AnimateLook(bool on);

    bool _isOn = false;
    std::function<void(bool)> _onChanged;
    Engine::Sequence _hideSeq;
    bool _swipeSubscribed = false;
    int _swipeListener = 0;
    std::weak_ptr<SwitchHolderDragHandler> _swipeHandler;
    std::shared_ptr<std::function<void()>> _pendingChangeInvoke;
};

LEXORA_DECLARE_TYPE(ProfileToggleItemView);
