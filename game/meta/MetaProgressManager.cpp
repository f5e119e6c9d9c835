/*
 * Counts won normal levels towards the current painting, hands out and uses up painting items, and
 * picks the next paintings to offer. Progress lives in two places: saved movement records, changed
 * here and written back through the progress service, and the runtime movements of the collection
 * dictionary, which supply required totals, sprites and the overall counts. The saved
 * "CurrentMovementId" selects the record, whose room and painting ids then lead to the current
 * painting. A win flows from the level end stream into the record, then into the runtime
 * movements, and a newly collected painting is announced last. GetPaintingOptions comes before
 * SetCurrentPainting, which relies on the room id that the former puts in the option's record.
 */
#include "game/meta/MetaProgressManager.h"

#include <algorithm>
#include <cstdio>

#include "architecture/ContextExtensions.h"
#include "engine/core/Debug.h"
#include "framework/analytics/Analytics.h"
#include "game/core/KelvarExtensions.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/services/FlowNeighbours.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameStreams.h"
#include "game/meta/MetaRandom.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;

namespace {
// Joins the three ids for analytics: movement 2, room 1, painting 3 gives "2_1_3".
std::string ArtId(int movement, int room, int painting) {
    return std::to_string(movement) + "_" + std::to_string(room) + "_" + std::to_string(painting);
}
}  // namespace

void MetaProgressManager::Initialize() {
    K::ContextExtensions::FollowStream<LevelEndStream>(this, KELVAR_BIND(this, OnLevelCompleted), 0);
}

// Names the same stream and handler as Initialize, so the two must change together.
void MetaProgressManager::Dismiss() { KelvarExtensions::TryUnfollowStream<LevelEndStream>(this, KELVAR_BIND(this, OnLevelCompleted)); }

std::shared_ptr<MovementDictionary> MetaProgressManager::Dict() const { return _collectionLoader ? _collectionLoader->MovementDict() : nullptr; }

// Null when the service has no record for the saved id. Room and painting pointers obtained from
// the record point into it, so callers keep the returned pointer alive while they use them.
std::shared_ptr<MetaMovementProgress> MetaProgressManager::CurrentMovementRecord() {
    return _playerMetaProgressService->LoadMetaMovementProgress(PersistentDataService::GetInt("CurrentMovementId"));
}

std::shared_ptr<MetaMovementAsset> MetaProgressManager::AssetOf(const MetaMovement& movement) const {
    return _metaAssetLoader ? _metaAssetLoader->GetMovementAsset(movement.NameKey()) : nullptr;
}

// Walks movement, room and painting by id and gives null at the first step that is not found, so
// callers need a single check.
std::shared_ptr<MetaPainting> MetaProgressManager::RuntimePainting(const MetaMovementProgress& record, int roomId, int paintingId) const {
    auto dict = Dict();
    auto movement = dict ? dict->Find(record.id) : nullptr;
    auto room = movement ? movement->GetRoomByID(roomId) : nullptr;
    return room ? room->GetPaintingByID(paintingId) : nullptr;
}

// ---- Level end ----

void MetaProgressManager::OnLevelCompleted(LevelEndStream& stream) {
    // The stream goes on whatever happens here.
    try {
        // Wins in other game modes leave the painting's progress alone, but their stream is still
        // ended below.
        if (stream.gameMode == GameMode::Normal) CountWin();
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[MetaProgress] The won level was not counted: ") + e.what());
    }
    stream.End();
}

