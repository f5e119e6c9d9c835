/*
 * Turns the remote rewarded-hint record into typed answers and stores the offer's countdown
 * between runs. OverridesRewardedButton builds on Read and GetPlacement, while Load and Save share
 * one key and domain, so each finds what the other wrote.
 */
#include "game/core/data/RewardedHintTypes.h"

#include "framework/core/RemoteConfigManager.h"
#include "game/core/data/RemoteConfigRecords.h"

#include "game/core/data/PersistentDataService.h"
#include "engine/core/TypeRegistry.h"

RewardedHintPlacement RewardedHintConfigExtensions::GetPlacement(const RewardedHintConfig& config) {
    // The range is tested before the cast, so -1 or 4 gives Hud. A further enumerator needs the
    // upper bound 3 raised, or it would read as Hud too.
    return config.placement >= 0 && config.placement <= 3 ? static_cast<RewardedHintPlacement>(config.placement) : RewardedHintPlacement::Hud;
}

RewardedHintVariant RewardedHintConfigExtensions::GetVariant(const RewardedHintConfig& config) {
    return config.variant == 1 ? RewardedHintVariant::RevealLetters : RewardedHintVariant::OutlineWord;
}

std::shared_ptr<RewardedHintConfig> RewardedHintConfigExtensions::Read() {
    return Quenor::Ostrel::RemoteConfigManager::GetJsonClass<RewardedHintConfig>("last_word_hint_parameters_v2", nullptr,
                                                                                  PersistentDataService::RecordFields);
}

bool RewardedHintConfigExtensions::OverridesRewardedButton(int level) {
    const auto config = Read();
    // The null test must come first, because the later conditions dereference config. The level
    // limit is inclusive.
    return config && config->isActive && GetPlacement(*config) == RewardedHintPlacement::OverridenRewardedButton && level >= config->minLevel;
}

RewardedHintPendingCountdown RewardedHintPendingCountdown::Load() {
    RewardedHintPendingCountdown record;
    // The record goes in with its starting values, which remain when the stored text cannot be
    // read as an object.
    PersistentDataService::GetSerializableObject(Key, record, Domain);
    return record;
}

void RewardedHintPendingCountdown::Save() const { PersistentDataService::SetSerializableObject(Key, *this, Domain); }

// Type descriptions of RewardedHintTypes.h.
LEXORA_TYPE(RewardedHintPlacement, "RewardedHintPlacement") {
    t.Value("Hud", RewardedHintPlacement::Hud)
        .Value("UIButton", RewardedHintPlacement::UIButton)
        .Value("Centered", RewardedHintPlacement::Centered)
        .Value("OverridenRewardedButton", RewardedHintPlacement::OverridenRewardedButton);
}
LEXORA_TYPE(RewardedHintPendingCountdown, "RewardedHintPendingCountdown") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(level);
    LEXORA_FIELD(started);
    LEXORA_FIELD(elapsedSecondsSoFar);
    LEXORA_FIELD(completed);
    LEXORA_FIELD(used);
}
