/*
 * Keeps the player's painting collection as one stored JSON record per movement and copies it onto
 * the runtime movement objects that the collection loader holds. The stored record leads: a change
 * loads it, edits it, brings the room counts and the movement count up to date and saves it.
 * ApplyProgressToAllMovements then reads the records back, refreshes the runtime objects and
 * records the claimed total, so saving has to come before applying. Loading can also write,
 * because a movement without a readable record gets a fresh one if the dictionary knows it.
 */
#include "game/meta/PlayerMetaProgressService.h"

#include <algorithm>
#include <map>

#include "architecture/ContextExtensions.h"
#include "engine/core/Debug.h"
#include "framework/core/OstrelJson.h"
#include "framework/core/PersistentData.h"
#include "game/core/KelvarExtensions.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/meta/MetaRandom.h"
#include "engine/core/TypeRegistry.h"

using Quenor::Ostrel::PersistentData;

// Returns a pointer into the vector, so edits through it change the record itself. It becomes
// invalid when paintings is resized or the record is freed. With duplicate ids the first one wins;
// an unknown id gives null.
MetaPaintingProgress* MetaRoomProgress::Painting(int paintingId) {
    for (auto& p : paintings)
        if (p.id == paintingId) return &p;
    return nullptr;
}

// Same contract as Painting: a pointer into rooms, valid only while that vector and its record
// stay put, or null for an unknown id.
MetaRoomProgress* MetaMovementProgress::Room(int roomId) {
    for (auto& r : rooms)
        if (r.id == roomId) return &r;
    return nullptr;
}

// Counts records whether collected or not: rooms with 3 and 4 paintings give 7.
int MetaMovementProgress::PaintingRecordCount() const {
    int count = 0;
    for (const auto& r : rooms) count += static_cast<int>(r.paintings.size());
    return count;
}

namespace {

// Counts the isCollected flags instead of trusting the stored counter, so the result is right
// after any edit of the flags.
int CollectedIn(const MetaRoomProgress& room) {
    return static_cast<int>(std::count_if(room.paintings.begin(), room.paintings.end(), [](const MetaPaintingProgress& p) { return p.isCollected; }));
}

// Adds up the room counters, not the flags, so each changed room must have its counter refreshed
// first. Rooms at 2, 0 and 3 give 5.
void SumRooms(MetaMovementProgress& record) {
    record.collectedPaintingCount = 0;
    for (const auto& r : record.rooms) record.collectedPaintingCount += r.collectedPaintingCount;
}

// Fills the progress up to the painting's total as well. That total lives only in the runtime
// room, so if the room or the painting is not found there, the flag is still set and the progress
// stays as it was.
void Collect(MetaPaintingProgress& record, const MetaRoom* room) {
    record.isCollected = true;
    if (room)
        if (auto painting = room->GetPaintingByID(record.id)) record.currentProgress = painting->TotalProgress();
}

}  // namespace

// Both subscriptions bind this object, so Dismiss has to run before the service is destroyed.
void PlayerMetaProgressService::Initialize() {
    Quenor::Kelvar::ContextExtensions::FollowEvent<CompleteMetaSignal>(this, KELVAR_BIND(this, OnCompleteMeta));
    Quenor::Kelvar::ContextExtensions::FollowEvent<CompleteHalfMetaSignal>(this, KELVAR_BIND(this, OnCompleteHalfMeta));
}

// Names the same signals and handlers as Initialize; a subscription added there needs its
// counterpart here.
void PlayerMetaProgressService::Dismiss() {
    KelvarExtensions::TryUnfollowEvent<CompleteMetaSignal>(this, KELVAR_BIND(this, OnCompleteMeta));
    KelvarExtensions::TryUnfollowEvent<CompleteHalfMetaSignal>(this, KELVAR_BIND(this, OnCompleteHalfMeta));
}

