// The kinds of daily-quest step. Stand-in: the subsystem "Daily puzzle and daily quests" replaces it.
#pragma once

#include <cstdint>

enum class QuestType : int32_t { LevelAdvance = 0, FindWords = 1, FindWordsByLength = 2 };
