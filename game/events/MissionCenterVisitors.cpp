// The visitor museums of the mission center's milestones: the draws of a new window, the bags that keep
// maps and museum sets from repeating, and the queries of the panel and the museum screens.
#include <algorithm>
#include <cmath>

#include "architecture/ContextExtensions.h"
#include "engine/core/GlobalRandom.h"
#include "framework/core/Localization.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "game/daily/DailyPuzzleService.h"
#include "game/events/MissionCenterService.h"
#include "game/events/MissionMuseumSetCatalog.h"
#include "game/events/NicknameCatalog.h"
#include "game/events/SubtractiveRandom.h"
#include "game/events/VisitorRandom.h"
#include "game/meta/CollectionLoader.h"
#include "game/meta/MetaCollection.h"
#include "game/museumkit/HeritageService.h"

namespace K = Quenor::Kelvar;
using Quenor::Ostrel::Localization;

namespace {

// Holds the replacement for VisitorRandom::Value. An empty function means the engine's generator
// is used. As a function-local static it is built on first call, so it can be used during static
// initialization.
std::function<float()>& ScriptedValue() {
    static std::function<float()> f;
    return f;
}
std::function<int(int, int)>& ScriptedRange() {
    static std::function<int(int, int)> f;
    return f;
}

// Nearest integer, halves to the even one.
int RoundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// Bounds-checked access: null for a negative index or one past the end. The pointer refers into
// the list, so it lasts only until the list is changed.
template <class T> const T* VisitorAt(const std::vector<T>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? &list[i] : nullptr;
}

std::optional<std::string> GetIdAt(const std::vector<std::string>& list, int index) {
    const std::string* id = VisitorAt(list, index);
    if (!id) return std::nullopt;
    return *id;
}

// Gives the movements of the active meta game, or null when there is no active config or nothing
// to show. Callers therefore need one null check and never see an empty dictionary. The collection
// is loaded here only when the loader holds none yet.
std::shared_ptr<MovementDictionary> VisitorMovements(const MissionCenterService* self) {
    auto meta = RCService::GetMetaConfig();
    if (!meta || !meta->isActive) return nullptr;
    auto loader = K::ContextExtensions::Resolve<ICollectionLoader>(self);
    auto dict = loader->MovementDict();
    if (!dict || dict->Empty()) dict = loader->LoadCollection();
    return dict && !dict->Empty() ? dict : nullptr;
}

}  // namespace

float VisitorRandom::Value() { return ScriptedValue() ? ScriptedValue()() : Engine::Random::Value(); }
int VisitorRandom::Range(int minInclusive, int maxExclusive) {
    return ScriptedRange() ? ScriptedRange()(minInclusive, maxExclusive) : Engine::Random::Range(minInclusive, maxExclusive);
}
// Both replacements are set together and stay until the next call. Passing an empty function
// returns that draw to the engine's generator.
void VisitorRandom::Script(std::function<float()> value, std::function<int(int, int)> range) {
    ScriptedValue() = std::move(value);
    ScriptedRange() = std::move(range);
}

// ---- draws ----

int MissionCenterService::SkewedStep() {
    // Cubing the draw favours small steps: 0 gives 60, 0.5 gives 60 + 0.125 * 840 = 165, and 1
    // gives 900.
    const double v = VisitorRandom::Value();
    return RoundHalfEven(60.0 + v * v * v * 840.0);
}

// Each milestone's level builds on the one before, starting from the player's current level, with
// one random draw per milestone. The factor grows or shrinks with the index through
// StepGrowthPerMilestone and is exactly 1 for the first milestone.
std::vector<int> MissionCenterService::RollVisitorLevels(int count) const {
    std::vector<int> levels;
    int level = PersistentDataService::GetInt("CurrentLevel");
    for (int i = 0; i < count; ++i) {
        const int step = SkewedStep();
        level += RoundHalfEven((1.0 + StepGrowthPerMilestone * i) * step);
        // Clamping inside the loop matters: the next step is added to the limited level, not to an
        // unbounded sum.
        level = std::clamp(level, MinVisitorLevel, MaxVisitorLevel);
        levels.push_back(level);
    }
    return levels;
}

