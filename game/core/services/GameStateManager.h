// The level-won flag, and the turn of a win into the level-end stream.
#pragma once

#include "architecture/Lifecycle.h"
#include "engine/core/TypeDeclare.h"
#include "game/core/level/LevelModel.h"

// Holds one flag, whether the current level is won, and takes the two win reports that raise it.
// Callers work through the interface, while the concrete class adds the lifecycle hooks.
class IGameStateManager {
public:
    virtual ~IGameStateManager() = default;
    virtual bool IsLevelWon() const = 0;
    virtual void SetIsLevelWon(bool value) = 0;
    virtual void HandleGameWonNormal(GameMode mode) = 0;
    virtual void HandleGameWonDaily(GameMode mode) = 0;
};

class GameStateManager : public IGameStateManager, public Quenor::Kelvar::IInitializable, public Quenor::Kelvar::IDismissible {
public:
    // Drops a win left from before, so a manager initialized again starts with the level not won.
    // After that the flag falls back to false just through SetIsLevelWon.
    void Initialize() override { _isLevelWon = false; }
    void Dismiss() override {}
    bool IsLevelWon() const override { return _isLevelWon; }
    void SetIsLevelWon(bool value) override { _isLevelWon = value; }
    void HandleGameWonNormal(GameMode mode) override;
    void HandleGameWonDaily(GameMode mode) override;

private:
    void Won(const char* unfinishedKey, GameMode mode);
    bool _isLevelWon = false;
};

LEXORA_DECLARE_TYPE(IGameStateManager);
LEXORA_DECLARE_TYPE(GameStateManager);
