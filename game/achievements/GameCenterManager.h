// The Game Center layer. This platform has no native Game Center: every operation answers at once
// with the failure "Not on iOS device", or does nothing. The reply records of a native layer are
// parsed by the static handlers, which forward them to static callbacks that nothing sets here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "architecture/Delegate.h"
#include "architecture/Lifecycle.h"
#include "engine/core/TypeDeclare.h"
#include "framework/core/OstrelJsonMarkers.h"
#include "game/achievements/ReportedAchievementList.h"

// Gives the game one object for Game Center sign-in, scores and achievements, with replies
// delivered through instance delegates instead of return values. A subscriber has to be added
// before the operation is called, since the reply is raised inside that call. The static handlers
// form a second way in, turning JSON text into the response records below and passing their fields
// to the static callbacks. The list of reported achievement ids stands apart from both and is used
// without asking for a sign-in.
class GameCenterManager : public Quenor::Kelvar::IInitializable {
public:
    static constexpr const char* REPORTED_KEY = "GMC.ReportedAchievements";
    static constexpr const char* NOT_ON_DEVICE = "Not on iOS device";

    struct LeaderboardEntry {
        std::string playerName;
        std::int64_t score = 0;
        int rank = 0;
    };
    struct AchievementData {
        std::string identifier;
        float percentComplete = 0;
        bool completed = false;
        double lastReportedDate = 0;   // Unix seconds
    };
    // The success flag starts as false here and in the other response records, so a record whose
    // flag was never filled in reads as a failure.
    struct AuthResponse {
        bool success = false;
        std::string playerID, displayName, error;
    };
    struct ScoreResponse {
        bool success = false;
        std::int64_t score = 0;
        std::string leaderboardID, error;
    };
    struct AchievementResponse {
        bool success = false;
        std::string achievementID;
        float percentComplete = 0;
        std::string error;
    };
    // An empty score list is not by itself a failure; only the success flag tells the two apart.
    struct LeaderboardScoresResponse {
        bool success = false;
        std::vector<LeaderboardEntry> scores;
        std::string error;
    };
    struct AchievementsResponse {
        bool success = false;
        std::vector<AchievementData> achievements;
        std::string error;
    };

    using AuthenticationCallback = std::function<void(bool, const std::string&, const std::string&, const std::string&)>;
    using ScoreCallback = std::function<void(bool, std::int64_t, const std::string&, const std::string&)>;
    using AchievementCallback = std::function<void(bool, const std::string&, float, const std::string&)>;
    using LeaderboardScoresCallback = std::function<void(bool, const std::vector<LeaderboardEntry>&, const std::string&)>;
    using AchievementsCallback = std::function<void(bool, const std::vector<AchievementData>&, const std::string&)>;

    void Initialize() override;

    void Authenticate();
    void ReportAchievement(const std::string& achievementID, float percentComplete, bool isSilent);
    void ReportScore(std::int64_t score, const std::string& leaderboardID);
    void LoadAchievements();
    void LoadLeaderboardScores(const std::string& leaderboardID);
    void ShowLeaderboard(const std::string&) {}
    void ShowAchievements() {}
    void ShowDashboard() {}
    void ShowLeaderboardsList() {}
    void OpenSettings() {}
    void Dismiss() {}
    // Constant, so nothing may wait for it to turn true. GameCenterService keeps its own flag,
    // taken from the authentication reply.
    bool IsAuthenticated() const { return false; }
    // The reference is handed on from the member list, so it must not be kept beyond the life of
    // this manager.
    const std::vector<std::string>& GetReportedAchievements() { return reportedAchievements.Get(); }
    void SaveReportedAchievements(const std::string& id) { reportedAchievements.Save(id); }
    bool IsAchieved(const std::string& id) { return reportedAchievements.Contains(id); }

    // The arguments are success, player id, display name and error, as
    // GameCenterService::OnAuthenticationComplete takes them. Three of them share one type, so a
    // swapped order would still compile.
    Quenor::Kelvar::Delegate<bool, const std::string&, const std::string&, const std::string&> OnAuthenticationComplete;
    Quenor::Kelvar::Delegate<bool, std::int64_t, const std::string&, const std::string&> OnScoreReported;
    Quenor::Kelvar::Delegate<bool, const std::string&, float, const std::string&> OnAchievementReported;
    // The list arrives by reference; a follower that needs it after the call has to copy it.
    Quenor::Kelvar::Delegate<bool, const std::vector<LeaderboardEntry>&, const std::string&> OnLeaderboardScoresLoaded;
    Quenor::Kelvar::Delegate<bool, const std::vector<AchievementData>&, const std::string&> OnAchievementsLoaded;

    // Reply records of a native layer, as JSON texts.
    static void HandleAuthResponse(const std::string& json);
    static void HandleScoreResponse(const std::string& json);
    static void HandleAchievementResponse(const std::string& json);
    static void HandleLeaderboardScoresResponse(const std::string& json);
    static void HandleAchievementsResponse(const std::string& json);
    // One callback for the whole program, shared by every manager instance. Calling an empty
    // std::function throws std::bad_function_call, so it has to be tested before use.
    static inline AuthenticationCallback AuthCallback;
    static inline ScoreCallback ScoreReportCallback;
    static inline AchievementCallback AchievementReportCallback;
    static inline LeaderboardScoresCallback LeaderboardScoresLoadCallback;
    static inline AchievementsCallback AchievementsLoadCallback;

private:
    void HandleAchievementReported(bool success, const std::string& id, float percent, const std::string& error);
    void HandleAchievementsLoaded(bool success, const std::vector<AchievementData>& achievements, const std::string& error);

    // Each manager instance builds its own list, but with the same REPORTED_KEY.
    ReportedAchievementList reportedAchievements{REPORTED_KEY};
};

// Nested types can be named only after the class is complete, so these declarations follow it.
LEXORA_DECLARE_TYPE(GameCenterManager::LeaderboardEntry);
LEXORA_DECLARE_TYPE(GameCenterManager::AchievementData);
LEXORA_DECLARE_TYPE(GameCenterManager::AuthResponse);
LEXORA_DECLARE_TYPE(GameCenterManager::ScoreResponse);
LEXORA_DECLARE_TYPE(GameCenterManager::AchievementResponse);
LEXORA_DECLARE_TYPE(GameCenterManager::LeaderboardScoresResponse);
LEXORA_DECLARE_TYPE(GameCenterManager::AchievementsResponse);
LEXORA_DECLARE_TYPE(GameCenterManager);
