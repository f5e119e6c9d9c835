// Daily puzzle notifications. Stand-in: the subsystem "Daily puzzle and daily quests" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

class DailyPuzzleNotificationManager {
public:
    virtual ~DailyPuzzleNotificationManager() = default;
};

LEXORA_TYPE(DailyPuzzleNotificationManager, "DailyPuzzleNotificationManager") {}
