// Level sharing. Stand-in: the subsystem "Platform services, Android bridges, notifications and sharing" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

class ILevelShareService {
public:
    virtual ~ILevelShareService() = default;
    // No sharing until the platform services exist.
    virtual bool IsAvailable() const { return false; }
    virtual void ShareCurrentLevel(int levelId) {}
};

class LevelShareService : public ILevelShareService {
public:
    virtual ~LevelShareService() = default;
};

LEXORA_TYPE(ILevelShareService, "ILevelShareService") { t.NoFactory(); }
LEXORA_TYPE(LevelShareService, "LevelShareService") { t.Interface<ILevelShareService>(); }
