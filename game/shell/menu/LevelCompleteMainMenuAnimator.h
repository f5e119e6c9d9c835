// The menu's level-complete animation. Stand-in: the issue "Main menu: opening and level-complete animators, handwritten fader, exhibit display, and the menu's popups (notification reward, welcome gift, purchase successful, rate-us, remove-ads, force update)" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

class LevelCompleteMainMenuAnimator {
public:
    virtual ~LevelCompleteMainMenuAnimator() = default;
};

LEXORA_TYPE(LevelCompleteMainMenuAnimator, "LevelCompleteMainMenuAnimator") {}
