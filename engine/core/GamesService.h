// The platform's games service as the game sees it: sign-in, the game's achievements and leaderboards,
// and the service's own screens. Every answer comes on a later frame, on the main thread.
//
// On the desktop the service is DesktopGamesService: its side lives in a folder of its own (shared by
// every install of the user, Application::GamesServicePath), so what one install reported another
// loads. A reported percent never goes down; 100 completes the achievement, dated with the report's
// time; each leaderboard keeps its best score; the screens asked for are recorded. It knows the
// achievements reported to it so far. Tests choose the sign-in status, failed loads and reports, and
// no answer at all.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"

namespace Engine::GamesServices {

enum class SignInStatus { Success = 0, InternalError = 1, Canceled = 2 };
const char* ToString(SignInStatus status);

enum class UIStatus { Valid = 1, InternalError = -2, NotAuthorized = -3 };
const char* ToString(UIStatus status);

enum class LeaderboardTimeSpan { Daily = 1, Weekly = 2, AllTime = 3 };

struct AchievementRecord {
    std::string id;
    double percentCompleted = 0;   // 0 to 100
    bool completed = false;
    std::optional<DateTime> lastReportedDate;   // UTC; the record's "lastReportedDate", on completed ones
};

class IGamesServiceClient {
public:
    virtual ~IGamesServiceClient() = default;
    virtual void Activate(bool debugLog) = 0;
    // Automatic (no user interface) or interactive sign-in; answers once.
    virtual void Authenticate(bool interactive, std::function<void(SignInStatus)> callback) = 0;
    // The game's achievements, or none when the load failed.
    virtual void LoadAchievements(std::function<void(std::optional<std::vector<AchievementRecord>>)> callback) = 0;
    virtual void ReportProgress(const std::string& achievementId, double percent, std::function<void(bool)> callback) = 0;
    virtual void ReportScore(std::int64_t score, const std::string& leaderboardId, std::function<void(bool)> callback) = 0;
    virtual void ShowLeaderboard(const std::string& leaderboardId, LeaderboardTimeSpan span, std::function<void(UIStatus)> callback) = 0;
    virtual void ShowAchievements(std::function<void(UIStatus)> callback) = 0;
    virtual void ShowLeaderboardList() = 0;
    // False where the service's screens draw nothing the player sees (the desktop's folder).
    virtual bool DrawsScreens() const { return true; }
};

// The process's client: the desktop service unless one was set.
class GamesServiceClient {
public:
    static std::shared_ptr<IGamesServiceClient> Current();
    static void SetCurrent(std::shared_ptr<IGamesServiceClient> client);
};

class DesktopGamesService final : public IGamesServiceClient {
public:
    void Activate(bool debugLog) override;
    void Authenticate(bool interactive, std::function<void(SignInStatus)> callback) override;
    void LoadAchievements(std::function<void(std::optional<std::vector<AchievementRecord>>)> callback) override;
    void ReportProgress(const std::string& achievementId, double percent, std::function<void(bool)> callback) override;
    void ReportScore(std::int64_t score, const std::string& leaderboardId, std::function<void(bool)> callback) override;
    void ShowLeaderboard(const std::string& leaderboardId, LeaderboardTimeSpan span, std::function<void(UIStatus)> callback) override;
    void ShowAchievements(std::function<void(UIStatus)> callback) override;
    void ShowLeaderboardList() override;
    bool DrawsScreens() const override { return false; }

    // The service's side as it stands in its folder.
    static std::vector<AchievementRecord> StoredAchievements();
    static std::optional<std::int64_t> BestScore(const std::string& leaderboardId);
    // The screens asked for ("leaderboard <id> AllTime", "achievements", "leaderboards"), oldest first.
    static std::vector<std::string> ShownScreens();

    // Settings (tests, the developer tools), kept until Reset.
    static std::filesystem::path Folder();   // Application::GamesServicePath
    static void SetSignInStatus(SignInStatus status);   // what sign-ins answer (Success)
    static void FailLoads(bool fail);
    static void FailReports(bool fail);   // progress and scores
    static void HoldAnswers(bool hold);   // calls get no answer at all
    // A new process: the client signed out, answers not yet delivered dropped, the settings default.
    static void Reset();
};

}  // namespace Engine::GamesServices
