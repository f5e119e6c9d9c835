// The scene switches a feature may ask for; the composition's GameSceneManager carries them out.
#pragma once

#include "engine/core/TypeDeclare.h"

class ISceneManager {
public:
    virtual ~ISceneManager() = default;
    virtual void LoadGameplay() = 0;
    virtual void LoadMenu(bool isDaily) = 0;
    virtual void LoadMenuFromAdminPanel() = 0;
    virtual void LoadLanguageSelection() = 0;
    virtual void LoadDailyPuzzle() = 0;
};

LEXORA_DECLARE_TYPE(ISceneManager);
