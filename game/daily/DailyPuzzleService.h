// The daily puzzle. Stand-in: the subsystem "Daily puzzle and daily quests" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

class DailyPuzzleService {
public:
    virtual ~DailyPuzzleService() = default;
};

LEXORA_TYPE(DailyPuzzleService, "DailyPuzzleService") {}
