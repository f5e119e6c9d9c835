/*
 * Keeps an on/off value in step with an animated switch and reports a change through one callback.
 * Taps and swipes share a path: drop the waiting notice, change the value, start the animation,
 * then queue a new notice for its end. The member holding that notice is its only lasting owner,
 * so resetting it cancels the report. SetOn changes value and look outside this path, and Hide
 * runs a separate sequence.
 */
#include "game/profile/ProfileToggleItemView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/widgets/SwitchHolderDragHandler.h"
#include "game/ui/widgets/ToggleGroup.h"
#include "engine/core/TypeRegistry.h"

using Engine::Ease;

void ProfileToggleItemView::Initialize(const std::string& label, bool initial, std::function<void(bool)> onChanged) {
    _onChanged = std::move(onChanged);
    _isOn = initial;
    if (_toggleBehaviour) _toggleBehaviour->SetEnabled(initial);
    BaseButtonModel model(Quenor::Kelvar::Callback<>(this, &ProfileToggleItemView::HandleClick, "HandleClick"), label);
    InitializeButton(model);
    // Initialize may run again with a new label and callback; the flag keeps the swipe listener
    // from being added twice.
    if (_switchDragHandler && !_swipeSubscribed) {
        _swipeListener = _switchDragHandler->OnSwipeCommitted.AddListener([this](bool wantOn) { HandleSwipe(wantOn); });
        _swipeHandler = Engine::WeakOf(_switchDragHandler);
        _swipeSubscribed = true;
    }
}

void ProfileToggleItemView::AnimateLook(bool on) {
    if (_toggleBehaviour) _toggleBehaviour->AnimateEnabled(on);
}

void ProfileToggleItemView::SetOn(bool value, bool animate) {
    if (value == _isOn) return;
    _isOn = value;
    if (!_toggleBehaviour) return;
    if (animate) _toggleBehaviour->AnimateEnabled(value);
    else _toggleBehaviour->SetEnabled(value);
}

void ProfileToggleItemView::HandleClick() {
    if (_switchDragHandler && _switchDragHandler->ConsumeClickSuppression()) return;
    // Must come before the new animation starts: if that ends the old one, its completion callback
    // then finds no notice to run.
    FlushPendingChange();
    _isOn = !_isOn;
    AnimateLook(_isOn);
    InvokeChangedAfterAnim();
}

void ProfileToggleItemView::HandleSwipe(bool wantOn) {
    // A swipe to the side already set leaves a waiting notice alone, so a tap to on followed by a
    // swipe to on still reports true.
    if (wantOn == _isOn) return;
    FlushPendingChange();
    _isOn = wantOn;
    AnimateLook(_isOn);
    InvokeChangedAfterAnim();
}

void ProfileToggleItemView::InvokeChangedAfterAnim() {
    const bool value = _isOn;
    Engine::Sequence animation = _toggleBehaviour ? _toggleBehaviour->ToggleAnimation() : Engine::Sequence();
    if (animation.IsActive() && !animation.IsComplete()) {
        // The function refers to itself weakly, since a strong copy inside its own capture would
        // never be freed. Two quick taps from off queue true, then false; the first notice is
        // dropped and the owner hears only false.
        auto notice = std::make_shared<std::function<void()>>();
        std::weak_ptr<std::function<void()>> self = notice;
        *notice = [this, self, value] {
            // A dropped notice (a newer tap or swipe came) reports nothing.
            if (!_pendingChangeInvoke || _pendingChangeInvoke != self.lock()) return;
            _pendingChangeInvoke.reset();
            if (_onChanged) _onChanged(value);
        };
        _pendingChangeInvoke = notice;
        animation.OnComplete([self] {
            // The local pointer keeps the function alive while it runs, because it resets the
            // member that owns it.
            if (auto live = self.lock()) (*live)();
        });
        return;
    }
    _pendingChangeInvoke.reset();
    if (_onChanged) _onChanged(value);
}

void ProfileToggleItemView::FlushPendingChange() { _pendingChangeInvoke.reset(); }

Engine::Sequence ProfileToggleItemView::Hide(float animationTime) {
    const float t = animationTime < 0 ? _hideAnimTime : animationTime;
    _hideSeq.Kill();
    _hideSeq = Engine::Tweens::Sequence();
    Engine::RectTransform* row = _rectTransform ? _rectTransform : Engine::RectTransform::Of(GameObject());
    _hideSeq.SetLink(row->GameObject());
    const float height = _layoutElement && _layoutElement->PreferredHeight() > 0 ? _layoutElement->PreferredHeight() : row->Size().y;
    const Engine::Vector2 contentAt = _content ? _content->AnchoredPosition() : Engine::Vector2{};
    if (_content) _hideSeq.Append(Engine::DOAnchorPosX(*_content, contentAt.x - HIDE_SLIDE_DISTANCE, t).SetEase(Ease::OutQuad));
    else _hideSeq.AppendInterval(t);
    if (_canvasGroup) _hideSeq.Join(Engine::DOFade(*_canvasGroup, 0.0f, t).SetEase(Ease::OutQuad));
    if (_layoutElement) _hideSeq.Append(Engine::DOPreferredHeight(*_layoutElement, 0.0f, t).SetEase(Ease::InOutQuad));
    else _hideSeq.AppendInterval(t);
    Engine::RectTransform* content = _content;
    Engine::CanvasGroup* group = _canvasGroup;
    Engine::LayoutElement* element = _layoutElement;
    // The row is switched off first, so restoring position, alpha and height doesn't show, and it
    // can be reused at full size.
    _hideSeq.OnComplete([row, content, contentAt, group, element, height] {
        row->GameObject()->SetActive(false);
        if (content) content->SetAnchoredPosition(contentAt);
        if (group) group->SetAlpha(1);
        if (element) element->SetPreferredHeight(height);
    });
    return _hideSeq;
}

// The handler may be gone before the row, hence the weak lock before removing the listener.
void ProfileToggleItemView::OnDestroy() {
    if (auto handler = _swipeHandler.lock(); handler && _swipeSubscribed) handler->OnSwipeCommitted.RemoveListener(_swipeListener);
    _swipeSubscribed = false;
    FlushPendingChange();
    _hideSeq.Kill();
    BaseButtonView::OnDestroy();
}

// Type descriptions of ProfileToggleItemView.h.
LEXORA_TYPE(ProfileToggleItemView, "ProfileToggleItemView") { t.Base<BaseButtonView>(); }