// Weighted draw with replacement. An entry's weight is RecencyDecay to the power of its position
// times RepeatPenalty to the power of its earlier picks, so the first entry starts at weight 1.
// The same id can come up more than once. A count of zero or less, or an empty pool, gives an
// empty list and uses no random number.
std::vector<std::string> MissionCenterService::RollVisitorCollectibles(int count, const std::vector<std::string>& poolByRecency) {
    std::vector<std::string> result;
    if (count <= 0 || poolByRecency.empty()) return result;
    std::vector<int> picks(poolByRecency.size(), 0);
    for (int n = 0; n < count; ++n) {
        // The weights are rebuilt for each pick because the previous one changed a penalty.
        std::vector<double> weights(poolByRecency.size());
        double total = 0;
        for (std::size_t k = 0; k < poolByRecency.size(); ++k) {
            weights[k] = std::pow(RecencyDecay, static_cast<double>(k)) * std::pow(RepeatPenalty, picks[k]);
            total += weights[k];
        }
        const double target = VisitorRandom::Value() * total;
        // The last entry stands in if the running sum never reaches the target.
        std::size_t chosen = poolByRecency.size() - 1;
        double sum = 0;
        for (std::size_t k = 0; k < weights.size(); ++k) {
            sum += weights[k];
            // With weights 1 and 0.5 and a draw of 0.8 the target is 1.2: the first sum, 1, falls
            // short and the second, 1.5, reaches it, so the second entry is chosen.
            if (sum >= target) {
                chosen = k;
                break;
            }
        }
        result.push_back(poolByRecency[chosen]);
        picks[chosen] += 1;
    }
    return result;
}

// Keeps the order the service delivers, since both the draw weights and GetRecencyOwnedCount
// depend on position. The list is empty when the service cannot be resolved.
std::vector<std::string> MissionCenterService::GetReleasedBustIds() const {
    std::vector<std::string> ids;
    if (auto daily = K::ContextExtensions::Resolve<DailyPuzzleService>(this, false))
        for (const auto& statue : daily->GetReleasedStatuesByRecency())
            if (!statue.id.empty()) ids.push_back(statue.id);
    return ids;
}

std::vector<std::string> MissionCenterService::GetReleasedArtifactIds() const {
    std::vector<std::string> ids;
    if (auto heritage = K::ContextExtensions::Resolve<HeritageService>(this, false))
        for (const auto& artifact : heritage->GetReleasedArtifactsByRecency())
            if (!artifact.id.empty()) ids.push_back(artifact.id);
    return ids;
}

// Fisher-Yates shuffle of 0 to count - 1. Range excludes its upper bound, so position k - 1 swaps
// with any position up to and including itself. For 3 entries, index 2 swaps with 0 to 2, then
// index 1 with 0 to 1. Counts below 2 draw nothing.
std::vector<int> MissionCenterService::ShuffleIndices(int count) {
    std::vector<int> order;
    for (int i = 0; i < count; ++i) order.push_back(i);
    for (int k = count; k >= 2; --k) std::swap(order[k - 1], order[VisitorRandom::Range(0, k)]);
    return order;
}

// Deals set indices from a shuffled order kept in _data, so no set comes twice within one bag.
// With the order 2, 0, 1 three calls return 2, 0 and 1, and the fourth shuffles anew. Returns -1
// without data or sets.
int MissionCenterService::AdvanceBag() {
    const int sets = _setCatalog ? _setCatalog->SetCount() : 0;
    if (!_data || sets == 0) return -1;
    auto& order = _data->shuffledSetOrder;
    // The size check discards a stored order once the catalogue's number of sets has changed, as
    // its indices might no longer exist or might leave out new sets.
    if (!order || static_cast<int>(order->size()) != sets || _data->bagPosition >= static_cast<int>(order->size()) || _data->bagPosition < 0) {
        order = ShuffleIndices(sets);
        _data->bagPosition = 0;
    }
    return (*order)[_data->bagPosition++];
}

