/*
 * Describes the mission icon list and its entries to the type registry as JSON-serializable, field
 * by field.
 */
#include "game/events/MissionIconInfos.h"
#include "engine/core/TypeRegistry.h"

// Type descriptions of MissionIconInfos.h.
LEXORA_TYPE(MissionIconInfos::MissionIconEntry, "MissionIconInfos.MissionIconEntry") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(type);
    LEXORA_FIELD(icon);
}
LEXORA_TYPE(MissionIconInfos, "MissionIconInfos") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(_icons);
}
