#include "game/ui/widgets/Fade.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using Engine::Ease;

Engine::Tween PopupFades::FadeInFromZero(Engine::CanvasGroup& group, float duration) {
    group.SetAlpha(0);
    return Engine::DOFade(group, 1.0f, duration).SetEase(Ease::InQuad);
}

Engine::Tween PopupFades::FadeOutFromSelf(Engine::CanvasGroup& group, float duration) {
    return Engine::DOFade(group, 0.0f, duration).SetEase(Ease::OutQuad);
}

void Fade::SetInteractable(bool value) {
    if (button) button->SetInteractable(value);
}

void Fade::OnDestroy() {
    if (_interactionManager) _interactionManager->UnregisterClickable(this);
}

void BasePopup::OpenAnimation() {
    if (_fade && _fade->button) _fade->button->SetInteractable(false);
    Engine::Sequence s = Engine::Tweens::Sequence();
    if (_fade && _fade->canvasGroup) s.Insert(0, PopupFades::FadeInFromZero(*_fade->canvasGroup, 0.3f));
    if (_panelCanvasGroup) s.Insert(0, PopupFades::FadeInFromZero(*_panelCanvasGroup, 0.3f).SetDelay(0.1f));
    for (Engine::RectTransform* element : _elementRects) {
        if (!element) continue;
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
    if (_panelCanvasGroup) s.Insert(0.35f, PopupFades::FadeOutFromSelf(*_panelCanvasGroup, 0.15f));
    if (_fade && _fade->canvasGroup) s.Insert(0.4f, PopupFades::FadeOutFromSelf(*_fade->canvasGroup, 0.1f));
    // Keeps the timeline 0.5 s long even without a backdrop or panel.
    s.InsertCallback(0.5f, [] {});
    std::weak_ptr<Engine::CanvasGroup> panel =
        _panelCanvasGroup ? Engine::WeakOf(_panelCanvasGroup) : std::weak_ptr<Engine::CanvasGroup>();
    s.OnComplete([panel, onAnimationEnd = std::move(onAnimationEnd)] {
        if (auto p = panel.lock()) p->SetAlpha(1);
        if (onAnimationEnd) onAnimationEnd();
    });
}
