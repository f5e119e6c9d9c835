/*
 * Runs the Game Center sign-in and passes game events to the achievement and leaderboard managers.
 * Event calls pass two gates, the status switch and the authenticated flag, before they reach a
 * manager. The sign-in reply comes back through OnAuthenticationComplete, which updates the flag
 * and tells the followers when it changed. The weekly count and its reset moment live in
 * PersistentDataService, so they outlast the object.
 */
#include "game/achievements/GameCenterService.h"

#include <cerrno>
#include <cstdlib>

#include "engine/core/Debug.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/platform/DateTimeAPI.h"
#include "game/core/data/PersistentDataService.h"
#include "engine/core/TypeRegistry.h"

namespace {

const char* GameCenterBool(bool value) { return value ? "True" : "False"; }

// The stored reset moment: 100-ns ticks with the UTC bit; the minimum when empty or not a number.
Engine::DateTime StoredWeeklyReset() {
    const std::string text = PersistentDataService::GetString(GameCenterService::WEEKLY_RESET_KEY);
    if (text.empty()) return Engine::DateTime::MinValue();
    // strtoll reports overflow only through errno and never clears it, so an old error would
    // otherwise reject a good value.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // Refuses overflow, trailing characters and text without digits; "123x" leaves end on the x
    // and counts as no stored moment.
    if (errno || !end || *end || end == text.c_str()) return Engine::DateTime::MinValue();
    try {
        return Engine::DateTime::FromBinary(value);
    } catch (const std::exception&) {
        return Engine::DateTime::MinValue();
    }
}

}  // namespace

GameCenterService::~GameCenterService() = default;

void GameCenterService::Initialize() {
    _status = false;
    _isAuthenticated = false;
    // Registered before Authenticate, so the listener is in place whatever the sign-in does.
    // Dismiss removes it by the same object and method.
    Quenor::Ostrel::RemoteConfigManager::AddFetchListener(Quenor::Ostrel::Listener<>(this, &GameCenterService::SetStatus, "SetStatus"));
    _listening = true;
    Authenticate();
}

void GameCenterService::Dismiss() {
    if (_listening) Quenor::Ostrel::RemoteConfigManager::RemoveFetchListener(Quenor::Ostrel::Listener<>(this, &GameCenterService::SetStatus));
    _listening = false;
}

void GameCenterService::StartAuthentication() {
    if (!_gameCenterManager) return;
    // Must be set before the manager is called: the reply can arrive inside Authenticate and
    // clears the flag. Set afterwards, it would stay true and block every later attempt.
    _authenticating = true;
    auto handler = Quenor::Kelvar::Bind(this, &GameCenterService::OnAuthenticationComplete, "OnAuthenticationComplete");
    // Removing first keeps a single subscription when sign-in is started again.
    _gameCenterManager->OnAuthenticationComplete.Remove(handler);
    _gameCenterManager->OnAuthenticationComplete.Add(handler);
    _gameCenterManager->Authenticate();
}

void GameCenterService::Authenticate() {
    if (_isAuthenticated || _authenticating || !_status) return;
    StartAuthentication();
}

// Unlike Authenticate, this asks again even when already signed in, so a changed sign-in state is
// noticed.
void GameCenterService::RefreshAuthStatus() {
    if (_authenticating || !_status) return;
    StartAuthentication();
}

void GameCenterService::OnAuthenticationComplete(bool success, const std::string&, const std::string& displayName, const std::string&) {
    Engine::Debug::Log(std::string("[ACH] GC Auth — success:") + GameCenterBool(success) + ", player:" + displayName);
    const bool was = _isAuthenticated;
    _authenticating = false;
    _isAuthenticated = success;
    // Achievements are loaded only on the step from signed out to signed in, not on a repeated
    // success from RefreshAuthStatus.
    if (_isAuthenticated && !was && _gameCenterManager) _gameCenterManager->LoadAchievements();
    if (_isAuthenticated != was) {
        for (const auto& follower : OnAuthenticationChanged.Entries()) {
            // Caught per follower, so one that throws does not keep the rest from hearing of the
            // change.
            try {
                follower(_isAuthenticated);
            } catch (const std::exception& e) {
                Engine::Debug::LogError(std::string("[ACH] GC OnAuthenticationChanged follower failed: ") + e.what());
            }
        }
    }
}

