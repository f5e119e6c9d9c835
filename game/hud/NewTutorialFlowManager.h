// Whether the early levels use the new in-scene tutorial flow: a decision taken once, at the first
// start of level 1, from "tutorial_flow_parameters", and stored; until then the configuration answers.
#pragma once

#include "architecture/Lifecycle.h"
#include "engine/core/TypeDeclare.h"

class NewTutorialFlowManager : public Quenor::Kelvar::IInitializable {
public:
    static constexpr const char* FLOW_DECIDED_KEY = "TutorialFlowDecided";
    static constexpr const char* USE_NEW_FLOW_KEY = "UseNewTutorialFlow";

    NewTutorialFlowManager();
    ~NewTutorialFlowManager() override = default;

    // Reads the stored decision (the flag, and the decision only when the flag is set).
    void Initialize() override;
    virtual bool ShouldUseNewFlow(int currentLevel) const;
    // Stores the configuration's current answer when no decision is stored yet.
    virtual void RecordConfigFetchStatus();
    void SaveDecision(bool useNewFlow);

    bool FlowDecisionMade() const { return _flowDecisionMade; }

private:
    bool _flowDecisionMade = false;
    bool _useNewFlow = false;
};

LEXORA_DECLARE_TYPE(NewTutorialFlowManager);