int MissionCenterService::AdvanceMapBag() {
    const int maps = _mapCatalog ? _mapCatalog->MapCount() : 0;
    if (!_data || maps == 0) return -1;
    auto& order = _data->shuffledMapOrder;
    if (!order || static_cast<int>(order->size()) != maps || _data->mapBagPosition >= static_cast<int>(order->size()) ||
        _data->mapBagPosition < 0) {
        // A new bag also moves on to the next layout, so a map that comes round again is shown
        // with another variant if it has several. The index only grows; GetLayout wraps it into
        // the map's layout count.
        _data->layoutIndex += 1;
        order = ShuffleIndices(maps);
        _data->mapBagPosition = 0;
    }
    return (*order)[_data->mapBagPosition++];
}

// Appends a country and a nickname for each milestone from fromIndex on. Because entries are
// pushed rather than assigned, fromIndex must equal the current length of both lists. The active
// map and layout index must be set before the call, as they decide the countries.
void MissionCenterService::PopulateVisitorIdentity(int fromIndex, int milestoneCount) {
    if (!_data) return;
    if (!_data->milestoneCountries) _data->milestoneCountries.emplace();
    if (!_data->milestoneNicknames) _data->milestoneNicknames.emplace();
    const std::vector<MissionSlotLocation>* layout = _mapCatalog ? _mapCatalog->GetLayout(_data->activeMapIndex, _data->layoutIndex) : nullptr;
    for (int i = fromIndex; i < milestoneCount; ++i) {
        // A milestone without a slot still gets an entry, None, so that list positions keep
        // matching milestone indices.
        const MapCountry country = layout && static_cast<int>(layout->size()) > i ? (*layout)[i].city : MapCountry::None;
        _data->milestoneCountries->push_back(static_cast<int>(country));
        _data->milestoneNicknames->push_back(_nicknameCatalog ? _nicknameCatalog->GetRandomNickname(country) : std::string());
    }
}

// Tells whether the stored countries still agree with the active layout. Only milestones that have
// a stored country are compared: with 5 milestones and 3 stored, the first 3 are checked. Without
// a catalogue, data or layout there is nothing to contradict, and the answer is true.
bool MissionCenterService::VisitorIdentityMatchesCatalog(int milestoneCount) const {
    if (!_mapCatalog || !_data) return true;
    const std::vector<MissionSlotLocation>* layout = _mapCatalog->GetLayout(_data->activeMapIndex, _data->layoutIndex);
    if (!layout) return true;
    const int stored = _data->milestoneCountries ? static_cast<int>(_data->milestoneCountries->size()) : 0;
    for (int i = 0; i < std::min(milestoneCount, stored); ++i) {
        const MapCountry expected = static_cast<int>(layout->size()) > i ? (*layout)[i].city : MapCountry::None;
        if ((*_data->milestoneCountries)[i] != static_cast<int>(expected)) return false;
    }
    return true;
}

// ---- the painting ladder ----

std::optional<MissionCenterService::PaintingLadder> MissionCenterService::BuildPaintingLadder() const {
    // Lists the priced paintings of one movement with the running total of progress needed to
    // reach each. Costs of 10, 20 and 30 give totals of 10, 30 and 60. Entries are therefore in
    // strictly rising order, which the queries on the ladder rely on.
    auto dict = VisitorMovements(this);
    if (!dict) return std::nullopt;
    PaintingLadder ladder;
    for (const auto& [id, movement] : *dict) {
        if (!movement || movement->Rooms().empty()) continue;
        int sum = 0;
        for (const auto& room : movement->Rooms()) {
            if (!room) continue;
            for (const auto& painting : room->Paintings())
                if (painting && painting->TotalProgress() > 0) {
                    sum += painting->TotalProgress();
                    ladder.Entries.push_back({room->ID(), painting->ID(), sum});
                }
        }
        // The first movement that has rooms serves as the price scale for all of them, so the loop
        // ends here even if none of its paintings had a cost.
        break;
    }
    if (ladder.Entries.empty()) return std::nullopt;
    // Every movement's id is listed, including those skipped above, and this number is the divisor
    // when a level is shared out.
    for (const auto& [id, movement] : *dict) ladder.MovementIds.push_back(id);
    return ladder;
}

