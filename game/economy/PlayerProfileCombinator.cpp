/*
 * Settles the profile merge by rank: each stored text is parsed and turned into its number of
 * edits, and KeepFurtherRecord picks a side from the two results. A text that cannot be read gets
 * no rank at all, which keeps it apart from a readable profile without edits.
 */
#include "game/economy/PlayerProfileCombinator.h"

#include "engine/core/TypeRegistry.h"
#include "framework/core/OstrelJson.h"
#include "framework/user/FurtherRecord.h"
#include "game/core/data/PersistentDataService.h"
#include "game/economy/PlayerInventory.h"

namespace {

// Missing, empty or malformed text and JSON that is not an object, such as an array, all end as
// nullopt, so a damaged copy does not abort the merge with a parse error.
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

// Ranks 0, 1 or 2; a changed name and a changed avatar weigh the same.
int Edits(const PlayerProfile& profile) { return (profile.isEditedUsername ? 1 : 0) + (profile.isEditedAvatar ? 1 : 0); }

}  // namespace

bool PlayerProfileCombinator::Combine(const std::optional<std::string>& serverValue, const std::optional<std::string>& localValue,
                                      std::optional<std::string>& finalValue, std::string& reason) {
    return Quenor::Ostrel::Combinators::KeepFurtherRecord(serverValue, localValue, finalValue, reason,
                                                          [](const std::optional<std::string>& text) -> std::optional<int> {
                                                              const auto profile = ProfileOf(text);
                                                              if (!profile) return std::nullopt;
                                                              return Edits(*profile);
                                                          });
}

// Type descriptions of PlayerProfileCombinator.h.
LEXORA_TYPE(PlayerProfileCombinator, "PlayerProfileCombinator") { t.Interface<Quenor::Ostrel::IDataCombinator>(); }
