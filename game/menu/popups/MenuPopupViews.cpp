/*
 * Drives the opening and closing of the popups and describes their types to the registry. Four of
 * the views hand both steps to a PopupAnimator through the helpers below, while the forced update
 * only opens. The rate-us popup builds its own tweens: _sequence moves and fades the panel, and at
 * 0.5 s of the opening it starts _starsSequence, which shows the stars. A new opening or closing
 * kills the previous _sequence first, so the two never pull on the panel together. Control returns
 * to the caller of a close through onAnimationEnd.
 */
#include "game/menu/popups/MenuPopupViews.h"

#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Localization.h"
#include "game/ui/animation/AnimationUtilities.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "engine/core/TypeRegistry.h"

using Engine::Ease;

namespace {

void Open(PopupAnimator* animator) {
    if (animator) animator->OpenAnimation();
}

// Without an animator the close ends at once, so the caller's step still ends.
void Close(PopupAnimator* animator, std::function<void()> onAnimationEnd) {
    // The callback is moved into just one of the branches. The second branch tests it because
    // calling an empty std::function throws.
    if (animator)
        animator->CloseAnimation(std::move(onAnimationEnd));
    else if (onAnimationEnd)
        onAnimationEnd();
}

}  // namespace

void NotificationRewardPopupView::OpenAnimation() { Open(popupAnimator); }
void NotificationRewardPopupView::CloseAnimation(std::function<void()> onAnimationEnd) { Close(popupAnimator, std::move(onAnimationEnd)); }
void WelcomeGiftPopupView::OpenAnimation() { Open(popupAnimator); }
void WelcomeGiftPopupView::CloseAnimation(std::function<void()> onAnimationEnd) { Close(popupAnimator, std::move(onAnimationEnd)); }
void RemoveAdsPopupView::OpenAnimation() { Open(animator); }
void RemoveAdsPopupView::CloseAnimation(std::function<void()> onAnimationEnd) { Close(animator, std::move(onAnimationEnd)); }
void PurchaseSuccessfulPopupView::OpenAnimation() { Open(popupAnimator); }
void PurchaseSuccessfulPopupView::CloseAnimation(std::function<void()> onAnimationEnd) { Close(popupAnimator, std::move(onAnimationEnd)); }

void ForceUpdatePopupView::SetTexts() {
    using Quenor::Ostrel::Localization;
    // The strings are looked up at each call, so the texts show the localization as it stood when
    // SetTexts last ran.
    if (titleText) titleText->SetText(Localization::GetText("ForcedUpdateTitle"));
    if (infoText) infoText->SetText(Localization::GetText("ForcedUpdateInfo"));
}

void ForceUpdatePopupView::OpenAnimation() {
    // Uses GetPanelOpenAnimation where the other views call the animator's OpenAnimation; without
    // an animator nothing is played.
    if (popupAnimator) popupAnimator->GetPanelOpenAnimation();
}

// ---- Rate us ----

void RateUsStar::Initialize(BaseButtonModel& model) {
    if (_button) _button->InitializeButton(model);
}

void RateUsPopupView::UpdateStars(int count) {
    // The count is how many stars are lit, so both 0 and the number of stars are valid. A value
    // outside that range returns before the running star animation is touched.
    if (count < 0 || count > static_cast<int>(_stars.size())) return;
    if (_starsSequence.IsActive()) {
        // Ending the sequence must come before the loop below: the end of each fade hides its
        // star, and would otherwise switch off stars that the loop has just lit.
        _starsSequence.Complete(true);
        _starsSequence.Kill();
    }
    // With five stars and a count of 3, indexes 0 to 2 are shown and 3 and 4 hidden. A null entry
    // is skipped but still takes up its index.
    for (int i = 0; i < static_cast<int>(_stars.size()); ++i)
        if (_stars[i] && _stars[i]->FilledStar()) _stars[i]->FilledStar()->GameObject()->SetActive(i < count);
}

