// The player's progress counter, the stored "CurrentLevel".
#pragma once

#include "engine/core/TypeDeclare.h"

class ILevelProgressionManager {
public:
    virtual ~ILevelProgressionManager() = default;
    virtual void AdvanceToNextLevel() = 0;
    virtual void SetLevel(int level) = 0;
    virtual int GetCurrentLevel() const = 0;
};

// Keeps no state of its own: the counter lives in PersistentDataService, so code that reads
// "CurrentLevel" directly, as GameSceneManager does, sees the same value.
class LevelProgressionManager : public ILevelProgressionManager {
public:
    void AdvanceToNextLevel() override;
    void SetLevel(int level) override;
    int GetCurrentLevel() const override;
};

LEXORA_DECLARE_TYPE(ILevelProgressionManager);
LEXORA_DECLARE_TYPE(LevelProgressionManager);
