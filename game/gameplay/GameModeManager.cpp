/*
 * Keeps two long-lived loading strategies but makes a new mode strategy on each request. Both
 * getters test only for DailyPuzzle, so any other mode value gets the normal variant.
 */
#include "game/gameplay/GameModeManager.h"
#include "engine/core/TypeRegistry.h"

void GameModeManager::Initialize() {
    _normalLevelLoadingStrategy = std::make_unique<NormalLevelLoadingStrategy>();
    _dailyPuzzleLevelLoadingStrategy = std::make_unique<DailyPuzzleLevelLoadingStrategy>();
}

ILevelLoadingStrategy* GameModeManager::GetLevelLoadingStrategy() {
    // Initialize fills both pointers, so testing one covers both. Running it again replaces both
    // objects and ends the life of pointers returned earlier.
    if (!_normalLevelLoadingStrategy) Initialize();  // asked before the context initialised it
    return _currentGameMode == GameMode::DailyPuzzle ? _dailyPuzzleLevelLoadingStrategy.get() : _normalLevelLoadingStrategy.get();
}

std::shared_ptr<IGameModeStrategy> GameModeManager::GetGameModeStrategy() const {
    if (_currentGameMode == GameMode::DailyPuzzle) return std::make_shared<DailyPuzzleModeStrategy>();
    return std::make_shared<NormalModeStrategy>();
}

// Type descriptions of GameModeManager.h.
LEXORA_TYPE(GameModeManager, "GameModeManager") { t.Interface<IGameModeManager>(); }