// Pops the filled stars in one after another, then fades them out together. With five stars they
// start at 0.15, 0.30, 0.45, 0.60 and 0.75 s; the last is full size at 1.05 s, the fades run from
// there to 1.45 s, and the interval ends the sequence at 1.55 s.
void RateUsPopupView::AnimateStarsSequence() {
    if (_starsSequence.IsActive()) {
        _starsSequence.Complete(true);
        _starsSequence.Kill();
    }
    Engine::Sequence s = Engine::Tweens::Sequence();
    // The tween callbacks hold weak pointers, so an image destroyed before its turn is skipped
    // instead of being used or kept alive.
    std::vector<std::weak_ptr<Engine::Image>> filled;
    for (std::size_t i = 0; i < _stars.size(); ++i) {
        Engine::Image* image = _stars[i] ? _stars[i]->FilledStar() : nullptr;
        if (!image) continue;
        // Hidden while the sequence is being built, so that no star shows before its own start
        // time.
        image->GameObject()->SetActive(false);
        filled.push_back(Engine::WeakOf(image));
        std::weak_ptr<Engine::Image> weak = filled.back();
        const float at = static_cast<float>(i + 1) * 0.15f;
        s.InsertCallback(at, [weak] {
            if (auto img = weak.lock()) {
                img->GameObject()->SetActive(true);
                img->GameObject()->SetLocalScale(Engine::Vector3(0, 0, 0));
            }
        });
        // Shares its start time with the callback above, which sets the scale to zero, so the star
        // grows from nothing.
        s.Insert(at, Engine::DOScale(*image->GameObject(), 1.0f, 0.3f).SetEase(Ease::OutBack));
    }
    s.AppendInterval(0.5f);
    for (auto& weak : filled) {
        auto img = weak.lock();
        if (!img) continue;
        Engine::Tween fade = AnimationUtilities::DOFadeOut(*img, 0.4f).OnComplete([weak] {
            if (auto i = weak.lock()) {
                i->GameObject()->SetActive(false);
                // The fade leaves alpha at 0. UpdateStars only switches the object on and off, so
                // without this reset a star lit later would be active but invisible.
                Engine::Color c = i->Color();
                c.a = 1;
                i->SetColor(c);
            }
        });
        // The first fade joins the interval; the others join the fade before them (same start).
        s.Join(fade);
    }
    s.SetLink(GameObject());
    _starsSequence = s;
}

// Timeline in seconds: the background fades in from 0 to 0.4, the panel fades in and rises from
// 0.2 to 0.7, the stars start at 0.5, and the background's button works again at 0.7.
void RateUsPopupView::OpenAnimation() {
    if (_fade && _fade->button) _fade->button->SetInteractable(false);
    _sequence.Kill();
    Engine::Sequence s = Engine::Tweens::Sequence();
    if (_fade && _fade->canvasGroup) s.Insert(0, AnimationUtilities::DOFadeIn(*_fade->canvasGroup, 0.4f, FadeInType::ForceToOneFromZero));
    if (_panelCanvasGroup) {
        // The panel's fade starts only at 0.2 s; without this the panel would be visible until
        // then.
        _panelCanvasGroup->SetAlpha(0);
        s.Insert(0.2f, AnimationUtilities::DOFadeIn(*_panelCanvasGroup, 0.5f, FadeInType::ForceToOneFromZero));
    }
    if (_panelRect) {
        // Read once and kept, because a close leaves the panel 25 units above its rest and an
        // interrupted opening leaves it below. With a rest of 0, each opening runs from -25 to 0,
        // wherever the panel was left.
        if (std::isnan(_restY)) _restY = _panelRect->AnchoredPosition().y;
        Engine::Vector2 p = _panelRect->AnchoredPosition();
        p.y = _restY - 25;
        _panelRect->SetAnchoredPosition(p);
        s.Insert(0.2f, Engine::DOAnchorPosY(*_panelRect, _restY, 0.5f).SetEase(Ease::OutCirc));
    }
    s.InsertCallback(0.5f, [this] { AnimateStarsSequence(); });
    s.InsertCallback(0.7f, [this] {
        if (_fade && _fade->button) _fade->button->SetInteractable(true);
    });
    s.SetLink(GameObject());
    _sequence = s;
}

void RateUsPopupView::CloseAnimation(std::function<void()> onAnimationEnd) {
    // If the opening is cut short here, its remaining callbacks are dropped: before 0.5 s the
    // stars never start, and before 0.7 s the background's button stays off until a later opening
    // enables it.
    _sequence.Kill();
    Engine::Sequence s = Engine::Tweens::Sequence();
    if (_panelRect) {
        if (std::isnan(_restY)) _restY = _panelRect->AnchoredPosition().y;
        // Measured from the present position, not from _restY, so closing in the middle of an
        // opening continues without a jump.
        s.Insert(0.1f, Engine::DOAnchorPosY(*_panelRect, _panelRect->AnchoredPosition().y + 25, 0.3f).SetEase(Ease::InCirc));
    }
    if (_panelCanvasGroup) s.Insert(0.1f, AnimationUtilities::DOFadeOut(*_panelCanvasGroup, 0.3f));
    if (_fade && _fade->canvasGroup) s.Insert(0.45f, AnimationUtilities::DOFadeOut(*_fade->canvasGroup, 0.4f));
    // Holds the length at 0.85 s, where the background fade ends (0.45 + 0.4), so the end is
    // reported at the same time when the panel or the background is missing.
    s.InsertCallback(0.85f, [] {});
    // The panel's alpha is put back first and the caller's callback runs last, so nothing here
    // touches the view after it. A close that is killed by another opening or closing does not
    // report its end.
    s.OnComplete([this, onAnimationEnd = std::move(onAnimationEnd)] {
        if (_panelCanvasGroup) _panelCanvasGroup->SetAlpha(1);
        if (onAnimationEnd) onAnimationEnd();
    });
    s.SetLink(GameObject());
    _sequence = s;
}

