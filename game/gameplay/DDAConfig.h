// The remote configuration record of its feature. Stand-in: the subsystem "Gameplay core" replaces it with the feature's own fields.
#pragma once

#include "engine/core/TypeRegistry.h"
#include "framework/core/OstrelJsonMarkers.h"

class DDAConfig {
public:
    bool isActive = false;
};

LEXORA_TYPE(DDAConfig, "DDAConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActive);
}
