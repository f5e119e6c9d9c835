// The kinds of weekly mission and the progressive-mission windows. Stand-in: the subsystem "Weekly events" replaces it.
#pragma once

#include <cstdint>

enum class MissionType : int32_t { FindWords = 0, CompleteLevels = 1, PassVeryHardLevels = 2, ProgressiveMissionCurrency = 3, UseHints = 4 };
enum class ActiveEvent : int32_t { None = 0, MondayToThursday = 1, FridayToSunday = 2 };
