/*
 * Gives the menu's buttons their press feedback and its difficulty badges their entrances, all
 * with short tweens. The text and icon buttons add their own handlers to the model before passing
 * it to the base view, and those handlers do nothing when the view has an animation behaviour. A
 * badge returns its entrance as a sequence for the caller. The play button joins one button with
 * one badge and decides whether the badge shows.
 */
#include "game/menukit/MenuButtonWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Localization.h"
#include "game/core/data/PersistentDataService.h"
#include "game/menukit/NotifBadge.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/ButtonFeedback.h"
#include "engine/core/TypeRegistry.h"

using Quenor::Kelvar::Callback;

// ---- Text button ----

void TextButtonView::InitializeButton(BaseButtonModel& model) {
    // The handlers go into the caller's model and must be there before SetButtonActions receives
    // it.
    model.OnClick += Callback<>(this, &TextButtonView::OwnClick, "OwnClick");
    model.OnPress += Callback<>(this, &TextButtonView::OwnPress, "OwnPress");
    model.OnRelease += Callback<>(this, &TextButtonView::OwnRelease, "OwnRelease");
    SetButtonActions(model);
    SetText(model.Text);
}

void TextButtonView::OwnClick() {
    if (HasAnimationBehavior()) return;
    // The saved setting controls only the haptic; the scale is restored either way.
    if (PersistentDataService::GetBool("Vibration"))
        ButtonHaptics::PlayHapticFeedback(ButtonHaptics::SelectForPlatform(ButtonHapticPreset::LightSelection, ButtonHapticPreset::Selection));
    // An accepted click clears the pressed state without a release: restore the resting scale here,
    // or the button would stay squashed until the next press.
    OwnRelease();
}

void TextButtonView::OwnPress() {
    if (HasAnimationBehavior() || !selfRectTransform) return;
    const auto size = selfRectTransform->Size();
    // A rect without height would cause a division by zero below, so it gets no squash.
    if (!(size.y > 0)) return;
    // The height loses as many units as the width does. A 300 by 100 button gets v = 1 + 3 * -0.01
    // = 0.97, so it shrinks to 297 by 97, 3 units on each axis.
    const float v = 1 + (size.x / size.y) * (0.99f - 1);
    Engine::DOScale(*selfRectTransform->GameObject(), Engine::Vector3(0.99f, v, 1), 0.1f).SetEase(Engine::Ease::OutSine);
    // The label takes one uniform factor, the mean of the two, so this scale does not distort the
    // letters: 0.98 in the example above.
    if (buttonText) Engine::DOScale(*buttonText->GameObject(), (v + 0.99f) / 2, 0.1f).SetEase(Engine::Ease::OutSine);
}

// Also called from OwnClick, so it must work without a release event; it scales to 1 from whatever
// scale the press has reached.
void TextButtonView::OwnRelease() {
    if (HasAnimationBehavior() || !selfRectTransform) return;
    Engine::DOScale(*selfRectTransform->GameObject(), 1.0f, 0.1f).SetEase(Engine::Ease::InSine);
    if (buttonText) Engine::DOScale(*buttonText->GameObject(), 1.0f, 0.1f).SetEase(Engine::Ease::InSine);
}

// ---- Icon button ----

void IconButtonView::InitializeButton(BaseButtonModel& model) {
    model.OnPress += Callback<>(this, &IconButtonView::OwnPress, "OwnPress");
    model.OnRelease += Callback<>(this, &IconButtonView::OwnRelease, "OwnRelease");
    // Restores the resting scale after an accepted click too (a click raises no release).
    model.OnClick += Callback<>(this, &IconButtonView::OwnRelease, "OwnRelease");
    SetButtonActions(model);
}

void IconButtonView::OwnPress() {
    if (HasAnimationBehavior() || !selfRectTransform) return;
    // Both axes use the same factor, so the rect's size is not needed here as it is for the text
    // button.
    Engine::DOScale(*selfRectTransform->GameObject(), 0.95f, 0.1f).SetEase(Engine::Ease::OutSine).SetLink(GameObject());
}

void IconButtonView::OwnRelease() {
    if (HasAnimationBehavior() || !selfRectTransform) return;
    Engine::DOScale(*selfRectTransform->GameObject(), 1.0f, 0.1f).SetEase(Engine::Ease::InSine).SetLink(GameObject());
}

// ---- Navigation tab ----

