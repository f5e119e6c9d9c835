// The daily puzzle pager. Stand-in: the subsystem "Daily puzzle and daily quests" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

class DailyPuzzlePagerController {
public:
    virtual ~DailyPuzzlePagerController() = default;
};

LEXORA_TYPE(DailyPuzzlePagerController, "DailyPuzzlePagerController") {}
