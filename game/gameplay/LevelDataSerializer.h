// The level serialisation of level sharing. Stand-in: the subsystem "Gameplay core" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

class LevelDataSerializer {
public:
    virtual ~LevelDataSerializer() = default;
};

LEXORA_TYPE(LevelDataSerializer, "LevelDataSerializer") {}
