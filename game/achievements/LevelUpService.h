// Play Games sign-in, its remote switch ("level_up_parameter" isActive) and the entry points the game
// calls after words, won levels, menu starts and the daily quests' reward. Reports go out only while
// signed in and switched on; the achievements are loaded at every sign-in whatever the switch.
#pragma once

#include <functional>
#include <memory>

#include "architecture/Delegate.h"
#include "architecture/Injection.h"
#include "architecture/Lifecycle.h"
#include "engine/core/TypeDeclare.h"
#include "game/achievements/LevelUpInterfaces.h"
#include "game/achievements/LevelUpManager.h"

namespace Engine::GamesServices {
enum class SignInStatus;
}

class LevelUpService : public Quenor::Kelvar::IInitializable, public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(LevelUpService)

public:
    static constexpr const char* FIRST_TIME_KEY = "LUP.complete_achievements_first_time";

    ~LevelUpService() override;
    void Initialize() override;
    void Dismiss() override;

    bool IsAuthenticated() const { return _isAuthenticated; }
    bool IsEnabled() const { return _isAuthenticated && _status; }
    bool Status() const { return _status; }
    Quenor::Kelvar::Delegate<bool> OnAuthenticationChanged;

    void CheckAndGiveAllAchievements(bool isMenu);
    void CheckWordAchievements();
    void CheckLongWordAchievements();
    void UpdateSevenPlusWordsLeaderboard();
    void UpdateLevelLeaderboard();
    void CheckDailyQuestAchievements();
    void TrySilentSignIn();
    void RefreshAuthStatus();
    void ManualSignIn(std::function<void(bool)> onComplete);
    bool IsCompleteAchievementsFirstTime() const;
    void SetCompleteAchievementsFirstTime(bool value);

    void ProcessAuthentication(Engine::GamesServices::SignInStatus status);
    void SetStatus();

private:
    void SignIn(bool interactive, std::function<void(bool)> onComplete = nullptr);

    bool _isAuthenticated = false;
    bool _authenticating = false;
    bool _status = false;
    bool _listening = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    std::shared_ptr<LevelUpManager> _levelUpManager;
    std::shared_ptr<ILevelUpAchievementManager> _achievementManager;
    std::shared_ptr<ILevelUpLeaderboardManager> _leaderboardManager;
};

LEXORA_DECLARE_TYPE(LevelUpService);
