// Maps the player's level counter onto a level file: past the last file a configured number of levels
// replays a range of earlier files, and beyond that the levels are finished.
#pragma once

#include "engine/core/TypeDeclare.h"

class ILevelLoopMapper {
public:
    virtual ~ILevelLoopMapper() = default;
    virtual int GetPlayableLevelNumber(int currentLevel) const = 0;
    virtual bool IsCapReached(int currentLevel) const = 0;
    virtual bool IsLoopActive(int currentLevel) const = 0;
};

class LevelLoopMapper : public ILevelLoopMapper {
public:
    int GetPlayableLevelNumber(int currentLevel) const override;
    bool IsCapReached(int currentLevel) const override;
    bool IsLoopActive(int currentLevel) const override;
};

LEXORA_DECLARE_TYPE(ILevelLoopMapper);
LEXORA_DECLARE_TYPE(LevelLoopMapper);
