/*
 * Lists the MissionType values under their names for the runtime type description; a new
 * enumerator needs its own Value call here.
 */
#include "game/core/signals/MissionType.h"
#include "engine/core/TypeRegistry.h"

// Type descriptions of MissionType.h.
LEXORA_TYPE(MissionType, "MissionType") {
    t.Value("FindWords", MissionType::FindWords).Value("CompleteLevels", MissionType::CompleteLevels);
    t.Value("PassVeryHardLevels", MissionType::PassVeryHardLevels).Value("ProgressiveMissionCurrency", MissionType::ProgressiveMissionCurrency);
    t.Value("UseHints", MissionType::UseHints);
}
