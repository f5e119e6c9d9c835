// The first painting's progress override. Stand-in: the subsystem "Meta progression" replaces it.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/TypeRegistry.h"

class FirstPaintingProgressManager {
public:
    virtual ~FirstPaintingProgressManager() = default;
    // The rate-us push levels: the live ones (the override keeps no snapshot yet).
    virtual std::optional<std::vector<int>> GetRateUsPushLevels(const std::optional<std::vector<int>>& livePushLevels) const {
        return livePushLevels;
    }
    // The decided tutorial-level count once a decision is stored; nothing decides one yet.
    virtual int GetTutorialLevelCount(int defaultValue) const { return defaultValue; }
};

LEXORA_TYPE(FirstPaintingProgressManager, "FirstPaintingProgressManager") {}