// Changes the record in memory first, then saves it, and only then reports a collected painting.
// Each early return comes before the first change, so a win that cannot be counted leaves nothing
// half written.
void MetaProgressManager::CountWin() {
    auto record = CurrentMovementRecord();
    if (!record) return;
    MetaRoomProgress* room = record->Room(record->currentRoomId);
    MetaPaintingProgress* painting = room ? room->Painting(room->currentPaintingId) : nullptr;
    // Wins made while a collected painting waits to be claimed count for nothing.
    if (!painting || painting->isCollected) return;
    // The record knows how far the painting has come, but the required total is only on the
    // runtime painting, so both are needed.
    auto runtime = RuntimePainting(*record, room->id, painting->id);
    if (!runtime) return;
    painting->currentProgress += 1;
    // With a total of 5, a win at progress 4 makes 5 and collects the painting. Using >= also
    // collects one whose saved progress is already past the total.
    const bool collected = painting->currentProgress >= runtime->TotalProgress();
    if (collected) {
        // The check for isCollected above lets a painting get here once, which keeps the room,
        // movement and overall counts from counting it twice.
        painting->isCollected = true;
        PersistentDataService::IncreaseTotalClaimedPaintingCount();
        room->collectedPaintingCount += 1;
        record->collectedPaintingCount += 1;
        // In a room of three paintings the third collected one gives 3 >= 3 and completes it; the
        // movement is tested the same way over its whole record.
        if (room->collectedPaintingCount >= static_cast<int>(room->paintings.size())) room->isCompleted = true;
        if (record->collectedPaintingCount >= record->PaintingRecordCount()) record->isCompleted = true;
        // This item is what SetCurrentPainting takes away again when the next painting is chosen.
        _playerInventory->Add<PaintingItem>(1, std::string("painting_earned"));
    }
    _playerMetaProgressService->SaveMetaMovementProgress(*record, record->id);
    // Has to run before the counts below are read, because they come from the runtime movements
    // and not from the record.
    _playerMetaProgressService->ApplyProgressToMovements(Dict());
    if (!collected) return;
    // Builds a JSON array by hand. The size is 1 while only the bracket is there, so the first
    // count gets no comma: counts 3, 0 and 5 give "[3,0,5]", and no dictionary gives "[]".
    std::string progress = "[";
    if (auto dict = Dict())
        for (const auto& [key, movement] : *dict)
            progress += (progress.size() > 1 ? "," : "") + std::to_string(movement->CollectedPaintingCount());
    progress += "]";
    Quenor::Ostrel::Analytics::LogEvent("painting_collected", {{"selected_painting_id", ArtId(record->id, room->id, painting->id)},
                                                               {"meta_progress", Quenor::Ostrel::JsonText{progress}}});
    // Sent after the save and the item grant, so listeners find the painting already collected.
    K::ContextExtensions::SendEvent(this, std::make_shared<PaintingCollectedSignal>());
}

// ---- The current painting ----

std::shared_ptr<Engine::Sprite> MetaProgressManager::GetCurrentPaintingSprite() {
    auto record = CurrentMovementRecord();
    if (!record) return nullptr;
    MetaRoomProgress* room = record->Room(record->currentRoomId);
    auto dict = Dict();
    auto movement = dict ? dict->Find(record->id) : nullptr;
    auto asset = movement ? AssetOf(*movement) : nullptr;
    if (!room || !asset) return nullptr;
    return asset->GetPainting(room->id, room->currentPaintingId);
}

// The pattern belongs to the movement's asset, so the saved movement id is enough and no progress
// record is loaded.
std::shared_ptr<PatternInfo> MetaProgressManager::GetCurrentPaintingPattern() {
    auto dict = Dict();
    auto movement = dict ? dict->Find(PersistentDataService::GetInt("CurrentMovementId")) : nullptr;
    auto asset = movement ? AssetOf(*movement) : nullptr;
    return asset ? asset->Pattern() : nullptr;
}

std::shared_ptr<MetaPaintingProgress> MetaProgressManager::GetCurrentPaintingProgress() {
    return _playerMetaProgressService->GetCurrentPaintingProgress();
}

std::shared_ptr<MetaPainting> MetaProgressManager::GetCurrentPainting() { return _playerMetaProgressService->GetCurrentPainting(); }

// ---- The next painting ----

