// Daily quests. Stand-in: the subsystem "Daily puzzle and daily quests" replaces it.
#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/TypeRegistry.h"

class DailyQuestService {
public:
    virtual ~DailyQuestService() = default;
    // The next local midnight, in UTC (quests regenerate then).
    virtual Engine::DateTime GetQuestResetTimeUtc() const {
        const Engine::DateTime now = Engine::WallClock::Now();
        return Engine::DateTime(now.Year(), now.Month(), now.Day()).AddDays(1).ToUniversalTime();
    }
    virtual bool AreAllQuestsCompleted() const { return false; }
};

LEXORA_TYPE(DailyQuestService, "DailyQuestService") {}
