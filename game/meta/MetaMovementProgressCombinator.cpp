/*
 * Ranks two saved copies of a movement's progress by turning each text into a tuple and letting
 * the shared KeepFurtherRecord choose with it. Text that can't be read gets no rank instead of an
 * error.
 */
#include "game/meta/MetaMovementProgressCombinator.h"

#include <algorithm>
#include <tuple>

#include "engine/core/TypeRegistry.h"
#include "framework/core/OstrelJson.h"
#include "framework/user/FurtherRecord.h"
#include "game/core/data/PersistentDataService.h"
#include "game/meta/PlayerMetaProgressService.h"

namespace {

using Progress = std::tuple<bool, int, int, long long>;

// How far a record took the player; none when the text is no record.
std::optional<Progress> ProgressOf(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    try {
        const Quenor::Ostrel::JsonObject node = Quenor::Ostrel::OstrelJson::Deserialize(std::string_view(*text));
        if (node.Kind() != Quenor::Ostrel::JsonKind::Object) return std::nullopt;
        const auto record = Quenor::Ostrel::OstrelJson::Deserialize<MetaMovementProgress>(node, PersistentDataService::RecordFields);
        // Sums the rooms' own counts and the paintings' won levels, so the rank doesn't rest on
        // the movement's total alone.
        int collected = 0;
        long long won = 0;
        for (const MetaRoomProgress& room : record.rooms) {
            collected += room.collectedPaintingCount;
            for (const MetaPaintingProgress& painting : room.paintings) won += painting.currentProgress;
        }
        // Tuples compare from left to right, so won levels matter only when all before them is
        // equal. With a stored total of 3 and rooms adding up to 4, the second place holds 4.
        return Progress{record.isCompleted, std::max(record.collectedPaintingCount, collected), collected, won};
    } catch (const std::exception&) {
        // A parse or conversion error counts as no record, so one damaged copy can't stop the
        // merge.
        return std::nullopt;
    }
}

}  // namespace

bool MetaMovementProgressCombinator::Combine(const std::optional<std::string>& serverValue, const std::optional<std::string>& localValue,
                                             std::optional<std::string>& finalValue, std::string& reason) {
    return Quenor::Ostrel::Combinators::KeepFurtherRecord(serverValue, localValue, finalValue, reason, ProgressOf);
}

// Type descriptions of MetaMovementProgressCombinator.h.
LEXORA_TYPE(MetaMovementProgressCombinator, "MetaMovementProgressCombinator") { t.Interface<Quenor::Ostrel::IDataCombinator>(); }
