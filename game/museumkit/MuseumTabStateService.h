// The museum page's tabs: the last one selected, kept while the menu scene lives, and one another page
// asked to open with (the profile's achievements row).
#pragma once

#include "engine/core/TypeDeclare.h"

class MuseumTabStateService {
public:
    static constexpr int MovementsTab = 0;
    static constexpr int StatuesTab = 1;
    static constexpr int HeritagesTab = 2;
    static constexpr int AchievementsTab = 3;

    // −1 until a tab has been chosen.
    int LastSelectedTabId = -1;
    // −1 unless the next opening should show this tab; taken by that opening.
    int RequestedTabId = -1;
};

LEXORA_DECLARE_TYPE(MuseumTabStateService);
