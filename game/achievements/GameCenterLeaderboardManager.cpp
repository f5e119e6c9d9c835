/*
 * Posts three scores, each to its own leaderboard, through the shared Game Center manager. Every
 * method first checks the administrator mode and the manager, and posts nothing if the mode is on
 * or the manager is missing.
 */
#include "game/achievements/GameCenterLeaderboardManager.h"

#include <algorithm>

#include "framework/core/SuperUser.h"
#include "game/achievements/AchievementProgressService.h"
#include "game/core/data/PersistentDataService.h"
#include "engine/core/TypeRegistry.h"

void GameCenterLeaderboardManager::SetLevelScore() {
    if (Quenor::Ostrel::SuperUser::IsActive() || !_gameCenterManager) return;
    // The level being played is not won yet, hence one less: level 12 posts 11, level 1 posts 0,
    // and a stored 0 also posts 0, not -1.
    _gameCenterManager->ReportScore(std::max(0, PersistentDataService::GetInt("CurrentLevel") - 1), LEVEL_LEADERBOARD_ID);
}

void GameCenterLeaderboardManager::SetWeeklyLevelWinsScore(int weeklyLevelWins) {
    if (Quenor::Ostrel::SuperUser::IsActive() || !_gameCenterManager) return;
    _gameCenterManager->ReportScore(weeklyLevelWins, WEEKLY_LEADERBOARD_ID);
}

void GameCenterLeaderboardManager::SetSevenPlusWordsScore() {
    if (Quenor::Ostrel::SuperUser::IsActive() || !_gameCenterManager) return;
    // The type is spelled out because max needs both arguments alike and the literal 0 is an int.
    _gameCenterManager->ReportScore(std::max<std::int64_t>(0, AchievementProgressService::SevenPlusWordCount()), SEVEN_PLUS_WORDS_LEADERBOARD_ID);
}

// Type descriptions of GameCenterLeaderboardManager.h.
LEXORA_TYPE(GameCenterLeaderboardManager, "GameCenterLeaderboardManager") {
    t.Interface<IGameCenterLeaderboardManager>();
    LEXORA_FIELD(_gameCenterManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
}
