/*
 * Keeps one profile object per name for the whole process and hands out shared pointers to it,
 * which is what lets an edit reach several scrollers. The type description names the fields for
 * the JSON loader.
 */
#include "game/ui/scroll/QuenorScrollProfile.h"

#include <map>

#include "framework/core/SettingsAsset.h"
#include "engine/core/TypeRegistry.h"

namespace {
// A static inside a function is built on first use, so Load also works when called during static
// initialization.
std::map<std::string, std::shared_ptr<QuenorScrollProfile>>& Loaded() {
    static std::map<std::string, std::shared_ptr<QuenorScrollProfile>> loaded;
    return loaded;
}
}  // namespace

std::shared_ptr<QuenorScrollProfile> QuenorScrollProfile::Load(const std::string& name) {
    // Names only: a path-like name would reach outside the assets folder.
    if (name.empty() || name.find_first_of("/\\.") != std::string::npos) return nullptr;
    auto& loaded = Loaded();
    if (auto it = loaded.find(name); it != loaded.end()) return it->second;
    auto asset = Quenor::Ostrel::LoadSettingsAsset<QuenorScrollProfile>("assets/ui/" + name + ".json");
    // Failures are not remembered, so the next Load of that name tries the asset again.
    if (asset) loaded[name] = asset;
    return asset;
}

// Profiles still held elsewhere stay alive, but a later Load of the same name returns a new object
// with the asset's values.
void QuenorScrollProfile::ResetLoaded() { Loaded().clear(); }

// Type descriptions of QuenorScrollProfile.h.
LEXORA_TYPE(QuenorScrollProfile, "QuenorScrollProfile") {
    t.Module("Game").Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(decelerationRate);
    LEXORA_FIELD(flingMultiplier);
    LEXORA_FIELD(velGain);
    LEXORA_FIELD(velMax);
    LEXORA_FIELD(rubberBandConstant);
    LEXORA_FIELD(springStiffness);
    LEXORA_FIELD(snapStiffness);
    LEXORA_FIELD(stopVelocity);
    LEXORA_FIELD(dragThreshold);
    LEXORA_FIELD(pressHoldDelay);
    LEXORA_FIELD(moveDeadzone);
    LEXORA_FIELD(quickTapPressDuration);
}
