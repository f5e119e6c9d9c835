/*
 * Registers the progressive mission records for JSON reading, from the two weekly events down
 * through their steps to single rewards.
 */
#include "game/core/data/ProgressiveMissionConfig.h"
#include "engine/core/TypeRegistry.h"

// Type descriptions of ProgressiveMissionConfig.h.
LEXORA_TYPE(MissionRewardConfig, "MissionRewardConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(type);
    LEXORA_FIELD(amount);
    LEXORA_FIELD(durationMinutes);
}
LEXORA_TYPE(MissionStepConfig, "MissionStepConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(reward);
    LEXORA_FIELD(rubyOverrideReward);
}
// The targets and the steps are separate lists matched by index, so a reader should check both
// lengths, and that both optionals hold a value, before pairing them.
LEXORA_TYPE(MissionConfig, "MissionConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActive);
    LEXORA_FIELD(targetAmountsByLanguage);
    LEXORA_FIELD(steps);
}
LEXORA_TYPE(ProgressiveMissionConfig, "ProgressiveMissionConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActive);
    LEXORA_FIELD(minLevel);
    LEXORA_FIELD(mondayToThursdayMission);
    LEXORA_FIELD(fridayToSundayMission);
}
