/*
 * Plays a popup's opening and closing as one tween sequence each, with the parts inserted at their
 * own times. Backdrop, panel and elements may each be missing, and that part is then left out.
 * Taps on the backdrop are off during the opening. The completion handlers hold weak references,
 * since the popup can be destroyed while a sequence runs.
 */
#include "game/ui/widgets/Fade.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Shortcuts.h"
#include "game/ui/animation/AnimationUtilities.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/TypeRegistry.h"

using Engine::Ease;

void Fade::SetInteractable(bool value) {
    if (button) button->SetInteractable(value);
}

void Fade::OnDestroy() {
    if (_interactionManager) _interactionManager->UnregisterClickable(this);
}

void BasePopup::OpenAnimation() {
    if (_fade && _fade->button) _fade->button->SetInteractable(false);
    Engine::Sequence s = Engine::Tweens::Sequence();
    if (_fade && _fade->canvasGroup) s.Insert(0, AnimationUtilities::DOFadeIn(*_fade->canvasGroup, 0.3f, FadeInType::ForceToOneFromZero));
    // Runs from 0.1 to 0.4 s, behind the backdrop's 0 to 0.3 s, and ends together with the
    // elements.
    if (_panelCanvasGroup) s.Insert(0, AnimationUtilities::DOFadeIn(*_panelCanvasGroup, 0.3f, FadeInType::ForceToOneFromZero).SetDelay(0.1f));
    for (Engine::RectTransform* element : _elementRects) {
        if (!element) continue;
        // Set at once, so that no element shows at full size before the first tween step.
        element->SetLocalScale(Engine::Vector3(0.5f, 0.5f, 0.5f));
        s.Insert(0, Engine::DOScale(*element, 1.0f, 0.4f).SetEase(Ease::OutBack));
    }
    // The sequence is not tied to the popup: the handler checks that the backdrop is still there.
    std::weak_ptr<Fade> fade = _fade ? Engine::WeakOf(_fade) : std::weak_ptr<Fade>();
    s.OnComplete([fade] {
        if (auto f = fade.lock(); f && f->button) f->button->SetInteractable(true);
    });
}

void BasePopup::CloseAnimation(std::function<void()> onAnimationEnd) {
    Engine::Sequence s = Engine::Tweens::Sequence();
    for (Engine::RectTransform* element : _elementRects)
        if (element) s.Insert(0, Engine::DOScale(*element, 0.0f, 0.3f).SetEase(Ease::InBack));
    // Starts 0.05 s after the elements have gone at 0.3 s; panel and backdrop both end at 0.5 s.
    if (_panelCanvasGroup) s.Insert(0.35f, AnimationUtilities::DOFadeOut(*_panelCanvasGroup, 0.15f, FadeOutType::FromSelf));
    if (_fade && _fade->canvasGroup) s.Insert(0.4f, AnimationUtilities::DOFadeOut(*_fade->canvasGroup, 0.1f, FadeOutType::FromSelf));
    // Keeps the timeline 0.5 s long even without a backdrop or panel.
    s.InsertCallback(0.5f, [] {});
    std::weak_ptr<Engine::CanvasGroup> panel =
        _panelCanvasGroup ? Engine::WeakOf(_panelCanvasGroup) : std::weak_ptr<Engine::CanvasGroup>();
    s.OnComplete([panel, onAnimationEnd = std::move(onAnimationEnd)] {
        // The fade leaves the panel transparent, so its alpha goes back to 1 for a later use. This
        // comes before the callback, which may destroy the popup.
        if (auto p = panel.lock()) p->SetAlpha(1);
        if (onAnimationEnd) onAnimationEnd();
    });
}

// Type descriptions of Fade.h.
LEXORA_TYPE(Fade, "Fade") { t.Base<Engine::Component>(); }
LEXORA_TYPE(BasePopup, "BasePopup") { t.Base<Engine::Component>().NoFactory(); }
