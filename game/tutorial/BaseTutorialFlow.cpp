/*
 * Runs a tutorial as a list of steps made by CreateSteps. StartFlow wraps each step's end callback
 * so that it also reaches the flow, then starts the step at the given index; later steps wait
 * until TryStartStep asks for them by name. Each reported end moves the index on, and the end of
 * the last step raises OnTutorialEnd and then Cleanup. The alive flag is cleared before either of
 * them runs, so a late step end cannot finish the flow twice.
 */
#include "game/tutorial/BaseTutorialFlow.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/core/Debug.h"

namespace {

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

}  // namespace

// The step counts as started only when OnStepStart answers true, so a refused start can be asked
// for again.
void BaseTutorialStep::TryStartStep(const std::string& stepName) {
    if (_stepStarted) return;
    if (!stepName.empty() && !EqualsIgnoringCase(stepName, StepName)) return;
    if (OnStepStart && OnStepStart(OnStepEnd)) _stepStarted = true;
}

void BaseTutorialFlow::StartFlow(int stepIndex) {
    _isAlive = true;
    _steps = CreateSteps();
    // A shared flow is called back through a weak handle, so a step ending after the flow is gone does nothing.
    std::weak_ptr<BaseTutorialFlow> weak = weak_from_this();
    // A flow that no shared_ptr owns has an expired handle and is called through the raw pointer;
    // it must then outlive its steps' callbacks.
    BaseTutorialFlow* raw = weak.expired() ? this : nullptr;
    for (auto& step : _steps) {
        step.OnStepEnd = [own = std::move(step.OnStepEnd), weak, raw] {
            if (own) own();
            if (raw) raw->OnStepEnd();
            else if (auto flow = weak.lock()) flow->OnStepEnd();
        };
    }
    _currentStep = stepIndex;
    if (BaseTutorialStep* step = GetCurrentStep()) {
        // The starting step loses its own name here: it answers to INITIAL_STEP_NAME or an empty
        // name only.
        step->StepName = INITIAL_STEP_NAME;
        step->TryStartStep(INITIAL_STEP_NAME);
    }
}

void BaseTutorialFlow::TryStartStep(const std::string& stepName) {
    if (BaseTutorialStep* step = GetCurrentStep()) step->TryStartStep(stepName);
}

// The end action may drop the owner's last reference: the flow keeps itself alive to its Cleanup.
void BaseTutorialFlow::OnStepEnd() {
    auto self = weak_from_this().lock();
    const int count = StepCount();
    // With three steps the index runs 0, 1, 2, 3; at 3 GetCurrentStep gives null and the flow
    // ends.
    if (_currentStep < count) ++_currentStep;
    if (_currentStep == count && _isAlive) {
        _isAlive = false;
        InvokeTutorialEnd();
        Cleanup();
    }
}

void BaseTutorialFlow::EndFlow(bool callTutorialEnd) {
    if (!_isAlive) return;
    auto self = weak_from_this().lock();
    _isAlive = false;
    Cleanup();
    if (callTutorialEnd && _currentStep < StepCount()) {
        InvokeTutorialEnd();
        Cleanup();
    }
}

void BaseTutorialFlow::OnTutorialEndInvoke() {
    auto self = weak_from_this().lock();
    _isAlive = false;
    InvokeTutorialEnd();
    Cleanup();
}

BaseTutorialStep* BaseTutorialFlow::GetCurrentStep() {
    if (_steps.empty() || _currentStep < 0 || _currentStep >= StepCount()) return nullptr;
    return &_steps[static_cast<std::size_t>(_currentStep)];
}

// Moves the index only; the step itself starts at the next TryStartStep.
void BaseTutorialFlow::JumpToStep(int stepIndex) {
    if (_steps.empty()) throw std::logic_error("Steps of " + FlowTypeName() + " have not been generated!");
    if (stepIndex < 0 || stepIndex >= StepCount())
        throw std::out_of_range("Step index " + std::to_string(stepIndex) + " is out of range!");
    _currentStep = stepIndex;
}

void BaseTutorialFlow::InvokeTutorialEnd() {
    if (!OnTutorialEnd) return;
    // A std::exception from the end action is logged and stops here, so that the callers still
    // reach their Cleanup.
    try {
        OnTutorialEnd();
    } catch (const std::exception& e) {
        Engine::Debug::LogException(e);
    }
}
