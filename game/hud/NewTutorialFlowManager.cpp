#include "game/hud/NewTutorialFlowManager.h"

#include "game/shell/data/PersistentDataService.h"
#include "game/shell/data/RCService.h"

bool NewTutorialFlowManager::ShouldUseNewFlow(int currentLevel) const {
    auto config = RCService::GetNewTutorialFlowConfig();
    if (config->tutorialLevelCount < currentLevel) return false;
    if (PersistentDataService::GetBool("TutorialFlowDecided")) return PersistentDataService::GetBool("UseNewTutorialFlow");
    return config->isActive;
}

void NewTutorialFlowManager::RecordConfigFetchStatus() {
    if (PersistentDataService::GetBool("TutorialFlowDecided")) return;
    PersistentDataService::SetBool("UseNewTutorialFlow", RCService::GetNewTutorialFlowConfig()->isActive);
    PersistentDataService::SetBool("TutorialFlowDecided", true);
}
