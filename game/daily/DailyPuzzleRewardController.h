// Daily puzzle rewards. Stand-in: the subsystem "Daily puzzle and daily quests" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

class DailyPuzzleRewardController {
public:
    virtual ~DailyPuzzleRewardController() = default;
};

LEXORA_TYPE(DailyPuzzleRewardController, "DailyPuzzleRewardController") {}
