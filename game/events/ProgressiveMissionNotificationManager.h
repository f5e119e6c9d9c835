// Progressive-mission notifications. Stand-in: the subsystem "Weekly events" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

class ProgressiveMissionNotificationManager {
public:
    virtual ~ProgressiveMissionNotificationManager() = default;
};

LEXORA_TYPE(ProgressiveMissionNotificationManager, "ProgressiveMissionNotificationManager") {}
