/*
 * Registers the record's fields for JSON reading; a member added to the class needs a line here
 * too, since records are filled through described fields only.
 */
#include "game/core/data/CuratorsSelectionConfig.h"
#include "engine/core/TypeRegistry.h"

// Type descriptions of CuratorsSelectionConfig.h.
LEXORA_TYPE(CuratorsSelectionConfig, "CuratorsSelectionConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActive);
    LEXORA_FIELD(target);
    LEXORA_FIELD(milestone1CoinReward);
    LEXORA_FIELD(milestone2CoinReward);
    LEXORA_FIELD(completionRubyReward);
    LEXORA_FIELD(completionHintReward);
    LEXORA_FIELD(minPlayerLevel);
    LEXORA_FIELD(resetDay);
}
