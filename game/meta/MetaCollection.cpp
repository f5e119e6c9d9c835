#include "game/meta/MetaCollection.h"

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
    for (const auto& painting : _paintings)
        if (painting->ID() == paintingID) return painting;
    return nullptr;
}

void MetaMovement::Init(const MovementData& data) {
    _id = data.id;
    _name = data.movementName;
    _nameKey = data.movementNameKey;
    _rooms.clear();
    _rooms.reserve(data.rooms.size());
    for (const RoomData& room : data.rooms) _rooms.push_back(std::make_shared<MetaRoom>(room, _nameKey, _name));
}

std::shared_ptr<MetaRoom> MetaMovement::GetRoomByID(int roomID) const {
    for (const auto& room : _rooms)
        if (room->ID() == roomID) return room;
    return nullptr;
}

std::shared_ptr<MetaMovement> MovementDictionary::Find(std::string_view id) const {
    for (const auto& [key, movement] : _entries)
        if (key == id) return movement;
    return nullptr;
}

void MovementDictionary::Add(std::string id, std::shared_ptr<MetaMovement> movement) {
    for (auto& [key, existing] : _entries)
        if (key == id) {
            existing = std::move(movement);
            return;
        }
    _entries.emplace_back(std::move(id), std::move(movement));
}
