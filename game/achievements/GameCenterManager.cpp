/*
 * Offers the Game Center calls and announces their outcome through events, each call here
 * answering at once with a failure and the NOT_ON_DEVICE text. Two of the events are also heard by
 * the class itself, which keeps the set of achievements already completed so that they are not
 * reported again. A second path takes JSON replies: each Handle...Response method parses its
 * record and passes it to a static callback, if one is set.
 */
#include "game/achievements/GameCenterManager.h"

#include <stdexcept>

#include "engine/core/Debug.h"
#include "framework/core/OstrelJson.h"
#include "engine/core/TypeRegistry.h"

namespace {

// Parses in two steps, so that valid JSON of the wrong shape, such as a list or a bare number, is
// refused with a clear message before the fields are bound.
template <class T> T ParseGameCenterReply(const std::string& json) {
    Quenor::Ostrel::JsonObject node = Quenor::Ostrel::OstrelJson::Deserialize(std::string_view(json));
    if (node.Kind() != Quenor::Ostrel::JsonKind::Object) throw std::runtime_error("not a JSON object");
    return Quenor::Ostrel::OstrelJson::Deserialize<T>(node, Quenor::Ostrel::OstrelJson::BINDING_FLAGS);
}

// A reply that does not parse still answers: a failure with the parser's message.
template <class T, class OnParsed, class OnFailed>
void HandleGameCenterReply(const std::string& json, const char* what, OnParsed onParsed, OnFailed onFailed) {
    // Made outside the try block because it is needed after it; T therefore has to be default
    // constructible.
    T reply;
    try {
        reply = ParseGameCenterReply<T>(json);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("GameCenter/Error parsing ") + what + " response: " + e.what());
        onFailed(std::string(e.what()));
        return;
    }
    // Outside the try block on purpose: an exception thrown by a callback is not taken for a
    // parsing error and does not set off the failure callback as well.
    onParsed(reply);
}

}  // namespace

// Listens to its own events, so successful reports and loads update the achieved set whoever asked
// for them.
void GameCenterManager::Initialize() {
    GetReportedAchievements();
    OnAchievementReported.Add(Quenor::Kelvar::Bind(this, &GameCenterManager::HandleAchievementReported, "HandleAchievementReported"));
    OnAchievementsLoaded.Add(Quenor::Kelvar::Bind(this, &GameCenterManager::HandleAchievementsLoaded, "HandleAchievementsLoaded"));
}

void GameCenterManager::Authenticate() { OnAuthenticationComplete(false, std::string(), std::string(), std::string(NOT_ON_DEVICE)); }

void GameCenterManager::ReportAchievement(const std::string& achievementID, float percentComplete, bool) {
    // An achievement already completed ends here without any event, so a caller cannot count on an
    // answer to every report.
    if (IsAchieved(achievementID)) return;
    OnAchievementReported(false, achievementID, percentComplete, std::string(NOT_ON_DEVICE));
}

void GameCenterManager::ReportScore(std::int64_t score, const std::string& leaderboardID) {
    OnScoreReported(false, score, leaderboardID, std::string(NOT_ON_DEVICE));
}

// The list is empty because the load failed, not because the player has nothing; listeners have to
// look at the flag first.
void GameCenterManager::LoadAchievements() { OnAchievementsLoaded(false, std::vector<AchievementData>{}, std::string(NOT_ON_DEVICE)); }

void GameCenterManager::LoadLeaderboardScores(const std::string&) {
    OnLeaderboardScoresLoaded(false, std::vector<LeaderboardEntry>{}, std::string(NOT_ON_DEVICE));
}

void GameCenterManager::HandleAchievementReported(bool success, const std::string& id, float percent, const std::string&) {
    // Only a confirmed and finished achievement is recorded. A success at 80 percent is not, so
    // that its later progress can still be reported, and the last test keeps an id from being
    // saved twice.
    if (success && percent >= 100.0f && !IsAchieved(id)) SaveReportedAchievements(id);
}

void GameCenterManager::HandleAchievementsLoaded(bool success, const std::vector<AchievementData>& achievements, const std::string&) {
    // A failure must not reach Replace, or its empty list would wipe out the recorded set.
    if (!success) return;
    std::vector<std::string> completed;
    for (const auto& a : achievements)
        if (a.completed) completed.push_back(a.identifier);
    // The loaded list takes the place of the old set, it is not merged: with A and B recorded and
    // only B and C completed in the list, B and C remain.
    reportedAchievements.Replace(completed);
}

// ---- reply records ----