// Null while no loader has been injected, so callers test the result before they look up a
// movement.
std::shared_ptr<MovementDictionary> PlayerMetaProgressService::Dict() const {
    return _collectionLoader ? _collectionLoader->MovementDict() : nullptr;
}

// Gives null both for a record that does not exist and for one that cannot be read;
// LoadMetaMovementProgress treats the two alike and starts a new one.
std::shared_ptr<MetaMovementProgress> PlayerMetaProgressService::ReadRecord(int id) {
    const std::string key = RecordKey(id);
    const std::string text = PersistentData::Get<std::string>(key, std::string(), Domain);
    // A missing key comes back as the empty default passed above, which is how a movement without
    // a saved record is recognised.
    if (text.empty()) return nullptr;
    try {
        Quenor::Ostrel::JsonObject node = Quenor::Ostrel::OstrelJson::Deserialize(std::string_view(text));
        // Text such as [1,2] parses without error but is no record; throwing here sends it down
        // the same path as broken JSON.
        if (node.Kind() != Quenor::Ostrel::JsonKind::Object) throw Quenor::Ostrel::JsonException("not a JSON object");
        return std::make_shared<MetaMovementProgress>(
            Quenor::Ostrel::OstrelJson::Deserialize<MetaMovementProgress>(node, PersistentDataService::RecordFields));
    } catch (const std::exception& e) {
        // Kept aside rather than lost, so it can still be looked at; the movement starts afresh.
        PersistentData::Set(key + ".unreadable", text, Domain);
        // Deleted only after the copy has been written, so the text is not without a key in
        // between.
        PersistentData::Delete(key, Domain);
        Engine::Debug::LogError("[MetaProgress] The progress record " + key + " cannot be read (" + e.what() + "); kept as " + key +
                                ".unreadable and started afresh");
        return nullptr;
    }
}

// Not a pure read: without a readable record it builds one and saves it. Null means that the
// movement is not in the dictionary either, or that there is no dictionary.
std::shared_ptr<MetaMovementProgress> PlayerMetaProgressService::LoadMetaMovementProgress(int id) {
    if (auto record = ReadRecord(id)) return record;
    return InitializeMovementProgress(id);
}

// Mirrors the movement's rooms and paintings into a new record with progress 0 and nothing
// collected. An id the dictionary does not know returns null before anything is saved.
std::shared_ptr<MetaMovementProgress> PlayerMetaProgressService::InitializeMovementProgress(int id) {
    auto dict = Dict();
    auto movement = dict ? dict->Find(id) : nullptr;
    if (!movement) return nullptr;
    auto record = std::make_shared<MetaMovementProgress>();
    record->id = id;
    for (const auto& room : movement->Rooms()) {
        MetaRoomProgress r;
        r.id = room->ID();
        for (const auto& painting : room->Paintings()) r.paintings.push_back({painting->ID(), 0, false});
        record->rooms.push_back(std::move(r));
    }
    // Ids, not positions: the player starts at room 1, painting 1. If no room has id 1,
    // currentRoomId still says 1 and the lookups of the current painting return null.
    record->currentRoomId = 1;
    if (MetaRoomProgress* first = record->Room(1)) first->currentPaintingId = 1;
    // Saved at once, so the next load reads this record instead of building another.
    SaveMetaMovementProgress(*record, id);
    return record;
}

// Writes the whole record under the key and domain that ReadRecord uses. Two copies of a record
// loaded separately therefore overwrite each other's changes, and the last save wins.
void PlayerMetaProgressService::SaveMetaMovementProgress(const MetaMovementProgress& progress, int id) {
    PersistentDataService::SetSerializableObject(RecordKey(id), progress, Domain);
}

