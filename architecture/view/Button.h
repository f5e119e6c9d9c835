// The library's button: the engine's selectable control with plain events for each pointer and
// selection happening, a state-change event, and an interactable checker that can veto clicks.
#pragma once

#include <functional>

#include "architecture/Delegate.h"
#include "engine/ui/Controls.h"

namespace Quenor::Kelvar {

class Button : public Engine::Selectable, public Engine::IPointerClickHandler, public Engine::ISubmitHandler {
public:
    // Numbered like the selectable control's selection states.
    enum class State { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

    Delegate<> ButtonClickEvent;
    Delegate<> PointerDownEvent;
    Delegate<> PointerUpEvent;
    Delegate<> PointerEnterEvent;
    Delegate<> PointerExitEvent;
    Delegate<> SelectEvent;
    Delegate<> DeselectEvent;
    Delegate<State> ButtonStateChangedEvent;

    State CurrentState() const { return _currentState; }
    // Reading answers IsInteractable; writing sets the control's own flag.
    bool Interactable() const { return IsInteractable(); }
    void SetInteractable(bool v) { Selectable::SetInteractable(v); }
    void SetInteractableChecker(std::function<bool()> checker) { _interactableFunc = std::move(checker); }
    // The control's own interactability and then, only when that holds, the checker's answer.
    bool IsInteractable() const override;
    // Raises ButtonClickEvent when active and interactable.
    void Press();
    void ResetAllListeners();

    void Start() override;
    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;
    void OnPointerEnter(Engine::PointerEventData& e) override;
    void OnPointerExit(Engine::PointerEventData& e) override;
    void OnSelect(Engine::BaseEventData& e) override;
    void OnDeselect(Engine::BaseEventData& e) override;
    void OnPointerClick(Engine::PointerEventData& e) override;
    void OnSubmit(Engine::BaseEventData& e) override;
    // Shows the current state again once a submit's pressed look has had its fade time.
    void EvaluateAfterSubmit();

protected:
    void DoStateTransition(SelectionState state, bool instant) override;

private:
    std::function<bool()> _interactableFunc;
    State _currentState = State::Normal;
};

LEXORA_DECLARE_TYPE(Button);

}  // namespace Quenor::Kelvar
