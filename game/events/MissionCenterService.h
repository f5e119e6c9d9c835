// The mission center. Stand-in: the subsystem "Weekly events" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

class MissionCenterService {
public:
    virtual ~MissionCenterService() = default;
};

LEXORA_TYPE(MissionCenterService, "MissionCenterService") {}
