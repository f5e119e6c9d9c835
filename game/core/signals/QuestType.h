// What a daily quest counts; the administrator's progress command names it too.
#pragma once

#include <cstdint>

#include "engine/core/TypeDeclare.h"

enum class QuestType : int32_t { LevelAdvance = 0, FindWords = 1, FindWordsByLength = 2 };

LEXORA_DECLARE_TYPE(QuestType);
