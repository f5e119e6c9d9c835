// The two stored player values the UI toolkit reads: the game language and the vibration switch.
// Stand-in: the game's persistent-data facade (PersistentDataService) replaces these reads.
#pragma once

#include <string>

class StoredUiSettings {
public:
    // The stored "Language" (domain "Default"); empty when never chosen.
    static std::string Language();
    // The stored "Vibration" switch; on when never set.
    static bool Vibration();
};
