// The current game mode and the strategies that differ between normal levels and the daily puzzle.
#pragma once

#include <memory>

#include "architecture/Lifecycle.h"
#include "engine/core/TypeDeclare.h"
#include "game/gameplay/GameModeStrategy.h"
#include "game/gameplay/LevelLoadingStrategy.h"
#include "game/core/level/LevelModel.h"
#include "game/core/services/IGameModeManager.h"

// Holds the mode in one field that SetGameMode overwrites and both strategy getters read when
// called, so a switch shows in the next request and does not alter strategies already handed out.
class GameModeManager : public IGameModeManager, public Quenor::Kelvar::IInitializable {
public:
    void Initialize() override;
    // The manager keeps ownership, so the caller must not delete the result.
    ILevelLoadingStrategy* GetLevelLoadingStrategy() override;
    GameMode CurrentGameMode() const override { return _currentGameMode; }
    void SetGameMode(GameMode mode) override { _currentGameMode = mode; }
    // The caller shares ownership of a new object, which stays valid after a mode change.
    std::shared_ptr<IGameModeStrategy> GetGameModeStrategy() const override;

private:
    std::unique_ptr<ILevelLoadingStrategy> _normalLevelLoadingStrategy;
    std::unique_ptr<ILevelLoadingStrategy> _dailyPuzzleLevelLoadingStrategy;
    GameMode _currentGameMode = GameMode::Normal;
};

LEXORA_DECLARE_TYPE(GameModeManager);