// Copies one way, from record to runtime. Rooms and paintings that the movement no longer has are
// skipped, and runtime paintings without a record keep their values.
void PlayerMetaProgressService::CopyInto(const MetaMovementProgress& record, MetaMovement& movement) {
    movement.SetCollectedPaintingCount(record.collectedPaintingCount);
    for (const auto& roomRecord : record.rooms) {
        auto room = movement.GetRoomByID(roomRecord.id);
        if (!room) continue;
        room->SetCollectedPaintingCount(roomRecord.collectedPaintingCount);
        for (const auto& paintingRecord : roomRecord.paintings) {
            auto painting = room->GetPaintingByID(paintingRecord.id);
            if (!painting) continue;
            painting->SetCurrentProgress(paintingRecord.currentProgress);
            painting->SetIsCollected(paintingRecord.isCollected);
        }
    }
}

// Refreshes only the current movement and leaves the claimed total alone. The record is loaded
// first, so a new one may be saved even when the dictionary passed in is null.
void PlayerMetaProgressService::ApplyProgressToMovements(const std::shared_ptr<MovementDictionary>& movementDict) {
    auto record = LoadMetaMovementProgress(PersistentDataService::GetInt("CurrentMovementId"));
    if (!record || !movementDict) return;
    if (auto movement = movementDict->Find(record->id)) CopyInto(*record, *movement);
}

// Reads each record from storage again, so edits that were not saved are lost on the runtime
// objects.
void PlayerMetaProgressService::ApplyProgressToAllMovements(const std::shared_ptr<MovementDictionary>& movementDict) {
    if (!movementDict) return;
    int total = 0;
    for (const auto& [key, movement] : *movementDict) {
        auto record = LoadMetaMovementProgress(movement->ID());
        if (!record) continue;
        CopyInto(*record, *movement);
        total += record->collectedPaintingCount;
    }
    // The total is rebuilt from all movements on each run, not increased: records with 5 and 3
    // collected give 8. A null dictionary returns earlier and leaves the old total in place.
    PersistentDataService::RecordTotalClaimedPaintingCount(total);
}

// Takes the current ids from the record but returns the shared runtime painting, so changes to it
// are seen by everyone who uses the dictionary. Its progress is as fresh as the last apply.
std::shared_ptr<MetaPainting> PlayerMetaProgressService::GetCurrentPainting() {
    auto record = LoadMetaMovementProgress(PersistentDataService::GetInt("CurrentMovementId"));
    if (!record) return nullptr;
    MetaRoomProgress* room = record->Room(record->currentRoomId);
    auto dict = Dict();
    auto movement = dict ? dict->Find(record->id) : nullptr;
    if (!room || !movement) return nullptr;
    auto runtimeRoom = movement->GetRoomByID(room->id);
    return runtimeRoom ? runtimeRoom->GetPaintingByID(room->currentPaintingId) : nullptr;
}

std::shared_ptr<MetaPaintingProgress> PlayerMetaProgressService::GetCurrentPaintingProgress() {
    auto record = LoadMetaMovementProgress(PersistentDataService::GetInt("CurrentMovementId"));
    if (!record) return nullptr;
    MetaRoomProgress* room = record->Room(record->currentRoomId);
    MetaPaintingProgress* painting = room ? room->Painting(room->currentPaintingId) : nullptr;
    // A copy, because the pointer leads into a record that is freed on return. Changing the copy
    // does not change what is stored.
    return painting ? std::make_shared<MetaPaintingProgress>(*painting) : nullptr;
}

// The painting must exist both in the record and in the dictionary; otherwise it returns before
// changing the record.
void PlayerMetaProgressService::ClaimSinglePainting(int movementId, int roomId, int paintingId) {
    auto record = LoadMetaMovementProgress(movementId);
    if (!record) return;
    MetaRoomProgress* room = record->Room(roomId);
    MetaPaintingProgress* painting = room ? room->Painting(paintingId) : nullptr;
    if (!painting) return;
    auto dict = Dict();
    auto movement = dict ? dict->Find(movementId) : nullptr;
    auto runtimeRoom = movement ? movement->GetRoomByID(roomId) : nullptr;
    if (!runtimeRoom || !runtimeRoom->GetPaintingByID(paintingId)) return;
    Collect(*painting, runtimeRoom.get());
    // Recounted rather than increased, so claiming twice is harmless: with 2 collected, a new
    // claim gives 3 and repeating it still gives 3.
    room->collectedPaintingCount = CollectedIn(*room);
    SumRooms(*record);
    // Must come before the apply, which reads the record from storage; the other way round the
    // runtime objects would get the old counts.
    SaveMetaMovementProgress(*record, movementId);
    ApplyProgressToAllMovements(dict);
}