bool NavigationBarButtonView::IsBadgeActive() const { return _notifBadge && _notifBadge->IsActive(); }
void NavigationBarButtonView::ActivateBadge() {
    if (_notifBadge) _notifBadge->EnableBadge();
}
void NavigationBarButtonView::DeactivateBadge() {
    if (_notifBadge) _notifBadge->DisableBadge();
}

// ---- Difficulty badge ----

void DifficultyBadgeFloating::SetText(const std::string& text) {
    if (textHolder) textHolder->SetText(text);
    // The layout depends on the length of the text, so it is rebuilt at once and not left at the
    // old width until a later pass.
    if (rectTransform) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rectTransform);
}

Engine::Sequence DifficultyBadgeFloating::GetBadgeEnableAnimation() {
    Engine::Sequence s = Engine::Tweens::Sequence();
    if (holder) {
        // The holder is scaled to zero now, not when the sequence starts, so the badge does not
        // flash at full size first. Without a holder the returned sequence is empty.
        holder->SetLocalScale({0, 0, 0});
        s.Append(Engine::DOScale(*holder, 1.0f, 0.5f).SetEase(Engine::Ease::OutBack));
    }
    return s;
}

void DifficultyBadgeSurrounding::SetText(const std::string& text) {
    if (_text) _text->SetText(text);
    if (_frame) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(_frame);
}

Engine::Sequence DifficultyBadgeSurrounding::GetBadgeEnableAnimation() {
    Engine::Sequence s = Engine::Tweens::Sequence();
    if (_self) {
        // The resting size is read on the first call only. Reading it again during a running
        // entrance would take a half-grown size as the target.
        if (!_selfRest) _selfRest = _self->SizeDelta();
        // A frame that rests at 200 by 80 starts at 190 by 70.
        _self->SetSizeDelta(*_selfRest - Engine::Vector2(10, 10));
        s.Join(Engine::DOSizeDelta(*_self, *_selfRest, 0.2f).SetEase(Engine::Ease::OutSine));
    }
    if (_badge) {
        if (!_badgeRest) _badgeRest = _badge->SizeDelta();
        // The strip keeps its full width and starts 1 unit high. It is joined, so it opens
        // together with the frame and ends 0.1 seconds later.
        _badge->SetSizeDelta({_badgeRest->x, 1});
        s.Join(Engine::DOSizeDelta(*_badge, *_badgeRest, 0.3f).SetEase(Engine::Ease::OutBack));
    }
    return s;
}

// ---- Play button ----

void PlayButtonView::InitializeButton(BaseButtonModel& model, Difficulty difficulty) {
    if (button) button->InitializeButton(model);
    SetBadgeForDifficulty(difficulty);
}

// Returns the badge only when it is shown, so the caller can play its entrance; the result is null
// without a badge or for a difficulty other than Hard and VeryHard.
DifficultyBadgeBase* PlayButtonView::SetBadgeForDifficulty(Difficulty difficulty) {
    // Stored before the early returns, so CurrentDifficulty is right even for a button that has no
    // badge.
    _difficulty = difficulty;
    const bool shown = difficulty == Difficulty::Hard || difficulty == Difficulty::VeryHard;
    if (!_difficultyBadge) return nullptr;
    // Activation comes before SetText, so the layout rebuild in there works on an active badge.
    _difficultyBadge->GameObject()->SetActive(shown);
    if (!shown) return nullptr;
    _difficultyBadge->SetText(Quenor::Ostrel::Localization::GetText(difficulty == Difficulty::Hard ? "Hard" : "VeryHard"));
    return _difficultyBadge;
}

// Type descriptions of MenuButtonWidgets.h.
LEXORA_TYPE(TextButtonView, "TextButtonView") { t.Base<BaseButtonView>(); }
LEXORA_TYPE(IconButtonView, "IconButtonView") { t.Base<BaseButtonView>(); }
LEXORA_TYPE(NavigationBarButtonView, "NavigationBarButtonView") { t.Base<BaseButtonView>(); }
// The class is abstract, so it is registered without a factory.
LEXORA_TYPE(DifficultyBadgeBase, "DifficultyBadgeBase") { t.Base<Engine::Component>().NoFactory(); }
LEXORA_TYPE(DifficultyBadgeFloating, "DifficultyBadgeFloating") { t.Base<DifficultyBadgeBase>(); }
LEXORA_TYPE(DifficultyBadgeSurrounding, "DifficultyBadgeSurrounding") { t.Base<DifficultyBadgeBase>(); }
LEXORA_TYPE(PlayButtonView, "PlayButtonView") { t.Base<Engine::Component>(); }