std::vector<MetaPaintingOption> MetaProgressManager::GetPaintingOptions() {
    // Works in two passes: unfinished movements are drawn at random, then each drawn one
    // contributes its first uncollected painting.
    std::vector<MetaPaintingOption> options;
    auto dict = Dict();
    if (!dict || dict->Empty()) {
        Engine::Debug::LogWarning("No movements found in the collection!");
        return options;
    }
    struct Candidate {
        std::shared_ptr<MetaMovementProgress> record;
        float key;
    };
    std::vector<Candidate> candidates;
    for (const auto& [key, movement] : *dict) {
        auto record = _playerMetaProgressService->LoadMetaMovementProgress(movement->ID());
        // A movement qualifies while its record has rooms and its collected count is below its
        // number of paintings.
        if (record && !record->rooms.empty() && record->collectedPaintingCount < record->PaintingRecordCount())
            candidates.push_back({record, 0});
    }
    // Keys are drawn once, before sorting, because a comparison that drew new numbers each time
    // would give the sort no consistent order. Keys 0.7, 0.2 and 0.5 keep the second and third
    // candidates.
    for (auto& c : candidates) c.key = MetaRandom::Value();
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) { return a.key < b.key; });
    // The cut comes before the lookups below, so a candidate skipped there is not replaced and
    // fewer than two options can come back.
    if (candidates.size() > 2) candidates.resize(2);

    for (const Candidate& candidate : candidates) {
        MetaMovementProgress& record = *candidate.record;
        MetaRoomProgress* room = nullptr;
        MetaPaintingProgress* next = nullptr;
        for (auto& r : record.rooms) {
            // Rooms are taken in record order, so a later room is offered only when the earlier
            // ones have nothing left. If room 1 is done and room 2 has its first painting
            // collected, room 2's second is chosen.
            auto open = std::find_if(r.paintings.begin(), r.paintings.end(), [](const MetaPaintingProgress& p) { return !p.isCollected; });
            if (open == r.paintings.end()) continue;
            room = &r;
            next = &*open;
            break;
        }
        // Reached without a painting when the record's count says unfinished but every painting is
        // flagged as collected.
        if (!next) continue;
        // Not saved here: SetCurrentPainting reads the room from the option, since the option has
        // no room field of its own.
        record.currentRoomId = room->id;
        auto movement = dict->Find(record.id);
        if (!movement) {
            Engine::Debug::LogWarning("Runtime movement with ID " + std::to_string(record.id) + " not found.");
            continue;
        }
        auto runtimeRoom = movement->GetRoomByID(room->id);
        if (!runtimeRoom) {
            Engine::Debug::LogWarning("Runtime room with ID " + std::to_string(room->id) + " not found in movement " +
                                      std::to_string(record.id) + ".");
            continue;
        }
        auto painting = runtimeRoom->GetPaintingByID(next->id);
        if (!painting) {
            Engine::Debug::LogWarning("Runtime painting with ID " + std::to_string(next->id) + " not found in room " +
                                      std::to_string(room->id) + ".");
            continue;
        }
        auto asset = AssetOf(*movement);
        // A missing asset or sprite only logs a warning; the painting is still offered, without a
        // new sprite or pattern.
        if (auto sprite = asset ? asset->GetPainting(room->id, next->id) : nullptr) {
            painting->SetSprite(sprite);
            painting->SetPattern(asset->Pattern());
        } else {
            Engine::Debug::LogWarning("No such sprite found: " + movement->NameKey() + "_" + std::to_string(room->id) + "_" +
                                      std::to_string(next->id));
        }
        options.push_back({painting, candidate.record});
    }
    return options;
}

