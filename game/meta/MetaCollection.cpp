/*
 * Builds the collection's tree from loaded data: a movement creates its rooms and a room its
 * paintings, handing down the movement's key and name and the room's id so that each painting
 * carries them. Lookups walk the lists in order and return null when no id matches. The type
 * descriptions at the end cover the records read from JSON.
 */
#include "game/meta/MetaCollection.h"
#include "engine/core/TypeRegistry.h"

// Progress is taken over as given; nothing here holds currentProgress within requiredProgress.
MetaPainting::MetaPainting(const PaintingData& data, int roomId, std::string movementKey, std::string movementName)
    : _id(data.id), _name(data.paintingName), _artist(data.paintingArtist), _description(data.paintingDescription),
      _movementKey(std::move(movementKey)), _roomId(roomId), _totalProgress(data.requiredProgress),
      _currentProgress(data.currentProgress), _movementName(std::move(movementName)), _date(data.date),
      _location(data.location) {}

MetaRoom::MetaRoom(const RoomData& data, const std::string& movementKey, const std::string& movementName)
    : _id(data.id), _movementName(movementName), _movementKey(movementKey) {
    _paintings.reserve(data.paintings.size());
    for (const PaintingData& painting : data.paintings)
        _paintings.push_back(std::make_shared<MetaPainting>(painting, data.id, movementKey, movementName));
}

std::shared_ptr<MetaPainting> MetaRoom::GetPaintingByID(int paintingID) const {
    // If two paintings share an id, the first in data order is found.
    for (const auto& painting : _paintings)
        if (painting->ID() == paintingID) return painting;
    return nullptr;
}

void MetaMovement::Init(const MovementData& data) {
    _id = data.id;
    _name = data.movementName;
    _nameKey = data.movementNameKey;
    // Lets Init run again on the same movement. Rooms handed out earlier stay alive for their
    // holders but no longer belong to it.
    _rooms.clear();
    _rooms.reserve(data.rooms.size());
    // Uses the key and name set above, so those assignments must come first.
    for (const RoomData& room : data.rooms) _rooms.push_back(std::make_shared<MetaRoom>(room, _nameKey, _name));
}

std::shared_ptr<MetaRoom> MetaMovement::GetRoomByID(int roomID) const {
    for (const auto& room : _rooms)
        if (room->ID() == roomID) return room;
    return nullptr;
}

std::shared_ptr<MetaMovement> MovementDictionary::Find(std::string_view id) const {
    // Ids are compared as exact text: "1" and "01" are different movements.
    for (const auto& [key, movement] : _entries)
        if (key == id) return movement;
    return nullptr;
}

void MovementDictionary::Add(std::string id, std::shared_ptr<MetaMovement> movement) {
    for (auto& [key, existing] : _entries)
        if (key == id) {
            // A known id keeps its place and only its movement is replaced. With "1", "2" and "3"
            // stored, adding "2" again leaves three entries in the same order.
            existing = std::move(movement);
            return;
        }
    _entries.emplace_back(std::move(id), std::move(movement));
}

// Type descriptions of MetaCollection.h.
LEXORA_TYPE(MovementInfo, "MovementInfo") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(movementId);
    LEXORA_FIELD(movementName);
}
// A flat record: each painting repeats its movement and room, unlike the nested progress data
// below.
LEXORA_TYPE(PaintingJsonData, "PaintingJsonData") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(id);
    LEXORA_FIELD(movementId);
    LEXORA_FIELD(movementName);
    LEXORA_FIELD(roomId);
    LEXORA_FIELD(paintingId);
    LEXORA_FIELD(paintingName);
    LEXORA_FIELD(artistName);
    LEXORA_FIELD(date);
    LEXORA_FIELD(description);
    LEXORA_FIELD(location);
}
LEXORA_TYPE(PaintingProgressInfo, "PaintingProgressInfo") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(id);
    LEXORA_FIELD(requiredProgress);
}
LEXORA_TYPE(RoomProgressInfo, "RoomProgressInfo") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(id);
    LEXORA_FIELD(paintings);
}
LEXORA_TYPE(MovementProgressInfo, "MovementProgressInfo") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(id);
    LEXORA_FIELD(rooms);
}
// Root of the nested progress data: movements list rooms, rooms list paintings, and the required
// progress sits on the painting.
LEXORA_TYPE(CollectionProgressData, "CollectionProgressData") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(movements);
}
