// The museum page's last selected tab, kept while the menu scene lives.
#pragma once

#include "engine/core/TypeDeclare.h"

class MuseumTabStateService {
public:
    // −1 until a tab has been chosen.
    int LastSelectedTabId = -1;
};

LEXORA_DECLARE_TYPE(MuseumTabStateService);
