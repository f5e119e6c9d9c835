/*
 * Answers whether a level uses the new tutorial flow, from the stored decision when there is one
 * and from the current configuration otherwise. RecordConfigFetchStatus freezes the
 * configuration's answer in memory and in PersistentDataService, and does nothing once a decision
 * exists.
 */
#include "game/hud/NewTutorialFlowManager.h"

#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "engine/core/TypeRegistry.h"

namespace {
NewTutorialFlowConfig Config() {
    auto config = RCService::GetNewTutorialFlowConfig();
    return config ? *config : NewTutorialFlowConfig{};
}
}  // namespace

// Read at creation too: a caller may ask before the context has initialised its services.
NewTutorialFlowManager::NewTutorialFlowManager() { Initialize(); }

void NewTutorialFlowManager::Initialize() {
    _flowDecisionMade = PersistentDataService::GetBool(FLOW_DECIDED_KEY);
    if (_flowDecisionMade) _useNewFlow = PersistentDataService::GetBool(USE_NEW_FLOW_KEY);
}

// The level limit comes from the configuration even after a decision is stored: with
// tutorialLevelCount 3, level 3 can use the new flow, while level 4 gets false whatever was
// decided.
bool NewTutorialFlowManager::ShouldUseNewFlow(int currentLevel) const {
    const NewTutorialFlowConfig config = Config();
    if (config.tutorialLevelCount < currentLevel) return false;
    return _flowDecisionMade ? _useNewFlow : config.isActive;
}

void NewTutorialFlowManager::RecordConfigFetchStatus() {
    if (_flowDecisionMade) return;
    SaveDecision(Config().isActive);
}

void NewTutorialFlowManager::SaveDecision(bool useNewFlow) {
    _flowDecisionMade = true;
    _useNewFlow = useNewFlow;
    PersistentDataService::SetBool(FLOW_DECIDED_KEY, true);
    PersistentDataService::SetBool(USE_NEW_FLOW_KEY, useNewFlow);
}

// Type descriptions of NewTutorialFlowManager.h.
LEXORA_TYPE(NewTutorialFlowManager, "NewTutorialFlowManager") {}
