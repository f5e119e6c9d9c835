#include "game/economy/PlayerProfileCombinator.h"

#include "framework/core/OstrelJson.h"
#include "game/core/data/PersistentDataService.h"
#include "game/economy/PlayerInventory.h"

namespace {

std::optional<PlayerProfile> ProfileOf(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    try {
        const Quenor::Ostrel::JsonObject node = Quenor::Ostrel::OstrelJson::Deserialize(std::string_view(*text));
        if (node.Kind() != Quenor::Ostrel::JsonKind::Object) return std::nullopt;
        return Quenor::Ostrel::OstrelJson::Deserialize<PlayerProfile>(node, PersistentDataService::RecordFields);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

int Edits(const PlayerProfile& profile) { return (profile.isEditedUsername ? 1 : 0) + (profile.isEditedAvatar ? 1 : 0); }

}  // namespace

bool PlayerProfileCombinator::Combine(const std::optional<std::string>& serverValue, const std::optional<std::string>& localValue,
                                      std::optional<std::string>& finalValue, std::string& reason) {
    const auto cloud = ProfileOf(serverValue);
    if (!cloud) {
        reason = "cloud profile unreadable";
        return false;
    }
    const auto local = ProfileOf(localValue);
    if (local && Edits(*local) >= Edits(*cloud)) {
        reason = "local profile kept";
        return false;
    }
    reason = local ? "cloud profile edited" : "no readable local profile";
    finalValue = serverValue;
    return true;
}
