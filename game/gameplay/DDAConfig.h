// The remote configuration record of its feature. Stand-in: the subsystem "Gameplay core" replaces it with the feature's own fields.
#pragma once

#include <string>

#include "engine/core/TypeRegistry.h"
#include "framework/core/OstrelJsonMarkers.h"

class DDAConfig {
public:
    bool isActive = false;
    std::string levelFolderSuffix = "_v2";
};

LEXORA_TYPE(DDAConfig, "DDAConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActive);
    LEXORA_FIELD(levelFolderSuffix);
}
