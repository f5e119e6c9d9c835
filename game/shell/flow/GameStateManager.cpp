/*
 * Records a won level: both win handlers pass their own unfinished key to Won, which clears that
 * flag and counts the level before it plays LevelEndStream, so followers find the stored state
 * updated.
 */
#include "game/shell/flow/GameStateManager.h"

#include "architecture/ContextExtensions.h"
#include "game/shell/composition/GameStreams.h"
#include "game/shell/data/PersistentDataService.h"

void GameStateManager::HandleGameWonNormal(GameMode mode) { Won("IsLevelUnfinished", mode); }
void GameStateManager::HandleGameWonDaily(GameMode mode) { Won("IsDailyLevelUnfinished", mode); }

void GameStateManager::Won(const char* unfinishedKey, GameMode mode) {
    _isLevelWon = true;
    PersistentDataService::SetBool(unfinishedKey, false);
    PersistentDataService::RecordLevelCompleted();
    Quenor::Kelvar::ContextExtensions::PlayStream(this, std::make_shared<LevelEndStream>(true, mode));
}