// Mixes the low 32 bits of the period's start with the milestone index, so a milestone keeps its
// seed throughout the period. The sum is unsigned so that it wraps instead of overflowing: low
// bits of 1000 and index 2 give 1794.
std::int32_t MissionCenterService::PaintingSeed(const Engine::DateTime& periodStart, int milestoneIndex) {
    const auto low = static_cast<std::uint32_t>(static_cast<std::uint64_t>(periodStart.Ticks()));
    return static_cast<std::int32_t>(low + 397u * static_cast<std::uint32_t>(milestoneIndex));
}

int MissionCenterService::MovementCount(const PaintingLadder& ladder) const { return static_cast<int>(ladder.MovementIds.size()); }

std::optional<std::string> MissionCenterService::GetMilestonePaintingId(int i) const {
    const int level = GetMilestoneVisitorLevel(i);
    if (level <= 0) return std::nullopt;
    auto ladder = BuildPaintingLadder();
    if (!ladder || ladder->Entries.empty() || ladder->MovementIds.empty()) return std::nullopt;
    // The level is treated as progress spread evenly over the movements: level 300 over 4
    // movements is 75 each. With totals of 10, 30, 60 and 100 the entry at 60 is kept. A share
    // below the first total keeps the first entry.
    const double share = static_cast<double>(level) / MovementCount(*ladder);
    const LadderEntry* kept = &ladder->Entries.front();
    for (const auto& entry : ladder->Entries)
        if (entry.CumulativeCost <= share) kept = &entry;
    // A seeded generator is used instead of VisitorRandom so that repeated queries name the same
    // painting. _data is not null here, because a level above 0 can only come from it.
    SubtractiveRandom movementDraw(PaintingSeed(_data->periodStart, i));
    const std::string& movement = ladder->MovementIds[movementDraw.Next(0, MovementCount(*ladder))];
    return movement + "_" + std::to_string(kept->RoomId) + "_" + std::to_string(kept->PaintingId);
}

std::optional<std::string> MissionCenterService::GetMilestonePaintingName(int i) const {
    // Takes the id of GetMilestonePaintingId apart again as movement, room and painting, then
    // looks each up in turn. Any failing step gives no name.
    auto id = GetMilestonePaintingId(i);
    if (!id) return std::nullopt;
    const auto first = id->find('_');
    const auto second = first == std::string::npos ? std::string::npos : id->find('_', first + 1);
    // Exactly two underscores are accepted, so a movement id that contains one yields no name.
    if (second == std::string::npos || id->find('_', second + 1) != std::string::npos) return std::nullopt;
    int room = 0, painting = 0;
    try {
        std::size_t used = 0;
        const std::string roomText = id->substr(first + 1, second - first - 1), paintingText = id->substr(second + 1);
        room = std::stoi(roomText, &used);
        // std::stoi stops at the first character that is not a digit: "12a" would read as 12 with
        // 2 of 3 characters used, and is rejected here.
        if (used != roomText.size()) return std::nullopt;
        painting = std::stoi(paintingText, &used);
        if (used != paintingText.size()) return std::nullopt;
    } catch (const std::exception&) {
        // std::stoi throws when there are no digits or the number does not fit an int.
        return std::nullopt;
    }
    auto dict = VisitorMovements(this);
    auto movement = dict ? dict->Find(std::string_view(*id).substr(0, first)) : nullptr;
    auto metaRoom = movement ? movement->GetRoomByID(room) : nullptr;
    auto metaPainting = metaRoom ? metaRoom->GetPaintingByID(painting) : nullptr;
    if (!metaPainting) return std::nullopt;
    return metaPainting->Name();
}

// ---- queries ----

int MissionCenterService::GetMilestoneVisitorLevel(int i) const {
    // 0 stands for no visitor, and the painting queries treat it so.
    const int* level = _data ? VisitorAt(_data->milestoneMuseumLevels, i) : nullptr;
    return level ? *level : 0;
}

std::shared_ptr<Engine::Sprite> MissionCenterService::GetMilestoneMuseumSprite(int i) const {
    // The upper bound is needed here because the catalogue wraps the milestone index and would
    // return a picture for larger ones too.
    if (!_data || !_setCatalog || i < 0 || i >= MilestoneCount()) return nullptr;
    return _setCatalog->GetMuseum(_data->activeSetIndex, i);
}

