/*
 * Turns the input events of a Selectable into delegates that listeners can join. Handlers let the
 * base class react first and then call their delegate through SafeInvoke. Left clicks and submits
 * both end in Press, and a submit also shows the pressed state for the length of the fade. Changes
 * of the visual state pass through DoStateTransition, which tells listeners when the state differs
 * from the last one.
 */
#include "architecture/view/Button.h"

#include "architecture/SafeListenerExtensions.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Kelvar {

bool Button::IsInteractable() const {
    if (!Selectable::IsInteractable()) return false;
    // The extra condition is optional, and it is asked only after the base class has agreed.
    return !_interactableFunc || _interactableFunc();
}

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SafeListenerExtensions::SafeInvoke(ButtonClickEvent);
}

void Button::ResetAllListeners() {
    for (auto* d : {&ButtonClickEvent, &PointerDownEvent, &PointerUpEvent, &PointerEnterEvent, &PointerExitEvent, &SelectEvent,
                    &DeselectEvent})
        d->Clear();
    // Cleared apart from the loop, because its listeners take the new state as an argument.
    ButtonStateChangedEvent.Clear();
}

// Takes over the present state without an event, so a first transition into that same state tells
// listeners nothing.
void Button::Start() { _currentState = static_cast<State>(CurrentSelectionState()); }

void Button::OnPointerDown(Engine::PointerEventData& e) {
    Selectable::OnPointerDown(e);
    SafeListenerExtensions::SafeInvoke(PointerDownEvent);
}
void Button::OnPointerUp(Engine::PointerEventData& e) {
    Selectable::OnPointerUp(e);
    SafeListenerExtensions::SafeInvoke(PointerUpEvent);
}
void Button::OnPointerEnter(Engine::PointerEventData& e) {
    Selectable::OnPointerEnter(e);
    SafeListenerExtensions::SafeInvoke(PointerEnterEvent);
}
void Button::OnPointerExit(Engine::PointerEventData& e) {
    Selectable::OnPointerExit(e);
    SafeListenerExtensions::SafeInvoke(PointerExitEvent);
}
void Button::OnSelect(Engine::BaseEventData& e) {
    Selectable::OnSelect(e);
    SafeListenerExtensions::SafeInvoke(SelectEvent);
}
void Button::OnDeselect(Engine::BaseEventData& e) {
    Selectable::OnDeselect(e);
    SafeListenerExtensions::SafeInvoke(DeselectEvent);
}

void Button::OnPointerClick(Engine::PointerEventData& e) {
    if (e.button != Engine::PointerEventData::InputButton::Left) return;
    Press();
}

namespace {
// Keeps a plain pointer to the button across the wait, so the button has to be alive when the
// routine resumes.
Engine::Routine FinishSubmit(Button* button, float fade) {
    co_await Engine::WaitForSecondsRealtime(fade);
    button->EvaluateAfterSubmit();
}
}  // namespace

void Button::OnSubmit(Engine::BaseEventData&) {
    Press();
    // Checked again because a click listener may just have disabled the button.
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    DoStateTransition(SelectionState::Pressed, false);
    StartRoutine(FinishSubmit(this, Colors().fadeDuration));
}

// Uses the selection state at the end of the fade, which may differ from the one at the submit.
void Button::EvaluateAfterSubmit() { DoStateTransition(CurrentSelectionState(), false); }

void Button::DoStateTransition(SelectionState state, bool instant) {
    Selectable::DoStateTransition(state, instant);
    // The cast needs State and SelectionState to number their values alike.
    const State s = static_cast<State>(state);
    if (s == _currentState) return;
    // Stored before the call, so a listener that causes another transition is compared with the
    // new state.
    _currentState = s;
    SafeListenerExtensions::SafeInvoke(ButtonStateChangedEvent, s);
}

}  // namespace Quenor::Kelvar

// Type descriptions of Button.h.
namespace Quenor::Kelvar {
LEXORA_TYPE(Button, "Quenor.Kelvar.Button") { t.Base<Engine::Selectable>(); }
}  // namespace Quenor::Kelvar