// Needs only the record's room. Without a runtime room the paintings are still marked collected,
// but their progress stays as it was.
void PlayerMetaProgressService::CompleteRoomByID(int movementId, int roomId) {
    auto record = LoadMetaMovementProgress(movementId);
    if (!record) return;
    MetaRoomProgress* room = record->Room(roomId);
    if (!room) return;
    auto dict = Dict();
    auto movement = dict ? dict->Find(movementId) : nullptr;
    auto runtimeRoom = movement ? movement->GetRoomByID(roomId) : nullptr;
    for (auto& painting : room->paintings) Collect(painting, runtimeRoom.get());
    room->collectedPaintingCount = static_cast<int>(room->paintings.size());
    SumRooms(*record);
    SaveMetaMovementProgress(*record, movementId);
    ApplyProgressToAllMovements(dict);
}

// Edits the caller's record in memory only; saving and applying are left to the caller. It returns
// false, with the record untouched, when the dictionary does not have the movement.
bool PlayerMetaProgressService::CompleteMovement(MetaMovementProgress& record) {
    auto dict = Dict();
    auto movement = dict ? dict->Find(record.id) : nullptr;
    if (!movement) return false;
    record.collectedPaintingCount = 0;
    for (auto& room : record.rooms) {
        auto runtimeRoom = movement->GetRoomByID(room.id);
        // This count comes from the runtime room, so a room the dictionary does not have adds 0 to
        // the movement's sum.
        room.collectedPaintingCount = runtimeRoom ? static_cast<int>(runtimeRoom->Paintings().size()) : 0;
        for (auto& painting : room.paintings) Collect(painting, runtimeRoom.get());
        record.collectedPaintingCount += room.collectedPaintingCount;
    }
    return true;
}

void PlayerMetaProgressService::CompleteMovementByID(int movementId) {
    auto record = LoadMetaMovementProgress(movementId);
    // The order matters: the null test on the left keeps the dereference on the right from running
    // without a record.
    if (!record || !CompleteMovement(*record)) {
        Engine::Debug::LogError("CompleteMovementByID: movement " + std::to_string(movementId) + " not found in collection.");
        return;
    }
    SaveMetaMovementProgress(*record, movementId);
    ApplyProgressToAllMovements(Dict());
}

void PlayerMetaProgressService::UnlockAllPaintings() {
    auto dict = Dict();
    if (!dict || dict->Empty()) {
        Engine::Debug::LogError("UnlockAllPaintings: No movements found in collection!");
        return;
    }
    // Each movement is saved on its own, and the apply, which goes through all of them, runs once
    // after the loop.
    for (const auto& [key, movement] : *dict) {
        auto record = LoadMetaMovementProgress(movement->ID());
        if (!record || !CompleteMovement(*record)) continue;
        SaveMetaMovementProgress(*record, movement->ID());
    }
    ApplyProgressToAllMovements(dict);
}

