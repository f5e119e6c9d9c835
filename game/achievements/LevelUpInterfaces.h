// The Play Games managers as the rest of the game resolves them.
#pragma once

#include "engine/core/TypeDeclare.h"

// Separates callers from the Play Games classes: they trigger reports through these pure virtual
// calls and get no result back.
class ILevelUpAchievementManager {
public:
    virtual ~ILevelUpAchievementManager() = default;
    virtual void CheckAndGiveAllAchievements(bool isMenu) = 0;
    virtual void SetLongWordsTotal() = 0;
    virtual void SetWordsTotal() = 0;
    virtual void SetDailyQuestTotal() = 0;
};

class ILevelUpLeaderboardManager {
public:
    // Virtual, so deleting through the interface runs the derived destructor.
    virtual ~ILevelUpLeaderboardManager() = default;
    virtual void SetLevelScore() = 0;
    virtual void SetSevenPlusWordsScore() = 0;
};

LEXORA_DECLARE_TYPE(ILevelUpAchievementManager);
LEXORA_DECLARE_TYPE(ILevelUpLeaderboardManager);
