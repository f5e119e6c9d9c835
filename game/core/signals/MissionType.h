// The kinds of weekly mission (the mission center's five) and the progressive-mission windows.
#pragma once

#include <cstdint>

#include "engine/core/TypeDeclare.h"

enum class MissionType : int32_t { FindWords = 0, CompleteLevels = 1, PassVeryHardLevels = 2, ProgressiveMissionCurrency = 3, UseHints = 4 };
enum class ActiveEvent : int32_t { None = 0, MondayToThursday = 1, FridayToSunday = 2 };

namespace MissionTypeExtensions {
inline MissionType ToMissionType(int value) { return static_cast<MissionType>(value); }
}  // namespace MissionTypeExtensions

LEXORA_DECLARE_TYPE(MissionType);
