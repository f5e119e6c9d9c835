// The Game Center managers as the rest of the game resolves them.
#pragma once

#include "engine/core/TypeDeclare.h"

// CheckAndGiveAllAchievements covers all categories; the three setters each bring one category up
// to date and take no figure, the implementation computes it.
class IGameCenterAchievementManager {
public:
    virtual ~IGameCenterAchievementManager() = default;
    virtual void CheckAndGiveAllAchievements(bool isMenu) = 0;
    virtual void SetLongWordsTotal() = 0;
    virtual void SetWordsTotal() = 0;
    virtual void SetDailyQuestTotal() = 0;
};

// Only the weekly count is passed in by the caller; the other two scores are looked up by the
// implementation.
class IGameCenterLeaderboardManager {
public:
    virtual ~IGameCenterLeaderboardManager() = default;
    virtual void SetLevelScore() = 0;
    virtual void SetWeeklyLevelWinsScore(int weeklyLevelWins) = 0;
    virtual void SetSevenPlusWordsScore() = 0;
};

LEXORA_DECLARE_TYPE(IGameCenterAchievementManager);
LEXORA_DECLARE_TYPE(IGameCenterLeaderboardManager);
