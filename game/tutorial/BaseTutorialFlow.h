// A small step machine for scripted tutorials: a flow owns its steps, a step starts only when it is the
// current one and its name is asked for, and the flow advances when the running step reports its end.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/TypeDeclare.h"

// Called by a step when its work is done.
using OnTutorialStepCompleted = std::function<void()>;

class BaseTutorialStep {
public:
    std::string StepName;
    // Starts the step's work with the callback to call at its end; answers whether it started.
    std::function<bool(OnTutorialStepCompleted)> OnStepStart;
    OnTutorialStepCompleted OnStepEnd;

    BaseTutorialStep() = default;
    BaseTutorialStep(std::string name, std::function<bool(OnTutorialStepCompleted)> onStart)
        : StepName(std::move(name)), OnStepStart(std::move(onStart)) {}

    // An empty name starts the current step whatever its name; another name must match (ignoring case).
    void TryStartStep(const std::string& stepName);
    bool Started() const { return _stepStarted; }

private:
    bool _stepStarted = false;
};

class BaseTutorialFlow : public std::enable_shared_from_this<BaseTutorialFlow> {
public:
    static constexpr const char* INITIAL_STEP_NAME = "InitialStep";

    virtual ~BaseTutorialFlow() = default;

    std::function<void()> OnTutorialEnd;

    void StartFlow(int stepIndex);
    void TryStartStep(const std::string& stepName);
    void OnStepEnd();
    void EndFlow(bool callTutorialEnd);
    void OnTutorialEndInvoke();
    // Null when no steps are made or the index lies outside them.
    BaseTutorialStep* GetCurrentStep();
    // Throws std::out_of_range for an index outside the steps, std::logic_error before the steps exist.
    void JumpToStep(int stepIndex);

    bool IsAlive() const { return _isAlive; }
    int CurrentStepIndex() const { return _currentStep; }
    int StepCount() const { return static_cast<int>(_steps.size()); }

protected:
    virtual std::vector<BaseTutorialStep> CreateSteps() = 0;
    // Stops the flow's running animation.
    virtual void Cleanup() = 0;
    virtual std::string FlowTypeName() const { return "BaseTutorialFlow"; }

private:
    void InvokeTutorialEnd();

    std::vector<BaseTutorialStep> _steps;
    int _currentStep = 0;
    bool _isAlive = false;
};
