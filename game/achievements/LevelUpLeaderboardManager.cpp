/*
 * Works out the two leaderboard scores from saved progress and hands them to LevelUpManager. Each
 * post computes the full total afresh, so no score is kept here.
 */
#include "game/achievements/LevelUpLeaderboardManager.h"

#include <algorithm>

#include "framework/core/SuperUser.h"
#include "game/achievements/AchievementProgressService.h"
#include "game/achievements/LevelUpAchievementManager.h"
#include "game/achievements/LevelUpManager.h"
#include "game/core/data/PersistentDataService.h"
#include "engine/core/TypeRegistry.h"

// Looked up at every call, so an id file that is found later is picked up.
std::string LevelUpLeaderboardManager::LEVEL_LEADERBOARD_ID() { return PlayGamesIds::Shipped().levelLeaderboard; }
std::string LevelUpLeaderboardManager::SEVEN_PLUS_WORDS_LEADERBOARD_ID() { return PlayGamesIds::Shipped().sevenPlusWordsLeaderboard; }

void LevelUpLeaderboardManager::SetLevelScore() {
    if (Quenor::Ostrel::SuperUser::IsActive() || !_levelUpManager) return;
    // The current level is not yet won: level 5 posts 4. A stored 0 would give -1, so the result
    // is held at 0.
    const int won = std::max(0, PersistentDataService::GetInt("CurrentLevel") - 1);
    _levelUpManager->ReportScore(won, LEVEL_LEADERBOARD_ID());
}

void LevelUpLeaderboardManager::SetSevenPlusWordsScore() {
    if (Quenor::Ostrel::SuperUser::IsActive() || !_levelUpManager) return;
    // The explicit 64-bit type lets std::max take the literal 0 beside the count.
    _levelUpManager->ReportScore(std::max<std::int64_t>(0, AchievementProgressService::SevenPlusWordCount()), SEVEN_PLUS_WORDS_LEADERBOARD_ID());
}

// Type descriptions of LevelUpLeaderboardManager.h.
LEXORA_TYPE(LevelUpLeaderboardManager, "LevelUpLeaderboardManager") {
    t.Interface<ILevelUpLeaderboardManager>();
    LEXORA_FIELD(_levelUpManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
}
