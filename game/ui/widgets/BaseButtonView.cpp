/*
 * Turns the control's pointer-down, pointer-exit and click events into one press that ends in a
 * click or a release. SetButtonActions joins the model's actions with those of the animation
 * behaviours and subscribes the handlers, which later run the stored actions. The _isPressed flag
 * ties the handlers together: OnPress sets it, and a click or release counts only while it is set.
 * Disabling the button ends an open press through ReleaseWhenPressed.
 */
#include "game/ui/widgets/BaseButtonView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "architecture/SafeListenerExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/ui/text/QuenorTMP.h"
#include "engine/core/TypeRegistry.h"

using Quenor::Kelvar::Callback;
using Quenor::Kelvar::SafeListenerExtensions;

namespace {
// The tolerance grows with the clock: about 0.0001 s at 100 s. The denormal term lets two zeros
// compare as near, which the strict comparison would otherwise refuse.
bool Near(float a, float b) {
    return std::fabs(b - a) < std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)),
                                       8 * std::numeric_limits<float>::denorm_min());
}
}  // namespace

BaseButtonView* BaseButtonAnimationBehavior::Button() {
    if (!_buttonView && GameObject()) _buttonView = GameObject()->GetComponent<BaseButtonView>();
    return _buttonView;
}

void BaseButtonView::InitializeButton(BaseButtonModel& model) {
    SetText(model.Text);
    SetButtonActions(model);
}

void BaseButtonView::SetText(const std::string& text) {
    if (buttonText && !text.empty()) buttonText->SetText(text);
}

void BaseButtonView::SetButtonActions(BaseButtonModel& model) {
    for (BaseButtonAnimationBehavior* b : _buttonAnimationBehaviors) {
        if (!b) continue;
        model.OnClick += Callback<>(b, &BaseButtonAnimationBehavior::AnimateClick, "AnimateClick");
        model.OnPress += Callback<>(b, &BaseButtonAnimationBehavior::AnimatePress, "AnimatePress");
        model.OnRelease += Callback<>(b, &BaseButtonAnimationBehavior::AnimateRelease, "AnimateRelease");
    }
    // Assigned after the loop so that the behaviours' callbacks are included; actions added
    // earlier through SubscribeOnClick are replaced.
    _onPress = model.OnPress;
    _onRelease = model.OnRelease;
    _onClick = model.OnClick;
    if (!button) return;
    const Callback<> click(this, &BaseButtonView::OnClick, "OnClick");
    const Callback<> press(this, &BaseButtonView::OnPress, "OnPress");
    const Callback<> release(this, &BaseButtonView::OnRelease, "OnRelease");
    // Removing each handler before adding it keeps a repeated setup from subscribing it twice.
    button->ButtonClickEvent -= click;
    button->ButtonClickEvent += click;
    button->PointerDownEvent -= press;
    button->PointerDownEvent += press;
    button->PointerExitEvent -= release;
    button->PointerExitEvent += release;
}

bool BaseButtonView::IsInteractable() const { return button && button->Interactable(); }

bool BaseButtonView::GetIsInteractable() const {
    if (!button || !button->Interactable()) return false;
    if (_interactionManager && _interactionManager->IsCategoryBlocked(_category)) return false;
    for (BaseButtonAnimationBehavior* b : _buttonAnimationBehaviors)
        if (b && b->GetInteractionBlocked()) return false;
    return true;
}

bool BaseButtonView::ClickAcceptedThisFrame() const { return Near(Engine::Time::UnscaledSeconds(), _lastClickTime); }

// Does not ask GetIsInteractable as OnRelease does: it runs when the button has just been
// disabled, and the press must still be undone.
void BaseButtonView::ReleaseWhenPressed() {
    if (!_isPressed) return;
    _isPressed = false;
    if (!ClickAcceptedThisFrame()) SafeListenerExtensions::SafeInvoke(_onRelease);
}

void BaseButtonView::SetInteractable(bool value) {
    if (button) button->SetInteractable(value);
    if (!value) ReleaseWhenPressed();
}

void BaseButtonView::OnInteractionChanged(bool interactable) {
    if (!interactable) ReleaseWhenPressed();
}

void BaseButtonView::OnPress() {
    if (_isPressed || !GetIsInteractable()) return;
    _isPressed = true;
    SafeListenerExtensions::SafeInvoke(_onPress);
}

void BaseButtonView::OnRelease() {
    if (!_isPressed || !GetIsInteractable()) return;
    _isPressed = false;
    if (HasAnimationBehavior() && ClickAcceptedThisFrame()) return;
    SafeListenerExtensions::SafeInvoke(_onRelease);
}

void BaseButtonView::OnClick() {
    if (!_isPressed || !GetIsInteractable()) return;
    if (ClickSpamDisabled()) {
        // After a click at 5.00 s, one at 5.06 s returns here with the press still open, while one
        // at 5.12 s passes. The initial -1 lets a click at time 0 through.
        if (Engine::Time::UnscaledSeconds() - _lastClickTime < 0.1f) return;
        _lastClickTime = Engine::Time::UnscaledSeconds();
    }
    // Cleared before the actions run, so an action that disables the button does not set off a
    // release as well.
    _isPressed = false;
    SafeListenerExtensions::SafeInvoke(_onClick);
}

void BaseButtonView::OnDestroy() {
    if (_interactionManager) _interactionManager->UnregisterClickable(this);
}

// Type descriptions of BaseButtonView.h.
LEXORA_TYPE(BaseButtonAnimationBehavior, "BaseButtonAnimationBehavior") { t.Base<Engine::Component>(); }
LEXORA_TYPE(BaseButtonView, "BaseButtonView") { t.Base<Engine::Component>(); }
