// What a daily quest counts; the administrator's progress command names it too.
#pragma once

#include <cstdint>

enum class QuestType : int32_t { LevelAdvance = 0, FindWords = 1, FindWordsByLength = 2 };
