/*
 * Sends each request to the current games-service client and publishes the achievement, score and
 * load answers through three delegates, so callers learn results from those and not from return
 * values. Callbacks are wrapped by GamesServiceCalls::OnMainThread together with _alive.
 * Initialize subscribes the manager to two of its own delegates; through them a completed report
 * or a finished load updates reportedAchievements. ReportAchievement consults that list before
 * sending, which closes the loop.
 */
#include "game/achievements/LevelUpManager.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GamesService.h"
#include "engine/java/JavaRuntime.h"
#include "framework/analytics/Analytics.h"
#include "game/achievements/GamesServiceCalls.h"
#include "game/achievements/PlayGamesIds.h"
#include "engine/core/TypeRegistry.h"

namespace {

using Engine::GamesServices::AchievementRecord;
using Engine::GamesServices::GamesServiceClient;
using Engine::GamesServices::UIStatus;

const char* ReportMessage(bool success) { return success ? "Reported" : "Failed"; }

}  // namespace

LevelUpManager::LevelUpManager() = default;
LevelUpManager::~LevelUpManager() = default;

void LevelUpManager::Initialize() {
    // The returned list is ignored on purpose: the call pulls the stored ids into memory, which
    // has to happen before the first Save, because Save writes out only what memory holds.
    GetReportedAchievements();
    // ReportAchievement and LoadAchievements only publish their results. The bookkeeping depends
    // on these two subscriptions, so without them no answer would reach the reported list.
    OnAchievementReported.Add(Quenor::Kelvar::Bind(this, &LevelUpManager::HandleAchievementReported, "HandleAchievementReported"));
    OnAchievementsLoaded.Add(Quenor::Kelvar::Bind(this, &LevelUpManager::HandleAchievementsLoaded, "HandleAchievementsLoaded"));
}

// ---- screens ----

void LevelUpManager::ShowDashboard() {
    Engine::Debug::Log("[LevelUp] ShowDashboard: opening level leaderboard UI");
    GamesServiceClient::Current()->ShowLeaderboard(
        PlayGamesIds::Shipped().levelLeaderboard, Engine::GamesServices::LeaderboardTimeSpan::AllTime,
        GamesServiceCalls::OnMainThread<UIStatus>(_alive, [](UIStatus status) {
            Engine::Debug::Log(std::string("[LevelUp] ShowLeaderboardUI result: ") + Engine::GamesServices::ToString(status));
        }));
}

void LevelUpManager::ShowAchievementsUI() {
    Engine::Debug::Log("[LevelUp] ShowAchievementsUI: opening achievements UI");
    GamesServiceClient::Current()->ShowAchievements(GamesServiceCalls::OnMainThread<UIStatus>(_alive, [](UIStatus status) {
        Engine::Debug::Log(std::string("[LevelUp] ShowAchievementsUI result: ") + Engine::GamesServices::ToString(status));
    }));
}

void LevelUpManager::ShowLeaderboardsList() {
    Engine::Debug::Log("[LevelUp] ShowLeaderboardsList: opening all leaderboards UI");
    GamesServiceClient::Current()->ShowLeaderboardList();
}

bool LevelUpManager::LaunchPlayGamesApp() {
    if (!Engine::Java::JavaRuntime::Available()) {
        Engine::Debug::Log("[LevelUp] Play Games app not installed");
        return false;
    }
    try {
        using Engine::Java::JavaObject;
        JavaObject activity = Engine::Java::JavaClass(Engine::Java::PLAYER_CLASS).GetStatic<JavaObject>(Engine::Java::PLAYER_ACTIVITY_FIELD);
        JavaObject packageManager = activity.Call<JavaObject>("getPackageManager");
        JavaObject intent = packageManager.Call<JavaObject>("getLaunchIntentForPackage", std::string(PLAY_GAMES_PACKAGE));
        // Android returns null here when the package is not installed or has no launchable
        // activity, so both cases end as "not installed".
        if (!intent) {
            Engine::Debug::Log("[LevelUp] Play Games app not installed");
            return false;
        }
        activity.Call("startActivity", intent);
        return true;
    } catch (const std::exception& e) {
        // A failed Java call that surfaces as a std::exception becomes a plain false, so the
        // caller has one failure result to handle.
        Engine::Debug::LogError(std::string("[LevelUp] LaunchPlayGamesApp failed: ") + e.what());
        return false;
    }
}