void MetaProgressManager::SetCurrentPainting(const MetaPaintingOption& option) {
    if (!option.Painting || !option.MovementProgress) return;
    const int movementId = option.MovementProgress->id;
    PersistentDataService::SetInt("CurrentMovementId", movementId);
    // The record is loaded again and takes just the room and painting ids from the option, so the
    // progress saved below is that of this load, not of the option's record.
    auto record = _playerMetaProgressService->LoadMetaMovementProgress(movementId);
    if (!record) return;
    record->currentRoomId = option.MovementProgress->currentRoomId;
    MetaRoomProgress* room = record->Room(record->currentRoomId);
    if (!room) return;
    room->currentPaintingId = option.Painting->ID();
    _playerMetaProgressService->SaveMetaMovementProgress(*record, movementId);
    // Uses up the item only after the new choice has been saved; the early returns above leave the
    // inventory untouched.
    _playerInventory->Add<PaintingItem>(-1, std::string("painting_collected"));
    if (_interactionManager) {
        _interactionManager->SetCategoryBlocked(ClickCategory::Menu, false);
        _interactionManager->SetCategoryBlocked(ClickCategory::NavigationBar, false);
    }
    FlowNeighbours::SyncUserData()(false);
}

void MetaProgressManager::RecoverStuckPaintingState() {
    try {
        auto record = CurrentMovementRecord();
        MetaRoomProgress* room = record ? record->Room(record->currentRoomId) : nullptr;
        MetaPaintingProgress* painting = room ? room->Painting(room->currentPaintingId) : nullptr;
        if (!painting) return;
        // The claim needs a painting item: without one the player could never move on.
        if (!painting->isCollected || _playerInventory->Get<PaintingItem>() >= 1) return;
        auto runtime = RuntimePainting(*record, room->id, painting->id);
        // Caps progress beyond the total, for instance 7 of 5 becomes 5. The item is granted below
        // whether or not a cap was needed or the runtime painting was found.
        if (runtime && runtime->TotalProgress() < painting->currentProgress) {
            painting->currentProgress = runtime->TotalProgress();
            _playerMetaProgressService->SaveMetaMovementProgress(*record, record->id);
            _playerMetaProgressService->ApplyProgressToMovements(Dict());
        }
        // A repeated call adds nothing while this item is held, because the check above returns at
        // one or more.
        _playerInventory->Add<PaintingItem>(1, std::string("painting_recovery"));
        Engine::Debug::Log("[MetaProgress] Recovered stuck painting: movement=" + std::to_string(record->id) + " room=" +
                           std::to_string(room->id) + " painting=" + std::to_string(painting->id));
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[MetaProgress] Error during stuck painting recovery: ") + e.what());
    }
}

// Counts collected paintings, not all existing ones, from the runtime movements; 0 without a
// dictionary.
int MetaProgressManager::GetTotalPaintingCount() {
    int count = 0;
    if (auto dict = Dict())
        for (const auto& [key, movement] : *dict)
            for (const auto& room : movement->Rooms())
                for (const auto& painting : room->Paintings()) count += painting->IsCollected() ? 1 : 0;
    return count;
}

// Judges each room by its paintings' collected flags rather than a stored completion flag. A room
// without paintings counts as completed, since all_of is true for an empty range.
int MetaProgressManager::GetTotalCompletedGalleryCount() {
    int count = 0;
    if (auto dict = Dict())
        for (const auto& [key, movement] : *dict)
            for (const auto& room : movement->Rooms())
                if (std::all_of(room->Paintings().begin(), room->Paintings().end(), [](const auto& p) { return p->IsCollected(); })) ++count;
    return count;
}

// Type descriptions of MetaProgressManager.h.
LEXORA_TYPE(IMetaProgressManager, "IMetaProgressManager") { t.NoFactory(); }
LEXORA_TYPE(MetaProgressManager, "MetaProgressManager") {
    t.Interface<IMetaProgressManager>();
    LEXORA_FIELD(_playerMetaProgressService).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_collectionLoader).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_playerInventory).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    // The two fields marked with false are tested for null before use above, while the progress
    // service and the inventory are used directly.
    LEXORA_FIELD(_interactionManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_metaAssetLoader).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
