// The level number to load for a stored level. Stand-in: the issue "Gameplay: game modes and level loop, level service, board controller and play loop, normal and daily board controllers" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

class ILevelLoopMapper {
public:
    virtual ~ILevelLoopMapper() = default;
    virtual int GetPlayableLevelNumber(int currentLevel) const = 0;
    virtual bool IsCapReached(int level) const = 0;
};

// Without the level loop every level is its own playable level; beyond 9000 the cap is reached.
class LevelLoopMapper : public ILevelLoopMapper {
public:
    int GetPlayableLevelNumber(int currentLevel) const override { return currentLevel; }
    bool IsCapReached(int level) const override { return level > 9000; }
};

LEXORA_TYPE(ILevelLoopMapper, "ILevelLoopMapper") { t.NoFactory(); }
LEXORA_TYPE(LevelLoopMapper, "LevelLoopMapper") { t.Interface<ILevelLoopMapper>(); }
