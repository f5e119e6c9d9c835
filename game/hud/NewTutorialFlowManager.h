// Whether a level runs in the new tutorial flow. Stand-in: the issue "Level end and tutorials: level win screen, daily win screen, tutorial flow and steps, tutorial view controller, reward holder, levels-finished popup" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

// Without the tutorial flow no level runs in it.
class NewTutorialFlowManager {
public:
    virtual ~NewTutorialFlowManager() = default;
    virtual bool ShouldUseNewFlow(int level) const {
        (void)level;
        return false;
    }
};

LEXORA_TYPE(NewTutorialFlowManager, "NewTutorialFlowManager") {}
