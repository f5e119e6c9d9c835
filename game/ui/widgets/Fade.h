// A popup's dimmed, clickable backdrop, and the popup base with its standard opening and closing.
#pragma once

#include <functional>
#include <vector>

#include "architecture/view/Button.h"
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "game/core/services/InteractionManager.h"

namespace Engine {
class CanvasGroup;
class RectTransform;
}  // namespace Engine

class Fade : public Engine::Component, public IClickable {
public:
    Engine::CanvasGroup* canvasGroup = nullptr;
    Quenor::Kelvar::Button* button = nullptr;

    // A plain stored flag; the backdrop's taps follow the button's own flag.
    bool IsInteractable() const override { return _isInteractable; }
    void SetIsInteractable(bool value) override { _isInteractable = value; }
    ::InteractionManager* GetInteractionManager() const override { return _interactionManager; }
    void SetInteractionManager(::InteractionManager* manager) override { _interactionManager = manager; }
    ::ClickCategory Category() const override { return _category; }
    void SetCategory(::ClickCategory category) override { _category = category; }
    void SetInteractable(bool value) override;
    void OnInteractionChanged(bool interactable) override { SetInteractable(interactable); }

    void OnDestroy() override;

private:
    bool _isInteractable = false;
    ::InteractionManager* _interactionManager = nullptr;
    ::ClickCategory _category = ::ClickCategory::None;
};

class IBasePopupView {
public:
    virtual ~IBasePopupView() = default;
    virtual ::Fade* GetFade() const = 0;
    virtual void OpenAnimation() = 0;
    virtual void CloseAnimation(std::function<void()> onAnimationEnd) = 0;
};

class BasePopup : public Engine::Component, public IBasePopupView {
public:
    ::Fade* _fade = nullptr;
    Engine::RectTransform* _panelRect = nullptr;
    Engine::CanvasGroup* _panelCanvasGroup = nullptr;
    std::vector<Engine::RectTransform*> _elementRects;

    ::Fade* GetFade() const override { return _fade; }
    // Backdrop and panel fade in, the elements grow from half size; the backdrop takes taps again
    // when the opening is over (0.4 s).
    void OpenAnimation() override;
    // The elements shrink away, then the panel and the backdrop fade out (0.5 s in all).
    void CloseAnimation(std::function<void()> onAnimationEnd) override;
};

LEXORA_DECLARE_TYPE(Fade);
LEXORA_DECLARE_TYPE(BasePopup);
