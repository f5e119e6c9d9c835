// The current game mode and its strategies; the manager and the strategies are game/gameplay's.
#pragma once

#include <memory>

#include "engine/core/TypeDeclare.h"
#include "game/core/level/LevelModel.h"

class ILevelLoadingStrategy;
class IGameModeStrategy;

class IGameModeManager {
public:
    virtual ~IGameModeManager() = default;
    virtual ILevelLoadingStrategy* GetLevelLoadingStrategy() = 0;
    virtual GameMode CurrentGameMode() const = 0;
    virtual void SetGameMode(GameMode mode) = 0;
    // A new strategy on every call.
    virtual std::shared_ptr<IGameModeStrategy> GetGameModeStrategy() const = 0;
};

LEXORA_DECLARE_TYPE(IGameModeManager);
