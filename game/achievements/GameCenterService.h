// The Game Center twin of the Play Games service, called at the same places just before it. Its
// switch starts off and is only ever set off, so no gate opens and no sign-in starts on this platform.
// It keeps the weekly level wins that a Game Center leaderboard would get: the week runs from Monday
// 08:00 UTC.
#pragma once

#include <memory>

#include "architecture/Delegate.h"
#include "architecture/Injection.h"
#include "architecture/Lifecycle.h"
#include "engine/core/DateTime.h"
#include "engine/core/TypeDeclare.h"
#include "game/achievements/GameCenterInterfaces.h"
#include "game/achievements/GameCenterManager.h"

class GameCenterService : public Quenor::Kelvar::IInitializable, public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(GameCenterService)

public:
    static constexpr int WEEKLY_EVENT_RESET_DAY = 1;   // Monday
    static constexpr int WEEKLY_EVENT_RESET_UTC_HOUR = 8;
    static constexpr const char* FIRST_TIME_KEY = "GMC.complete_achievements_first_time";
    static constexpr const char* WEEKLY_COUNT_KEY = "GMC.weekly_leaderboard_level_count";
    static constexpr const char* WEEKLY_RESET_KEY = "GMC.weekly_level_win_count_reset_time";

    ~GameCenterService() override;
    void Initialize() override;
    void Dismiss() override;

    bool IsAuthenticated() const { return _isAuthenticated; }
    bool IsEnabled() const { return _isAuthenticated && _status; }
    Quenor::Kelvar::Delegate<bool> OnAuthenticationChanged;

    void CheckAndGiveAllAchievements(bool isMenu);
    void CheckWordAchievements();
    void CheckLongWordAchievements();
    void UpdateSevenPlusWordsLeaderboard();
    void UpdateLevelLeaderboard();
    void CheckDailyQuestAchievements();
    void Authenticate();
    void RefreshAuthStatus();
    bool IsCompleteAchievementsFirstTime() const;
    void SetCompleteAchievementsFirstTime(bool value);
    void OnAuthenticationComplete(bool success, const std::string& playerID, const std::string& displayName, const std::string& error);
    void SetStatus() { _status = false; }

    // Posts the week's wins on the trusted clock (nothing without server time).
    void SetWeeklyLevelWins();
    void SetNextWeeklyResetTime();
    // The first Monday 08:00 UTC after `utcNow` (today's when it is still ahead).
    static Engine::DateTime NextWeeklyReset(const Engine::DateTime& utcNow);

private:
    void StartAuthentication();

    bool _isAuthenticated = false;
    bool _authenticating = false;
    bool _status = false;
    bool _listening = false;
    std::shared_ptr<GameCenterManager> _gameCenterManager;
    std::shared_ptr<IGameCenterAchievementManager> _achievementManager;
    std::shared_ptr<IGameCenterLeaderboardManager> _leaderboardManager;
};

LEXORA_DECLARE_TYPE(GameCenterService);
