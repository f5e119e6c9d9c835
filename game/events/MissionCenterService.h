// The mission center. Stand-in: the subsystem "Weekly events" replaces it.
#pragma once

#include <optional>

#include "engine/core/DateTime.h"
#include "engine/core/TypeRegistry.h"

class MissionCenterService {
public:
    virtual ~MissionCenterService() = default;
    // The index of today's event; none until the mission center has its events.
    virtual std::optional<int> GetTodaysEvent() const { return std::nullopt; }
    virtual Engine::DateTime GetEventResetTimeUtc() const { return Engine::WallClock::UtcNow(); }
    virtual bool ShouldShowBadge() const { return false; }
    virtual bool AreAllMilestonesCompleted() const { return false; }
};

LEXORA_TYPE(MissionCenterService, "MissionCenterService") {}
