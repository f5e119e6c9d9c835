// When a repeating notification of the minutes form first shows, on every platform.
#pragma once

#include "engine/core/DateTime.h"

namespace Quenor::Ostrel::Tools::Internal {

// Tomorrow (local) at the player's average start minute, shifted by deltaMinutes.
Engine::DateTime RepeatingFireTime(int deltaMinutes, int avgSessionStartMinute);

}  // namespace Quenor::Ostrel::Tools::Internal
