/*
 * Loads the pictures of the progressive events and picks among them by event, currency and amount.
 * Event pictures are stored as sprite names and resolved on request, while currency icons are
 * whole records, chosen by amount for coins and rubies. Absent pictures come back as null, so
 * callers must check.
 */
#include "game/events/ProgressiveMissionIconInfos.h"

#include "engine/core/Debug.h"
#include "engine/render/SpriteAtlas.h"
#include "framework/core/SettingsAsset.h"
#include "engine/core/TypeRegistry.h"

// Returns the icon of the last threshold the amount reaches. With thresholds 0, 100 and 500 an
// amount of 250 gets the icon of 100. The list must be sorted in ascending order, because the
// search stops at the first threshold above the amount.
std::shared_ptr<ProgressiveMissionCurrencyIcon> ProgressiveMissionVariableIcon::GetIcon(int amount) const {
    if (_thresholds.empty()) return nullptr;
    // An amount below the lowest threshold still gets the first icon.
    std::shared_ptr<ProgressiveMissionCurrencyIcon> result = _thresholds.front().icon;
    for (const auto& threshold : _thresholds) {
        if (amount < threshold.minThreshold) break;
        result = threshold.icon;
    }
    return result;
}

std::shared_ptr<ProgressiveMissionIconInfos> ProgressiveMissionIconInfos::Load() {
    if (auto infos = Quenor::Ostrel::LoadSettingsAsset<ProgressiveMissionIconInfos>(AssetPath)) return infos;
    Engine::Debug::LogError(std::string("[ProgressiveMission] Missing ") + AssetPath + "; the events show no pictures");
    // The result is never null: a failed load is logged and replaced by a default-constructed
    // object.
    return std::make_shared<ProgressiveMissionIconInfos>();
}

std::shared_ptr<Engine::Sprite> ProgressiveMissionIconInfos::GetEventIcon(ActiveEvent event) const {
    const std::string* name = eventIcon.GetElement(event);
    // An event without an entry and one with an empty name are treated alike, and no sprite is
    // looked up.
    return name && !name->empty() ? Engine::Sprites::Get(*name) : nullptr;
}

std::shared_ptr<Engine::Sprite> ProgressiveMissionIconInfos::GetBackgroundHeroImage(ActiveEvent event) const {
    const std::string* name = backgroundHeroImage.GetElement(event);
    return name && !name->empty() ? Engine::Sprites::Get(*name) : nullptr;
}

std::shared_ptr<ProgressiveMissionCurrencyIcon> ProgressiveMissionIconInfos::GetCurrencyIcon(const std::string& type, int amount) const {
    // The type must match exactly, including case. The amount has no effect on the hint icon, and
    // an unknown type gives null.
    if (type == "coin") return coinIcon.GetIcon(amount);
    if (type == "ruby") return rubyIcon.GetIcon(amount);
    if (type == "hint") return hintIcon;
    return nullptr;
}

// Type descriptions of ProgressiveMissionIconInfos.h.
LEXORA_TYPE(ProgressiveMissionCurrencyIcon, "ProgressiveMissionCurrencyIcon") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(icon);
    LEXORA_FIELD(shineIcon);
    LEXORA_FIELD(countTextboxAnchor);
    LEXORA_FIELD(countTextBoxHidable);
}
LEXORA_TYPE(ProgressiveMissionCurrencyThreshold, "ProgressiveMissionCurrencyThreshold") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(icon);
    LEXORA_FIELD(minThreshold);
}
LEXORA_TYPE(ProgressiveMissionVariableIcon, "ProgressiveMissionVariableIcon") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(_thresholds);
}
LEXORA_TYPE(ProgressiveMissionSpriteNames, "ProgressiveMissionSpriteNames") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(mondayToThursday);
    LEXORA_FIELD(fridayToSunday);
}
LEXORA_TYPE(ProgressiveMissionIconInfos, "ProgressiveMissionIconInfos") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(eventIcon);
    LEXORA_FIELD(backgroundHeroImage);
    LEXORA_FIELD(coinIcon);
    LEXORA_FIELD(rubyIcon);
    LEXORA_FIELD(hintIcon);
}
