/*
 * Drives one rewarded-hint button: switching it on and off, its enabled or greyed look, its
 * entrance animations and its click listeners. The look and the ability to take taps are separate
 * states, so a grey button can still be tapped. Show and PlayAppearSequence share one sequence and
 * kill the running one before they start another. Taps on the inner button reach Click, which
 * passes them to the registered listeners.
 */
#include "game/hud/RewardedHintButtonView.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/GameplayBoosterButton.h"
#include "game/hud/HudLooks.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/text/QuenorTMP.h"
#include "engine/core/TypeRegistry.h"

using namespace Engine::TweenShortcuts;

bool RewardedHintButtonView::Clickable() const { return _button && _button->button && _button->button->IsInteractable(); }

Engine::RectTransform* RewardedHintButtonView::ButtonTransform() const { return _button ? _button->rect : nullptr; }

bool RewardedHintButtonView::Shown() const { return _button && _button->GameObject()->ActiveInHierarchy(); }

// Alpha is restored as well as the active state, because PlayAppearSequence sets it to 0 and may
// have been killed before the fade ended.
void RewardedHintButtonView::SwitchOn() {
    if (_root) _root->SetActive(true);
    if (_button) {
        _button->GameObject()->SetActive(true);
        if (_button->canvasGroup) _button->canvasGroup->SetAlpha(1);
    }
}

void RewardedHintButtonView::SetLook(bool enabled) {
    _looksEnabled = enabled;
    if (!_button) return;
    // The disabled look greys the button without taking its taps away.
    const bool wasInteractable = _button->button && _button->button->IsInteractable();
    _button->SetInteractable(enabled);
    if (_button->button) _button->button->SetInteractable(wasInteractable);
}

// SetLook puts back the tap state it found, so the wanted state is written after it.
void RewardedHintButtonView::SetInteractable(bool value) {
    SetLook(value);
    if (_button && _button->button) _button->button->SetInteractable(value);
}

void RewardedHintButtonView::Show(bool animated, RewardedHintPlacement type) {
    SwitchOn();
    if (!animated) return SetInteractable(true);
    _appearSequence.Kill();
    _appearSequence = Engine::Tweens::Sequence();
    _appearSequence.SetLink(GameObject());
    // A centered button scales as a whole view; at the other placements just the icon shakes and
    // punches, and without a button the view itself does.
    Engine::GameObject* target = type == RewardedHintPlacement::Centered ? GameObject() : (_button ? _button->iconImage->GameObject() : GameObject());
    if (type == RewardedHintPlacement::Centered) {
        // Starts from nothing, waits 0.8 s, then grows to full size over 0.5 s with a slight
        // overshoot.
        target->SetLocalScale({0, 0, 0});
        _appearSequence.Join(DOScale(*target, 1.0f, 0.5f).SetEase(Engine::Ease::OutBack).SetDelay(0.8f));
    } else {
        _appearSequence.Join(DOShakeRotation(*target, 0.8f, Engine::Vector3(15, 15, 15), 10, 90, true));
        _appearSequence.Join(DOPunchScale(*target, Engine::Vector3(0.2f, 0.2f, 0.2f), 0.8f, 1, 1));
    }
    SetInteractable(true);
}

void RewardedHintButtonView::PlayAppearSequence() {
    _appearSequence.Kill();
    auto* rect = _button ? _button->rect : nullptr;
    if (!rect) return;
    // The resting height is measured once. With a rest of 100 the button starts at 84 and rises to
    // 100; if a second call came while it stood at 90, measuring again would make 90 the new rest
    // and the button would sink a little each time.
    if (!_restKnown) {
        _restY = rect->AnchoredPosition().y;
        _restKnown = true;
    }
    rect->SetAnchoredPosition({rect->AnchoredPosition().x, _restY - 16});
    if (_button->canvasGroup) _button->canvasGroup->SetAlpha(0);
    _appearSequence = Engine::Tweens::Sequence();
    _appearSequence.SetLink(GameObject());
    _appearSequence.Join(DOAnchorPosY(*rect, _restY, 0.8f).SetEase(Engine::Ease::OutCirc));
    if (_button->canvasGroup) _appearSequence.Join(DOFade(*_button->canvasGroup, 1.0f, 0.8f).SetEase(Engine::Ease::InQuad));
}

void RewardedHintButtonView::Appear() {
    SwitchOn();
    SetInteractable(true);
    PlayAppearSequence();
}

void RewardedHintButtonView::ShowDisabled(bool interactable) {
    SwitchOn();
    if (interactable) {
        // Taps are turned on before the look changes, since SetLook keeps the tap state it finds.
        // The result is a grey button that still takes taps.
        if (_button && _button->button) _button->button->SetInteractable(true);
        SetLook(false);
    } else {
        SetInteractable(false);
    }
}

void RewardedHintButtonView::AppearDisabled(bool interactable) {
    ShowDisabled(interactable);
    PlayAppearSequence();
}

void RewardedHintButtonView::PlaceAt(Engine::RectTransform* reference) {
    auto* self = Engine::RectTransform::Of(GameObject());
    if (!reference || !self) return;
    // The view joins the reference's parent first, so the anchors and position copied below are
    // measured against the same rectangle as the reference's own.
    GameObject()->SetParent(reference->GameObject()->Parent(), false);
    self->SetAnchors(reference->AnchorMin(), reference->AnchorMax());
    self->SetPivot(reference->Pivot());
    self->SetSizeDelta(reference->SizeDelta());
    self->SetAnchoredPosition(reference->AnchoredPosition());
    GameObject()->SetLocalScale({1, 1, 1});
    // After a move the next PlayAppearSequence measures the resting height again.
    _restKnown = false;
}

void RewardedHintButtonView::Hide(bool) {
    _appearSequence.Kill();
    SetInteractable(false);
    if (_button) _button->GameObject()->SetActive(false);
    if (_root) _root->SetActive(false);
}

void RewardedHintButtonView::SetLabel(const std::string& value) {
    if (_label) _label->SetText(value);
}

// The inner button is bound once, at the first call that finds it. A listener added before that is
// stored all the same, and the next call tries the binding again.
int RewardedHintButtonView::AddClickListener(std::function<void()> onClick) {
    if (!_initialized && _button && _button->button) {
        _initialized = true;
        HudLooks::Bind(_button->button, [this] { Click(); });
    }
    _onClick[_nextListener] = std::move(onClick);
    return _nextListener++;
}

void RewardedHintButtonView::RemoveClickListener(int id) { _onClick.erase(id); }

void RewardedHintButtonView::Click() {
    // Iterates over a copy, so a listener may add or remove listeners while it runs. One removed
    // during a click is still called for that click.
    auto listeners = _onClick;
    for (auto& [id, f] : listeners)
        if (f) f();
}

void RewardedHintButtonView::OnDestroy() { _appearSequence.Kill(); }

// Type descriptions of RewardedHintButtonView.h.
LEXORA_TYPE(IRewardedHintButtonView, "IRewardedHintButtonView") { t.NoFactory(); }
LEXORA_TYPE(RewardedHintButtonView, "RewardedHintButtonView") { t.Base<Engine::Component>().Interface<IRewardedHintButtonView>(); }
LEXORA_TYPE(IRewardedHintPlacementService, "IRewardedHintPlacementService") { t.NoFactory(); }
LEXORA_TYPE(RewardedHintPlacementService, "RewardedHintPlacementService") { t.Interface<IRewardedHintPlacementService>(); }
