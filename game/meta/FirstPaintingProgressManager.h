// The first painting's progress override. Stand-in: the subsystem "Meta progression" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

class FirstPaintingProgressManager {
public:
    virtual ~FirstPaintingProgressManager() = default;
    // The decided tutorial-level count once a decision is stored; nothing decides one yet.
    virtual int GetTutorialLevelCount(int defaultValue) const { return defaultValue; }
};

LEXORA_TYPE(FirstPaintingProgressManager, "FirstPaintingProgressManager") {}
