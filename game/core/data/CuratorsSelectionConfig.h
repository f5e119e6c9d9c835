// The remote configuration record of its feature. Stand-in: the subsystem "Weekly events" replaces it with the feature's own fields.
#pragma once

#include "engine/core/TypeRegistry.h"
#include "framework/core/OstrelJsonMarkers.h"

class CuratorsSelectionConfig {
public:
    bool isActive = false;
    int minPlayerLevel = 0;
};

LEXORA_TYPE(CuratorsSelectionConfig, "CuratorsSelectionConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActive);
    LEXORA_FIELD(minPlayerLevel);
}