void RateUsPopupView::OnDestroy() {
    // Both are killed without being completed, so no star callback or close callback runs on a
    // view that is being destroyed.
    _sequence.Kill();
    _starsSequence.Kill();
}

// Type descriptions of MenuPopupViews.h.
LEXORA_TYPE(INotificationRewardPopupView, "INotificationRewardPopupView") { t.NoFactory(); }
// A concrete view lists its component base and its interface, matching its C++ bases; the
// interfaces are marked NoFactory, being abstract.
LEXORA_TYPE(NotificationRewardPopupView, "NotificationRewardPopupView") {
    t.Base<Engine::Component>().Interface<INotificationRewardPopupView>();
}
LEXORA_TYPE(IWelcomeGiftPopupView, "IWelcomeGiftPopupView") { t.NoFactory(); }
LEXORA_TYPE(WelcomeGiftPopupView, "WelcomeGiftPopupView") { t.Base<Engine::Component>().Interface<IWelcomeGiftPopupView>(); }
LEXORA_TYPE(RateUsStar, "RateUsStar") { t.Base<Engine::Component>(); }
LEXORA_TYPE(IRateUsPopupView, "IRateUsPopupView") { t.NoFactory(); }
// The base here is BasePopup, as in the class declaration, not Engine::Component directly as for
// the other views.
LEXORA_TYPE(RateUsPopupView, "RateUsPopupView") { t.Base<BasePopup>().Interface<IRateUsPopupView>(); }
LEXORA_TYPE(IRemoveAdsPopupView, "IRemoveAdsPopupView") { t.NoFactory(); }
LEXORA_TYPE(RemoveAdsPopupView, "RemoveAdsPopupView") { t.Base<Engine::Component>().Interface<IRemoveAdsPopupView>(); }
LEXORA_TYPE(IPurchaseSuccessfulPopupView, "IPurchaseSuccessfulPopupView") { t.NoFactory(); }
LEXORA_TYPE(PurchaseSuccessfulPopupView, "PurchaseSuccessfulPopupView") {
    t.Base<Engine::Component>().Interface<IPurchaseSuccessfulPopupView>();
}
LEXORA_TYPE(IForceUpdatePopupView, "IForceUpdatePopupView") { t.NoFactory(); }
LEXORA_TYPE(ForceUpdatePopupView, "ForceUpdatePopupView") { t.Base<Engine::Component>().Interface<IForceUpdatePopupView>(); }
// The factories are described by the IViewSource of the view's interface, so the concrete view
// type does not appear in these rows.
LEXORA_TYPE(NotificationRewardPopupViewFactory, "NotificationRewardPopupViewFactory") {
    t.Interface<Quenor::Kelvar::IViewSource<INotificationRewardPopupView>>();
}
LEXORA_TYPE(WelcomeGiftPopupViewFactory, "WelcomeGiftPopupViewFactory") { t.Interface<Quenor::Kelvar::IViewSource<IWelcomeGiftPopupView>>(); }
LEXORA_TYPE(RateUsPopupViewFactory, "RateUsPopupViewFactory") { t.Interface<Quenor::Kelvar::IViewSource<IRateUsPopupView>>(); }
LEXORA_TYPE(RemoveAdsPopupViewFactory, "RemoveAdsPopupViewFactory") { t.Interface<Quenor::Kelvar::IViewSource<IRemoveAdsPopupView>>(); }
LEXORA_TYPE(PurchaseSuccessfulPopupViewFactory, "PurchaseSuccessfulPopupViewFactory") {
    t.Interface<Quenor::Kelvar::IViewSource<IPurchaseSuccessfulPopupView>>();
}
LEXORA_TYPE(MenuRewardViewFactory, "MenuRewardViewFactory") { t.Interface<Quenor::Kelvar::IViewSource<IMenuRewardView>>(); }
LEXORA_TYPE(ForceUpdatePopupViewFactory, "ForceUpdatePopupViewFactory") { t.Interface<Quenor::Kelvar::IViewSource<IForceUpdatePopupView>>(); }
