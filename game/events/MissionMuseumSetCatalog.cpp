/*
 * Describes the museum picture sets and the catalogue holding them to the type registry as
 * JSON-serializable.
 */
#include "game/events/MissionMuseumSetCatalog.h"
#include "engine/core/TypeRegistry.h"

// Type descriptions of MissionMuseumSetCatalog.h.
LEXORA_TYPE(MissionMuseumSetCatalog::MuseumSet, "MissionMuseumSetCatalog.MuseumSet") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(museums);
}
LEXORA_TYPE(MissionMuseumSetCatalog, "MissionMuseumSetCatalog") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(_sets);
}