std::optional<std::string> MissionCenterService::GetMilestoneBustId(int i) const {
    return _data ? GetIdAt(_data->milestoneBustIds, i) : std::nullopt;
}

std::optional<std::string> MissionCenterService::GetMilestoneArtifactId(int i) const {
    return _data ? GetIdAt(_data->milestoneArtifactIds, i) : std::nullopt;
}

std::string MissionCenterService::GetMilestoneCountryName(int i) const {
    const int* country = _data && _data->milestoneCountries ? VisitorAt(*_data->milestoneCountries, i) : nullptr;
    if (!country) return {};
    return Localization::GetText(MapCountryExtensions::ToLocalizationKey(static_cast<MapCountry>(*country)));
}

std::string MissionCenterService::GetMilestoneNickname(int i) const {
    const std::string* name = _data && _data->milestoneNicknames ? VisitorAt(*_data->milestoneNicknames, i) : nullptr;
    return name ? *name : std::string();
}

std::optional<std::string> MissionCenterService::GetMilestoneBustName(int i) const {
    auto id = GetMilestoneBustId(i);
    // The service is resolved only when the milestone has an id, and each later step passes the
    // absence on.
    auto daily = id ? K::ContextExtensions::Resolve<DailyPuzzleService>(this, false) : nullptr;
    auto statue = daily ? daily->GetStatueDataById(*id) : std::nullopt;
    if (!statue) return std::nullopt;
    return statue->name;
}

std::optional<std::string> MissionCenterService::GetMilestoneArtifactName(int i) const {
    auto id = GetMilestoneArtifactId(i);
    auto heritage = id ? K::ContextExtensions::Resolve<HeritageService>(this, false) : nullptr;
    auto artifact = heritage ? heritage->GetArtifactMetaById(*id) : std::nullopt;
    if (!artifact) return std::nullopt;
    return artifact->artifactName;
}

int MissionCenterService::GetMilestonePaintingCount(int i) const {
    // Counts the ladder entries the visitor can afford in one movement and multiplies by the
    // number of movements. A share of 75 against totals of 10, 30, 60 and 100 covers 3 entries, so
    // 4 movements give 12 paintings.
    const int level = GetMilestoneVisitorLevel(i);
    if (level <= 0) return 0;
    auto ladder = BuildPaintingLadder();
    if (!ladder || ladder->Entries.empty() || ladder->MovementIds.empty()) return 0;
    const double share = static_cast<double>(level) / MovementCount(*ladder);
    int owned = 0;
    for (const auto& entry : ladder->Entries) {
        if (entry.CumulativeCost > share) break;
        ++owned;
    }
    // At least one entry counts, matching GetMilestonePaintingId, which shows the first painting
    // even when the share is below its cost.
    return std::max(owned, 1) * MovementCount(*ladder);
}

// Counts the pool from lastId to its end, taking the visitor to own that piece and all listed
// after it. In the pool d, c, b, a the id c gives 3. An empty or unlisted id gives 0.
int MissionCenterService::GetRecencyOwnedCount(const std::string& lastId, const std::vector<std::string>& poolByRecency) {
    if (lastId.empty() || poolByRecency.empty()) return 0;
    auto it = std::find(poolByRecency.begin(), poolByRecency.end(), lastId);
    if (it == poolByRecency.end()) return 0;
    return static_cast<int>(poolByRecency.end() - it);
}

int MissionCenterService::GetMilestoneBustCount(int i) const {
    auto id = GetMilestoneBustId(i);
    return id ? GetRecencyOwnedCount(*id, GetReleasedBustIds()) : 0;
}

int MissionCenterService::GetMilestoneArtifactCount(int i) const {
    auto id = GetMilestoneArtifactId(i);
    return id ? GetRecencyOwnedCount(*id, GetReleasedArtifactIds()) : 0;
}

int MissionCenterService::GetMilestoneTotalPieceCount(int i) const {
    return GetMilestonePaintingCount(i) + GetMilestoneBustCount(i) + GetMilestoneArtifactCount(i);
}
