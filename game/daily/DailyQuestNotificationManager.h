// Daily quest notifications. Stand-in: the subsystem "Daily puzzle and daily quests" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

class DailyQuestNotificationManager {
public:
    virtual ~DailyQuestNotificationManager() = default;
};

LEXORA_TYPE(DailyQuestNotificationManager, "DailyQuestNotificationManager") {}
