// The first tap of a menu visit. Stand-in: the issue "Main menu: composition, play button and currency holders, navigation bar, feature buttons, first-tap tracker, background, notification badge, button widgets and feature visibility, info boxes, menu-to-level transition" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

class MainMenuFirstTapTracker {
public:
    virtual ~MainMenuFirstTapTracker() = default;
};

LEXORA_TYPE(MainMenuFirstTapTracker, "MainMenuFirstTapTracker") {}
