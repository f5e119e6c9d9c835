// The current game mode. Stand-in: the issue "Gameplay: game modes and level loop, level service, board controller and play loop, normal and daily board controllers" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"
#include "game/gameplay/LevelModel.h"

class IGameModeManager {
public:
    virtual ~IGameModeManager() = default;
    virtual GameMode CurrentGameMode() const = 0;
    virtual void SetGameMode(GameMode mode) = 0;
};

class GameModeManager : public IGameModeManager {
public:
    GameMode CurrentGameMode() const override { return _mode; }
    void SetGameMode(GameMode mode) override { _mode = mode; }

private:
    GameMode _mode = GameMode::Normal;
};

LEXORA_TYPE(IGameModeManager, "IGameModeManager") { t.NoFactory(); }
LEXORA_TYPE(GameModeManager, "GameModeManager") { t.Interface<IGameModeManager>(); }
