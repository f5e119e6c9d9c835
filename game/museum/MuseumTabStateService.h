// The museum page's last selected tab, kept while the menu scene lives.
#pragma once

#include "engine/core/TypeRegistry.h"

class MuseumTabStateService {
public:
    // The tab the museum page opens on: the one selected last, the first (0) at the start.
    int LastSelectedTab() const { return _lastSelectedTab; }
    void SetLastSelectedTab(int tab) {
        if (tab >= 0) _lastSelectedTab = tab;
    }

private:
    int _lastSelectedTab = 0;
};

LEXORA_TYPE(MuseumTabStateService, "MuseumTabStateService") {}
