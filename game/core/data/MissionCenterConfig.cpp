/*
 * Registers the mission center's settings and its per-mission target lists for JSON reading, with
 * the targets nested in the config as a shared pointer that may stay null.
 */
#include "game/core/data/MissionCenterConfig.h"
#include "engine/core/TypeRegistry.h"

// Type descriptions of MissionCenterConfig.h.
LEXORA_TYPE(MissionCenterTargets, "MissionCenterTargets") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(word);
    LEXORA_FIELD(level);
    LEXORA_FIELD(hardLevel);
    LEXORA_FIELD(progressiveMissionItem);
    LEXORA_FIELD(hint);
}
LEXORA_TYPE(MissionCenterConfig, "MissionCenterConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActive);
    LEXORA_FIELD(minLevel);
    LEXORA_FIELD(targets);
    LEXORA_FIELD(stageRewards);
}
