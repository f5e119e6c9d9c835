// The collection: art movements, their rooms and the rooms' paintings, with the won levels each
// painting needs. Read from the shipped texts (the records below) into one runtime tree that every meta
// and museum screen reads; the player's progress is copied into the same objects after each load.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/TypeDeclare.h"
#include "framework/core/OstrelJsonMarkers.h"

namespace Engine {
struct Sprite;
}
class PatternInfo;

// ---- The shipped texts ----

// One entry of "<LANG>/collections" (and "EN/collections").
struct MovementInfo {
    std::string movementId;     // a decimal integer
    std::string movementName;   // may hold newlines
};

// One entry of "<LANG>/paintings"; ids are decimal integers written as text.
struct PaintingJsonData {
    std::string id, movementId, movementName, roomId, paintingId;
    std::string paintingName, artistName, date, description, location;
};

struct PaintingProgressInfo {
    int id = 0;
    int requiredProgress = 0;
};
struct RoomProgressInfo {
    int id = 0;
    std::vector<PaintingProgressInfo> paintings;
};
struct MovementProgressInfo {
    int id = 0;
    std::vector<RoomProgressInfo> rooms;
};
// "collection_progress" (or "collection_progress_test"): the won levels each painting needs.
struct CollectionProgressData {
    std::vector<MovementProgressInfo> movements;
};

// ---- The loader's intermediate records, one movement at a time ----

struct PaintingData {
    int id = 0;
    std::string paintingNameKey, paintingArtistKey, paintingDescriptionKey;
    int requiredProgress = 0;
    int currentProgress = 0;
    std::string paintingName, paintingArtist, paintingDescription, date, location;
    int progress = 0;
    int exhibitionId = 0;
};
struct RoomData {
    int id = 0;
    std::vector<PaintingData> paintings;
};
struct MovementData {
    int id = 0;
    std::string movementNameKey;
    std::string movementName;
    std::vector<RoomData> rooms;
};

// ---- The runtime tree ----

class MetaPainting {
public:
    MetaPainting(const PaintingData& data, int roomId, std::string movementKey, std::string movementName);

    int ID() const { return _id; }
    const std::string& Name() const { return _name; }
    const std::string& Artist() const { return _artist; }
    const std::string& Description() const { return _description; }
    const std::string& Date() const { return _date; }
    const std::string& Location() const { return _location; }
    const std::string& MovementKey() const { return _movementKey; }
    const std::string& MovementName() const { return _movementName; }
    int RoomId() const { return _roomId; }
    int TotalProgress() const { return _totalProgress; }

    int CurrentProgress() const { return _currentProgress; }
    void SetCurrentProgress(int value) { _currentProgress = value; }
    bool IsCollected() const { return _isCollected; }
    void SetIsCollected(bool value) { _isCollected = value; }
    // Null until the painting is offered as a next painting.
    const std::shared_ptr<Engine::Sprite>& Sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Engine::Sprite> sprite) { _sprite = std::move(sprite); }
    const std::shared_ptr<PatternInfo>& Pattern() const { return _pattern; }
    void SetPattern(std::shared_ptr<PatternInfo> pattern) { _pattern = std::move(pattern); }

private:
    int _id = 0;
    std::string _name, _artist, _description, _movementKey;
    int _roomId = 0;
    std::shared_ptr<Engine::Sprite> _sprite;
    std::shared_ptr<PatternInfo> _pattern;
    int _totalProgress = 0;
    int _currentProgress = 0;
    bool _isCollected = false;
    std::string _movementName, _date, _location;
};

class MetaRoom {
public:
    MetaRoom(const RoomData& data, const std::string& movementKey, const std::string& movementName);

    int ID() const { return _id; }
    const std::vector<std::shared_ptr<MetaPainting>>& Paintings() const { return _paintings; }
    int CollectedPaintingCount() const { return _collectedPaintingCount; }
    void SetCollectedPaintingCount(int value) { _collectedPaintingCount = value; }
    // The first painting of that id, or null.
    std::shared_ptr<MetaPainting> GetPaintingByID(int paintingID) const;

private:
    int _id = 0;
    int _currentPaintingID = 0;
    std::string _movementName;
    std::vector<std::shared_ptr<MetaPainting>> _paintings;
    int _collectedPaintingCount = 0;
    std::string _movementKey;
};

class MetaMovement {
public:
    void Init(const MovementData& data);

    int ID() const { return _id; }
    const std::vector<std::shared_ptr<MetaRoom>>& Rooms() const { return _rooms; }
    const std::string& Name() const { return _name; }
    // The English name with spaces and newlines as "_": names the movement's asset.
    const std::string& NameKey() const { return _nameKey; }
    int CollectedPaintingCount() const { return _collectedPaintingCount; }
    void SetCollectedPaintingCount(int value) { _collectedPaintingCount = value; }
    // The first room of that id, or null.
    std::shared_ptr<MetaRoom> GetRoomByID(int roomID) const;

private:
    int _id = 0;
    std::string _name;
    std::string _nameKey;
    std::vector<std::shared_ptr<MetaRoom>> _rooms;
    int _totalPaintingCount = 0;
    int _collectedPaintingCount = 0;
    std::shared_ptr<MetaRoom> _currentRoom;
    std::shared_ptr<MetaPainting> _currentPainting;
};

// The movements by id written in decimal ("1", "2" …), in the order of the language's list.
class MovementDictionary {
public:
    using Entry = std::pair<std::string, std::shared_ptr<MetaMovement>>;

    std::shared_ptr<MetaMovement> Find(std::string_view id) const;
    std::shared_ptr<MetaMovement> Find(int id) const { return Find(std::to_string(id)); }
    bool Contains(std::string_view id) const { return Find(id) != nullptr; }
    // Keeps the first place of an id; a second add replaces its movement.
    void Add(std::string id, std::shared_ptr<MetaMovement> movement);
    void Clear() { _entries.clear(); }
    std::size_t Count() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    std::vector<Entry>::const_iterator begin() const { return _entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return _entries.end(); }

private:
    std::vector<Entry> _entries;
};

LEXORA_DECLARE_TYPE(MovementInfo);
LEXORA_DECLARE_TYPE(PaintingJsonData);
LEXORA_DECLARE_TYPE(PaintingProgressInfo);
LEXORA_DECLARE_TYPE(RoomProgressInfo);
LEXORA_DECLARE_TYPE(MovementProgressInfo);
LEXORA_DECLARE_TYPE(CollectionProgressData);
