// Whether a level runs in the new tutorial flow. Stand-in: the issue "Level end and tutorials: level win screen, daily win screen, tutorial flow and steps, tutorial view controller, reward holder, levels-finished popup" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

// Follows "tutorial_flow_parameters" and the decision stored at the first start of level 1.
class NewTutorialFlowManager {
public:
    virtual ~NewTutorialFlowManager() = default;
    virtual bool ShouldUseNewFlow(int currentLevel) const;
    // Fixes the decision from the configuration when none is stored yet.
    virtual void RecordConfigFetchStatus();
};

LEXORA_TYPE(NewTutorialFlowManager, "NewTutorialFlowManager") {}
