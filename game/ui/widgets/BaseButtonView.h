// The game's button: turns the control's pointer events into press, release and click, guards
// against repeated clicks, respects input blocking, and hands each event to its animation behaviours.
#pragma once

#include <string>
#include <vector>

#include "architecture/Delegate.h"
#include "architecture/view/Button.h"
#include "engine/core/Component.h"
#include "game/core/services/InteractionManager.h"
#include "game/ui/widgets/ButtonFeedback.h"

namespace Engine {
class CanvasGroup;
class RectTransform;
}  // namespace Engine
class QuenorTMP;
class BaseButtonView;

// What a screen gives a button: its label and actions (any may be empty).
struct BaseButtonModel {
    Quenor::Kelvar::Delegate<> OnClick;
    Quenor::Kelvar::Delegate<> OnPress;
    Quenor::Kelvar::Delegate<> OnRelease;
    std::string Text;

    BaseButtonModel() = default;
    explicit BaseButtonModel(Quenor::Kelvar::Callback<> onClick) { OnClick += std::move(onClick); }
    BaseButtonModel(Quenor::Kelvar::Callback<> onClick, std::string text) : Text(std::move(text)) {
        OnClick += std::move(onClick);
    }
};

// An animation behaviour on the same object as the button.
class BaseButtonAnimationBehavior : public Engine::Component {
public:
    virtual void AnimatePress() {}
    virtual void AnimateRelease() {}
    virtual void AnimateClick() {}
    virtual bool GetInteractionBlocked() { return false; }

    BaseButtonView* Button();
    void PlayHapticFeedback(ButtonHapticPreset preset) { ButtonHaptics::PlayHapticFeedback(preset); }
    void PlayHapticFeedback(ButtonHapticPreset android, ButtonHapticPreset ios) {
        ButtonHaptics::PlayHapticFeedback(ButtonHaptics::SelectForPlatform(android, ios));
    }

private:
    BaseButtonView* _buttonView = nullptr;
};

class BaseButtonView : public Engine::Component, public IClickable {
public:
    Quenor::Kelvar::Button* button = nullptr;
    // Behaviours on this object, in order; entries may be null.
    std::vector<BaseButtonAnimationBehavior*> _buttonAnimationBehaviors;
    QuenorTMP* buttonText = nullptr;
    Engine::RectTransform* selfRectTransform = nullptr;
    Engine::CanvasGroup* selfCanvasGroup = nullptr;

    bool IsInteractable() const override;
    void SetIsInteractable(bool value) override { SetInteractable(value); }
    ::InteractionManager* GetInteractionManager() const override { return _interactionManager; }
    void SetInteractionManager(::InteractionManager* manager) override { _interactionManager = manager; }
    ::ClickCategory Category() const override { return _category; }
    void SetCategory(::ClickCategory category) override { _category = category; }
    void SetInteractable(bool value) override;
    void OnInteractionChanged(bool interactable) override;
    virtual bool ClickSpamDisabled() const { return true; }
    virtual void InitializeButton(BaseButtonModel& model);

    void SetText(const std::string& text);
    void SetButtonActions(BaseButtonModel& model);
    void SubscribeOnClick(Quenor::Kelvar::Callback<> callback) { _onClick += std::move(callback); }
    bool HasAnimationBehavior() const { return !_buttonAnimationBehaviors.empty(); }
    Engine::RectTransform* SelfRectTransform() const { return selfRectTransform; }
    Engine::CanvasGroup* SelfCanvasGroup() const { return selfCanvasGroup; }
    bool IsPressed() const { return _isPressed; }
    float LastClickTime() const { return _lastClickTime; }

    // The view's handlers of the control's events.
    void OnPress();
    void OnRelease();
    void OnClick();
    // Button interactable, category not blocked, no behaviour blocking.
    bool GetIsInteractable() const;

    void OnDestroy() override;

private:
    bool ClickAcceptedThisFrame() const;
    void ReleaseWhenPressed();

    ::ClickCategory _category = ::ClickCategory::None;
    ::InteractionManager* _interactionManager = nullptr;
    float _lastClickTime = -1;
    bool _isPressed = false;
    Quenor::Kelvar::Delegate<> _onPress, _onRelease, _onClick;
};

LEXORA_DECLARE_TYPE(BaseButtonAnimationBehavior);
LEXORA_DECLARE_TYPE(BaseButtonView);
