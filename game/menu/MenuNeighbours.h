// What the menu asks of subsystems that are not built yet, as replaceable hooks. Stand-in: the
// heritage feature replaces it.
#pragma once

#include <functional>

struct MenuNeighbours {
    // HeritageService::IsArtifactActive().
    static std::function<bool()>& IsArtifactActive();
    // DateTimeAPI::Now as the local date yyyymmdd (the "seen today" checks compare whole dates).
    static std::function<int()>& Today();
    static void Reset();
};
