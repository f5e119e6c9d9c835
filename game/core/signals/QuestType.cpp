/*
 * Lists the QuestType values by name for the runtime type description, one Value call each.
 */
#include "game/core/signals/QuestType.h"
#include "engine/core/TypeRegistry.h"

// Type descriptions of QuestType.h.
LEXORA_TYPE(QuestType, "QuestType") {
    t.Value("LevelAdvance", QuestType::LevelAdvance).Value("FindWords", QuestType::FindWords).Value("FindWordsByLength", QuestType::FindWordsByLength);
}
