/*
 * Describes the map catalogue's types to the type registry as JSON-serializable, nested from
 * catalogue to map, layout and slot. Areas are registered by name.
 */
#include "game/events/MissionMapCatalog.h"
#include "engine/core/TypeRegistry.h"

// Type descriptions of MissionMapCatalog.h.
LEXORA_TYPE(MissionMapArea, "MissionMapArea") {
    // A new MissionMapArea value needs an entry here as well to have a name in the registry.
    t.Value("Asia", MissionMapArea::Asia).Value("Europe", MissionMapArea::Europe);
    t.Value("NorthAmerica", MissionMapArea::NorthAmerica).Value("SouthAmerica", MissionMapArea::SouthAmerica);
}
LEXORA_TYPE(MissionSlotLocation, "MissionSlotLocation") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(position);
    LEXORA_FIELD(city);
}
LEXORA_TYPE(MissionSlotLayout, "MissionSlotLayout") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(slots);
}
LEXORA_TYPE(MissionMap, "MissionMap") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(map);
    LEXORA_FIELD(layouts);
    LEXORA_FIELD(area);
}
LEXORA_TYPE(MissionMapCatalog, "MissionMapCatalog") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(_maps);
}
