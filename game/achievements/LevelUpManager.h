// The thin layer over the Play Games client: progress and score reports, the achievements load, the
// service's screens, launching the Play Games app, and the achievements already reported complete
// ("LUP.ReportedAchievements", ids joined with ",").
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "architecture/Delegate.h"
#include "architecture/Lifecycle.h"
#include "engine/core/DateTime.h"
#include "engine/core/TypeDeclare.h"
#include "game/achievements/ReportedAchievementList.h"

class LevelUpManager : public Quenor::Kelvar::IInitializable {
public:
    static constexpr const char* REPORTED_KEY = "LUP.ReportedAchievements";
    static constexpr const char* PLAY_GAMES_PACKAGE = "com.google.android.play.games";

    struct AchievementData {
        std::string Id;
        double Progress = 0;
        bool IsCompleted = false;
        Engine::DateTime LastReportedDate;   // the minimum value when not completed or undated
    };
    using AchievementList = std::optional<std::vector<AchievementData>>;
    // success, achievements (none on failure)
    using AchievementsCallback = Quenor::Kelvar::Callback<bool, const AchievementList&>;
    // success, achievement id, percent, "Reported" or "Failed"
    using AchievementCallback = Quenor::Kelvar::Callback<bool, const std::string&, float, const std::string&>;
    // success, score, leaderboard id, "Reported" or "Failed"
    using ScoreCallback = Quenor::Kelvar::Callback<bool, std::int64_t, const std::string&, const std::string&>;

    LevelUpManager();
    ~LevelUpManager() override;
    void Initialize() override;

    void ShowDashboard();
    void ShowAchievementsUI();
    void ShowLeaderboardsList();
    bool LaunchPlayGamesApp();
    void LoadAchievements();
    void ReportAchievement(const std::string& achievementName, const std::string& achievementID, float percent, bool isSilent);
    void ReportScore(std::int64_t score, const std::string& leaderboardID);
    bool IsAchieved(const std::string& achievementID);
    const std::vector<std::string>& GetReportedAchievements();
    void SaveReportedAchievements(const std::string& achievementID);
    void Dispose() {}

    Quenor::Kelvar::Delegate<bool, const AchievementList&> OnAchievementsLoaded;
    Quenor::Kelvar::Delegate<bool, const std::string&, float, const std::string&> OnAchievementReported;
    Quenor::Kelvar::Delegate<bool, std::int64_t, const std::string&, const std::string&> OnScoreReported;

private:
    void HandleAchievementReported(bool success, const std::string& achievementID, float percent, const std::string& message);
    void HandleAchievementsLoaded(bool success, const AchievementList& achievements);

    ReportedAchievementList reportedAchievements{REPORTED_KEY};
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

LEXORA_DECLARE_TYPE(LevelUpManager);
