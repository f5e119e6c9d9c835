// The two Play Games leaderboards: won levels and words of seven to ten letters. Nothing is posted
// while the administrator mode is on.
#pragma once

#include <memory>
#include <string>

#include "architecture/Injection.h"
#include "engine/core/TypeDeclare.h"
#include "game/achievements/LevelUpInterfaces.h"

class LevelUpManager;

class LevelUpLeaderboardManager : public ILevelUpLeaderboardManager {
    LEXORA_REFLECT(LevelUpLeaderboardManager)

public:
    // The leaderboards' ids on the service, from the build's id file.
    static std::string LEVEL_LEADERBOARD_ID();
    static std::string SEVEN_PLUS_WORDS_LEADERBOARD_ID();

    void SetLevelScore() override;
    void SetSevenPlusWordsScore() override;
    void Initialize() {}
    void Dismiss() {}

private:
    std::shared_ptr<LevelUpManager> _levelUpManager;
};

LEXORA_DECLARE_TYPE(LevelUpLeaderboardManager);
