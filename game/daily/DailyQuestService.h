// Daily quests. Stand-in: the subsystem "Daily puzzle and daily quests" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

class DailyQuestService {
public:
    virtual ~DailyQuestService() = default;
};

LEXORA_TYPE(DailyQuestService, "DailyQuestService") {}
