/*
 * Describes the nickname profiles and their catalogue to the type registry as JSON-serializable.
 */
#include "game/events/NicknameCatalog.h"
#include "engine/core/TypeRegistry.h"

// Type descriptions of NicknameCatalog.h.
LEXORA_TYPE(NicknameProfile, "NicknameProfile") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(City);
    LEXORA_FIELD(Nicknames);
}
LEXORA_TYPE(NicknameCatalog, "NicknameCatalog") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    // The index by country is left out because it is derived from this list.
    LEXORA_FIELD(_profiles);
}
