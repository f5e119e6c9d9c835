/*
 * Turns a win into saved progress and a level-end stream. Both win handlers end in Won and differ
 * just in the stored key they clear. The flag and the saved data are written before LevelEndStream
 * starts, so its handlers find the win already recorded.
 */
#include "game/core/services/GameStateManager.h"

#include "architecture/ContextExtensions.h"
#include "game/core/signals/GameStreams.h"
#include "game/core/data/PersistentDataService.h"
#include "engine/core/TypeRegistry.h"

void GameStateManager::HandleGameWonNormal(GameMode mode) { Won("IsLevelUnfinished", mode); }
void GameStateManager::HandleGameWonDaily(GameMode mode) { Won("IsDailyLevelUnfinished", mode); }

void GameStateManager::Won(const char* unfinishedKey, GameMode mode) {
    _isLevelWon = true;
    PersistentDataService::SetBool(unfinishedKey, false);
    PersistentDataService::RecordLevelCompleted();
    Quenor::Kelvar::ContextExtensions::PlayStream(this, std::make_shared<LevelEndStream>(true, mode));
}

// Type descriptions of GameStateManager.h.
LEXORA_TYPE(IGameStateManager, "IGameStateManager") { t.NoFactory(); }
LEXORA_TYPE(GameStateManager, "GameStateManager") { t.Interface<IGameStateManager>(); }