void GameCenterService::CheckAndGiveAllAchievements(bool isMenu) {
    if (!_status) return;
    // The check itself is dropped here, not queued; the caller has to ask again once signed in.
    if (!_isAuthenticated) {
        Authenticate();
        return;
    }
    if (_achievementManager) _achievementManager->CheckAndGiveAllAchievements(isMenu);
}

void GameCenterService::CheckLongWordAchievements() {
    if (IsEnabled() && _achievementManager) _achievementManager->SetLongWordsTotal();
}
void GameCenterService::CheckWordAchievements() {
    if (IsEnabled() && _achievementManager) _achievementManager->SetWordsTotal();
}
void GameCenterService::CheckDailyQuestAchievements() {
    if (IsEnabled() && _achievementManager) _achievementManager->SetDailyQuestTotal();
}
void GameCenterService::UpdateSevenPlusWordsLeaderboard() {
    if (IsEnabled() && _leaderboardManager) _leaderboardManager->SetSevenPlusWordsScore();
}

void GameCenterService::UpdateLevelLeaderboard() {
    if (!IsEnabled()) return;
    // The win is counted before SetWeeklyLevelWins, which reads this stored count.
    PersistentDataService::SetInt(WEEKLY_COUNT_KEY, PersistentDataService::GetInt(WEEKLY_COUNT_KEY) + 1);
    SetWeeklyLevelWins();
    if (_leaderboardManager) _leaderboardManager->SetLevelScore();
}

// Only a stored 1 means true; any other number reads as false.
bool GameCenterService::IsCompleteAchievementsFirstTime() const { return PersistentDataService::GetInt(FIRST_TIME_KEY) == 1; }
void GameCenterService::SetCompleteAchievementsFirstTime(bool value) { PersistentDataService::SetInt(FIRST_TIME_KEY, value ? 1 : 0); }

// ---- the weekly wins ----

void GameCenterService::SetWeeklyLevelWins() {
    if (!Quenor::Ostrel::DateTimeAPI::IsServerBased()) return;
    const Engine::DateTime reset = StoredWeeklyReset();
    int wins;
    // A new week starts at the reset moment itself, or when none can be read. The count becomes 1,
    // not 0, because the win just added belongs to the new week: with 12 stored, a win at the
    // reset moment makes 13, then 1.
    if (reset == Engine::DateTime::MinValue() || Quenor::Ostrel::DateTimeAPI::UtcNow() >= reset) {
        SetNextWeeklyResetTime();
        PersistentDataService::SetInt(WEEKLY_COUNT_KEY, 1);
        wins = 1;
    } else {
        wins = PersistentDataService::GetInt(WEEKLY_COUNT_KEY);
    }
    if (_leaderboardManager) _leaderboardManager->SetWeeklyLevelWinsScore(wins);
}

Engine::DateTime GameCenterService::NextWeeklyReset(const Engine::DateTime& utcNow) {
    const int dayOfWeek = static_cast<int>(utcNow.DayOfWeek());   // Sunday 0
    // Adding 7 keeps the remainder from going negative. Wednesday (3) gives 5 days and Sunday (0)
    // gives 1, both reaching Monday.
    int days = (WEEKLY_EVENT_RESET_DAY + 7 - dayOfWeek) % 7;
    // On Monday the hour decides: 07:59 keeps today's reset, while 08:00 already moves to the next
    // week.
    if (days == 0) days = utcNow.Hour() < WEEKLY_EVENT_RESET_UTC_HOUR ? 0 : 7;
    return utcNow.Date().SpecifyKind(Engine::DateTimeKind::Utc).AddHours(WEEKLY_EVENT_RESET_UTC_HOUR).AddDays(days);
}

void GameCenterService::SetNextWeeklyResetTime() {
    const Engine::DateTime next = NextWeeklyReset(Quenor::Ostrel::DateTimeAPI::UtcNow());
    // ToBinary is the counterpart of the FromBinary call in StoredWeeklyReset, so the two must
    // change together.
    PersistentDataService::SetString(WEEKLY_RESET_KEY, std::to_string(next.ToBinary()));
}

// Type descriptions of GameCenterService.h.
LEXORA_TYPE(GameCenterService, "GameCenterService") {
    LEXORA_FIELD(_gameCenterManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_achievementManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_leaderboardManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
}
