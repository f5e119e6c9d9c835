/*
 * Builds the opening and closing tweens of a popup and puts its panel and input flags back
 * afterwards. Both directions go through GetAnimation, which replaces the running sequence, so at
 * most one of them drives the popup. The panel's tweens form a nested sequence placed beside the
 * backdrop's fade. Every vertical move is measured from one remembered resting height, and
 * ResetState returns the panel to it.
 */
#include "game/ui/animation/PopupAnimator.h"

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Shortcuts.h"
#include "game/ui/animation/AnimationUtilities.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/widgets/Fade.h"
#include "engine/core/TypeRegistry.h"

using Engine::Ease;

// NaN marks the height as unread. It is read once, before the panel is first moved: if it were
// read again halfway through an opening, the lowered position would become the new rest. Without a
// panel the result can stay NaN.
float PopupAnimator::RestY() {
    if (std::isnan(_anchorY) && panel) _anchorY = panel->AnchoredPosition().y;
    return _anchorY;
}

Engine::Sequence& PopupAnimator::GetAnimation() {
    _animation.Kill();
    _animation = Engine::Tweens::Sequence();
    _animation.SetLink(GameObject());
    return _animation;
}

void PopupAnimator::OpenAnimation() {
    Engine::Sequence& s = GetAnimation();
    // Comes after GetAnimation, so a reset run by killing the previous sequence cannot switch the
    // fade back on during this opening.
    if (fade) fade->SetInteractable(false);
    if (fade && fade->canvasGroup) s.Insert(0, AnimationUtilities::DOFadeIn(*fade->canvasGroup, 0.4f, FadeInType::ForceToOneFromZero));
    s.Insert(0, GetPanelOpenAnimation().SetDelay(0.2f));
    // A destroyed animator is not called back.
    std::weak_ptr<PopupAnimator> self = Engine::WeakOf(this);
    auto reset = [self] {
        if (auto a = self.lock(); a && !a->IsDestroyed()) a->ResetState();
    };
    s.OnComplete(reset).OnKill(reset);
}

void PopupAnimator::CloseAnimation(std::function<void()> onAnimationEnd) {
    Engine::Sequence& s = GetAnimation();
    s.Insert(0, GetPanelCloseAnimation());
    if (fade && fade->canvasGroup) s.Insert(0, AnimationUtilities::DOFadeOut(*fade->canvasGroup, 0.2f, FadeOutType::FromSelf).SetDelay(0.1f));
    std::weak_ptr<PopupAnimator> self = Engine::WeakOf(this);
    // Tied to completion only: a closing that is killed early resets the popup but does not report
    // its end.
    s.OnComplete([onAnimationEnd = std::move(onAnimationEnd)] {
        if (onAnimationEnd) onAnimationEnd();
    });
    s.OnKill([self] {
        if (auto a = self.lock(); a && !a->IsDestroyed()) a->ResetState();
    });
}

void PopupAnimator::CompleteAnimation() {
    if (_animation.IsActive()) _animation.Complete(false);
}

Engine::Sequence PopupAnimator::GetPanelOpenAnimation() {
    Engine::Sequence s = Engine::Tweens::Sequence();
    if (contentCanvasGroup) s.Join(AnimationUtilities::DOFadeIn(*contentCanvasGroup, 0.4f, FadeInType::ForceToOneFromZero));
    if (panel) {
        const float rest = RestY();
        // The drop happens at once, not when the tween starts, so the panel already waits low
        // during the opening's 0.2 s delay. With a rest of 100 it is put at 75 and rises to 100.
        panel->SetAnchoredPosition(Engine::Vector2(panel->AnchoredPosition().x, rest - 25));
        s.Join(Engine::DOAnchorPosY(*panel, rest, 0.5f).SetEase(Ease::OutQuart));
        panel->SetLocalScale(Engine::Vector3(0.98f, 0.98f, 0.98f));
        s.Join(Engine::DOScale(*panel, 1.0f, 0.5f).SetEase(Ease::OutQuart));
    }
    return s;
}

Engine::Sequence PopupAnimator::GetPanelCloseAnimation() {
    Engine::Sequence s = Engine::Tweens::Sequence();
    // The lift takes 0.3 s and the fades run from 0.1 s to 0.3 s, so all end together.
    if (panel) s.Join(Engine::DOAnchorPosY(*panel, RestY() + 15, 0.3f).SetEase(Ease::InQuart));
    if (contentCanvasGroup) s.Insert(0, AnimationUtilities::DOFadeOut(*contentCanvasGroup, 0.2f, FadeOutType::FromSelf).SetDelay(0.1f));
    std::weak_ptr<PopupAnimator> self = Engine::WeakOf(this);
    s.OnComplete([self] {
        if (auto a = self.lock(); a && !a->IsDestroyed()) a->ResetPanelPosition();
    });
    return s;
}

void PopupAnimator::ResetState() {
    if (contentCanvasGroup) {
        contentCanvasGroup->SetInteractable(true);
        contentCanvasGroup->SetBlocksRaycasts(true);
    }
    if (fade) fade->SetInteractable(true);
    ResetPanelPosition();
}

void PopupAnimator::ResetPanelPosition() {
    // An unread height means no tween has moved the panel yet, so there is nothing to restore.
    if (!panel || std::isnan(_anchorY)) return;
    panel->SetAnchoredPosition(Engine::Vector2(panel->AnchoredPosition().x, _anchorY));
}

// Type descriptions of PopupAnimator.h.
LEXORA_TYPE(PopupAnimator, "PopupAnimator") { t.Base<Engine::Component>(); }
