// The "new" marks of won paintings and statues not looked at yet, each list one stored text of
// entries joined by "/". A painting entry is movement_room_painting; entries of the older
// movement_painting form (without the room) are still read and match that painting in any room.
#pragma once

#include <string>

class NewPaintingHelper {
public:
    static constexpr const char* PAINTINGS_KEY = "NewPaintingIds";
    static constexpr const char* STATUES_KEY = "NewStatueIds";

    static void AddNewPainting(const std::string& movementId, const std::string& roomId, const std::string& paintingId);
    // An empty room id matches the painting in any room.
    static bool IsNewPainting(const std::string& paintingId, const std::string& movementId, const std::string& roomId = "");
    static void DeleteNewPaintings(const std::string& movementId);
    // The painting id of the movement's last-added entry, -1 if none.
    static int GetNewestPaintingId(const std::string& movementId);

    static void AddNewStatue(const std::string& statueId);
    static bool IsNewStatue(const std::string& statueId);
    static void MarkStatueSeen(const std::string& statueId);
    static void DeleteNewStatues();
};
