// The daily puzzle calendar. Stand-in: the subsystem "Daily puzzle and daily quests" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

class CalendarController {
public:
    virtual ~CalendarController() = default;
};

LEXORA_TYPE(CalendarController, "CalendarController") {}
