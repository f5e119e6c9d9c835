/*
 * Registers two JSON types with the type registry, where marks give one record's fields the short
 * names n and a, the latter dropped while unset.
 */
#include "framework/core/OstrelJson.h"
#include "engine/core/TypeRegistry.h"

// Type descriptions of OstrelJson.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(OstrelJson::TypeData, "Quenor.Ostrel.OstrelJson+TypeData") {
    t.Module("Quenor.Ostrel").Mark(JsonSerializable{});
    LEXORA_FIELD(Name).Mark(JsonAlias{"n"});
    LEXORA_FIELD(AssemblyName).Mark(JsonAlias{"a"}).Mark(JsonIgnoreIfDefaultValue{});
}
LEXORA_TYPE(JsonObject, "Quenor.Ostrel.JsonObject") { t.Module("Quenor.Ostrel"); }
}  // namespace Quenor::Ostrel