// ---- achievements ----

void LevelUpManager::LoadAchievements() {
    using Records = std::optional<std::vector<AchievementRecord>>;
    GamesServiceClient::Current()->LoadAchievements(GamesServiceCalls::OnMainThread<Records>(_alive, [this](const Records& records) {
        // An absent optional means the load failed, which differs from an empty vector. An empty
        // vector is published as a success and ends up clearing the reported list.
        if (!records) {
            OnAchievementsLoaded(false, std::nullopt);
            return;
        }
        std::vector<AchievementData> loaded;
        for (const AchievementRecord& r : *records) {
            AchievementData data;
            data.Id = r.id;
            data.Progress = r.percentCompleted;
            data.IsCompleted = r.completed;
            // The date is copied only for a completed record that carries one; otherwise the field
            // keeps its default.
            if (r.completed && r.lastReportedDate) data.LastReportedDate = *r.lastReportedDate;
            loaded.push_back(std::move(data));
        }
        OnAchievementsLoaded(true, AchievementList(std::move(loaded)));
    }));
}

void LevelUpManager::ReportAchievement(const std::string& achievementName, const std::string& achievementID, float percent, bool) {
    // An id already in the reported list is not sent again, and no delegate fires for it, so a
    // caller must not wait for an answer in that case.
    if (IsAchieved(achievementID)) return;
    GamesServiceClient::Current()->ReportProgress(
        achievementID, percent, GamesServiceCalls::OnMainThread<bool>(_alive, [this, achievementName, achievementID, percent](bool success) {
            if (percent >= 100.0f) {
                Quenor::Ostrel::EventParams params;
                params.emplace_back("platform", Engine::Application::Platform());
                params.emplace_back("name", achievementName);
                Quenor::Ostrel::Analytics::LogEvent("achievement_unlocked", params);
            }
            // Both outcomes are published. On success at 100 percent HandleAchievementReported
            // then stores the id, which stops later reports of it.
            OnAchievementReported(success, achievementID, percent, std::string(ReportMessage(success)));
        }));
}

void LevelUpManager::ReportScore(std::int64_t score, const std::string& leaderboardID) {
    GamesServiceClient::Current()->ReportScore(score, leaderboardID,
                                               GamesServiceCalls::OnMainThread<bool>(_alive, [this, score, leaderboardID](bool success) {
                                                   OnScoreReported(success, score, leaderboardID, std::string(ReportMessage(success)));
                                               }));
}

// ---- the reported list ----

bool LevelUpManager::IsAchieved(const std::string& achievementID) { return reportedAchievements.Contains(achievementID); }
const std::vector<std::string>& LevelUpManager::GetReportedAchievements() { return reportedAchievements.Get(); }
void LevelUpManager::SaveReportedAchievements(const std::string& achievementID) { reportedAchievements.Save(achievementID); }

void LevelUpManager::HandleAchievementReported(bool success, const std::string& achievementID, float percent, const std::string&) {
    // The list is checked again because two reports of one id can be under way before either is
    // saved, and Save does not look for duplicates. A successful report at 60 percent is not
    // stored, so later progress can still be sent.
    if (success && percent >= 100.0f && !IsAchieved(achievementID)) SaveReportedAchievements(achievementID);
}

void LevelUpManager::HandleAchievementsLoaded(bool success, const AchievementList& achievements) {
    // A failed load says nothing about what is complete, so the stored list stays as it was.
    if (!success) return;
    std::vector<std::string> completed;
    if (achievements)
        for (const AchievementData& a : *achievements)
            if (a.IsCompleted) completed.push_back(a.Id);
    // The service's answer wins over the local list. With "a,b" stored and only b completed in the
    // answer, the list becomes "b", and a can be reported again.
    reportedAchievements.Replace(completed);
}

// Type descriptions of LevelUpManager.h.
LEXORA_TYPE(LevelUpManager, "LevelUpManager") {}