void GameCenterManager::HandleAuthResponse(const std::string& json) {
    // The lambdas capture nothing and reach the callback as a static member. It may be unset, so
    // both paths test it before calling. If parsing fails the listener still hears of it, with
    // blank ids and the parser's message.
    HandleGameCenterReply<AuthResponse>(
        json, "authentication",
        [](const AuthResponse& r) { if (AuthCallback) AuthCallback(r.success, r.playerID, r.displayName, r.error); },
        [](const std::string& error) { if (AuthCallback) AuthCallback(false, "", "", error); });
}

// The score 0 and the blank board id of an unreadable reply are fillers; only the false flag and
// the message mean something.
void GameCenterManager::HandleScoreResponse(const std::string& json) {
    HandleGameCenterReply<ScoreResponse>(
        json, "score",
        [](const ScoreResponse& r) { if (ScoreReportCallback) ScoreReportCallback(r.success, r.score, r.leaderboardID, r.error); },
        [](const std::string& error) { if (ScoreReportCallback) ScoreReportCallback(false, 0, "", error); });
}

// An unreadable reply cannot say which achievement it was about, so the failure comes with an
// empty id and 0 percent.
void GameCenterManager::HandleAchievementResponse(const std::string& json) {
    HandleGameCenterReply<AchievementResponse>(
        json, "achievement",
        [](const AchievementResponse& r) {
            if (AchievementReportCallback) AchievementReportCallback(r.success, r.achievementID, r.percentComplete, r.error);
        },
        [](const std::string& error) { if (AchievementReportCallback) AchievementReportCallback(false, "", 0.0f, error); });
}

// A failure passes an empty list, so a listener can go through the scores without a special case.
void GameCenterManager::HandleLeaderboardScoresResponse(const std::string& json) {
    HandleGameCenterReply<LeaderboardScoresResponse>(
        json, "leaderboard scores",
        [](const LeaderboardScoresResponse& r) { if (LeaderboardScoresLoadCallback) LeaderboardScoresLoadCallback(r.success, r.scores, r.error); },
        [](const std::string& error) { if (LeaderboardScoresLoadCallback) LeaderboardScoresLoadCallback(false, {}, error); });
}

// Hands the parsed list to the load callback and does not touch the achieved set itself; that is
// done by HandleAchievementsLoaded.
void GameCenterManager::HandleAchievementsResponse(const std::string& json) {
    HandleGameCenterReply<AchievementsResponse>(
        json, "achievements",
        [](const AchievementsResponse& r) { if (AchievementsLoadCallback) AchievementsLoadCallback(r.success, r.achievements, r.error); },
        [](const std::string& error) { if (AchievementsLoadCallback) AchievementsLoadCallback(false, {}, error); });
}

// Type descriptions of GameCenterManager.h.
LEXORA_TYPE(GameCenterManager::LeaderboardEntry, "GameCenterManager+LeaderboardEntry") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(playerName); LEXORA_FIELD(score); LEXORA_FIELD(rank);
}
LEXORA_TYPE(GameCenterManager::AchievementData, "GameCenterManager+AchievementData") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(identifier); LEXORA_FIELD(percentComplete); LEXORA_FIELD(completed); LEXORA_FIELD(lastReportedDate);
}
// The reply records share `success` and `error` and add their own payload. The field names listed
// are the ones described to the JSON reader, so renaming a member also changes what it is matched
// by.
LEXORA_TYPE(GameCenterManager::AuthResponse, "GameCenterManager+AuthResponse") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(success); LEXORA_FIELD(playerID); LEXORA_FIELD(displayName); LEXORA_FIELD(error);
}
LEXORA_TYPE(GameCenterManager::ScoreResponse, "GameCenterManager+ScoreResponse") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(success); LEXORA_FIELD(score); LEXORA_FIELD(leaderboardID); LEXORA_FIELD(error);
}
LEXORA_TYPE(GameCenterManager::AchievementResponse, "GameCenterManager+AchievementResponse") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(success); LEXORA_FIELD(achievementID); LEXORA_FIELD(percentComplete); LEXORA_FIELD(error);
}
LEXORA_TYPE(GameCenterManager::LeaderboardScoresResponse, "GameCenterManager+LeaderboardScoresResponse") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(success); LEXORA_FIELD(scores); LEXORA_FIELD(error);
}
LEXORA_TYPE(GameCenterManager::AchievementsResponse, "GameCenterManager+AchievementsResponse") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(success); LEXORA_FIELD(achievements); LEXORA_FIELD(error);
}
// Registered by name alone, with no fields or interface described: it is injected as the concrete
// class.
LEXORA_TYPE(GameCenterManager, "GameCenterManager") {}
