// The Game Center leaderboards: won levels, the week's level wins and words of seven to ten letters.
// Nothing is posted while the administrator mode is on.
#pragma once

#include <memory>

#include "architecture/Injection.h"
#include "engine/core/TypeDeclare.h"
#include "game/achievements/GameCenterInterfaces.h"
#include "game/achievements/GameCenterManager.h"

class GameCenterLeaderboardManager : public IGameCenterLeaderboardManager {
    LEXORA_REFLECT(GameCenterLeaderboardManager)

public:
    static constexpr const char* LEVEL_LEADERBOARD_ID = "all_time_level_leaderboard";
    static constexpr const char* WEEKLY_LEADERBOARD_ID = "weekly_level_leaderboard1";
    static constexpr const char* SEVEN_PLUS_WORDS_LEADERBOARD_ID = "all_time_7_plus_letters_leaderboard";

    void SetLevelScore() override;
    void SetWeeklyLevelWinsScore(int weeklyLevelWins) override;
    void SetSevenPlusWordsScore() override;

private:
    std::shared_ptr<GameCenterManager> _gameCenterManager;
};

LEXORA_DECLARE_TYPE(GameCenterLeaderboardManager);