void PlayerMetaProgressService::UnlockHalfPaintingsRandomly() {
    auto dict = Dict();
    if (!dict || dict->Empty()) {
        Engine::Debug::LogError("UnlockHalfPaintingsRandomly: No movements found in collection!");
        return;
    }
    // Holds ids instead of pointers, since each record is loaded afresh further down.
    struct Entry {
        int movement, room, painting;
        float key;
    };
    std::vector<Entry> entries;
    for (const auto& [id, movement] : *dict)
        for (const auto& room : movement->Rooms())
            for (const auto& painting : room->Paintings()) entries.push_back({movement->ID(), room->ID(), painting->ID(), 0});
    // Each key is drawn once, before the sort. Drawing inside the comparison would give
    // contradictory answers, which std::stable_sort does not allow. Equal keys keep dictionary
    // order.
    for (auto& e : entries) e.key = MetaRandom::Value();
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    std::size_t keep = entries.size() / 2;
    // Halving rounds down, so 7 paintings keep 3. Results of 0 and 1 both become 1, so a single
    // painting is still picked.
    if (keep < 2) keep = 1;
    // With no paintings at all keep is 1, and the minimum brings it back to 0; without it, resize
    // would add an empty entry with ids of 0.
    entries.resize(std::min(keep, entries.size()));

    // By movement, then by room, in the order first kept.
    std::vector<std::pair<int, std::vector<std::pair<int, std::vector<int>>>>> grouped;
    // Grouping lets each record be loaded and saved once, however many of its paintings were
    // picked.
    for (const auto& e : entries) {
        auto m = std::find_if(grouped.begin(), grouped.end(), [&](const auto& g) { return g.first == e.movement; });
        // insert may move the elements, so the iterator it returns replaces the old one.
        if (m == grouped.end()) m = grouped.insert(grouped.end(), {e.movement, {}});
        auto r = std::find_if(m->second.begin(), m->second.end(), [&](const auto& g) { return g.first == e.room; });
        if (r == m->second.end()) r = m->second.insert(m->second.end(), {e.room, {}});
        r->second.push_back(e.painting);
    }
    for (const auto& [movementId, rooms] : grouped) {
        auto record = LoadMetaMovementProgress(movementId);
        if (!record) continue;
        auto movement = dict->Find(movementId);
        for (const auto& [roomId, paintings] : rooms) {
            MetaRoomProgress* room = record->Room(roomId);
            if (!room) continue;
            auto runtimeRoom = movement ? movement->GetRoomByID(roomId) : nullptr;
            // The pick ignores what is already owned, and such paintings are skipped here. Of 10
            // paintings 5 are picked; if 2 of those were collected before, only 3 are new.
            for (int paintingId : paintings)
                if (MetaPaintingProgress* painting = room->Painting(paintingId); painting && !painting->isCollected)
                    Collect(*painting, runtimeRoom.get());
            room->collectedPaintingCount = CollectedIn(*room);
        }
        // Sums all rooms of the record, including those without a pick, so earlier collections
        // stay counted.
        SumRooms(*record);
        SaveMetaMovementProgress(*record, movementId);
    }
    ApplyProgressToAllMovements(dict);
}

// Type descriptions of PlayerMetaProgressService.h.
LEXORA_TYPE(MetaPaintingProgress, "MetaPaintingProgress") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(id);
    LEXORA_FIELD(currentProgress);
    LEXORA_FIELD(isCollected);
}
LEXORA_TYPE(MetaRoomProgress, "MetaRoomProgress") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(id);
    LEXORA_FIELD(collectedPaintingCount);
    // The element type has its own description above; a movement's rooms nest these in turn, so
    // saving one movement record covers all three levels.
    LEXORA_FIELD(paintings);
    LEXORA_FIELD(currentPaintingId);
    LEXORA_FIELD(isCompleted);
}
LEXORA_TYPE(MetaMovementProgress, "MetaMovementProgress") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(id);
    LEXORA_FIELD(collectedPaintingCount);
    LEXORA_FIELD(rooms);
    LEXORA_FIELD(currentRoomId);
    LEXORA_FIELD(isCompleted);
}
// An abstract interface cannot be instantiated, so it is described without a factory.
LEXORA_TYPE(IPlayerMetaProgressService, "IPlayerMetaProgressService") { t.NoFactory(); }
LEXORA_TYPE(PlayerMetaProgressService, "PlayerMetaProgressService") {
    t.Interface<IPlayerMetaProgressService>();
    // The container supplies the loader through this mark; until it does, Dict returns null.
    LEXORA_FIELD(_collectionLoader).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
}
