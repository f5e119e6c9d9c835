/*
 * Combines two conditions, signed in and switched on, and passes the game's achievement and
 * leaderboard updates on only while both hold. Sign-in answers end in ProcessAuthentication, which
 * updates the state, starts an achievements load on a new sign-in and tells the followers of
 * changes. The switch is read in Initialize and again whenever the remote config listener fires.
 * _authenticating marks a pending attempt, so the guarded entry points do not start a second one.
 */
#include "game/achievements/LevelUpService.h"

#include "engine/core/Debug.h"
#include "engine/core/GamesService.h"
#include "framework/core/RemoteConfigManager.h"
#include "game/achievements/GamesServiceCalls.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "game/core/data/RemoteConfigRecords.h"
#include "engine/core/TypeRegistry.h"

namespace {

using Engine::GamesServices::SignInStatus;

// A missing config record counts as switched off.
bool LevelUpSwitch() {
    auto config = RCService::GetLevelUpConfig();
    return config && config->isActive;
}

}  // namespace

LevelUpService::~LevelUpService() = default;

void LevelUpService::Initialize() {
    _isAuthenticated = false;
    _authenticating = false;
    _status = LevelUpSwitch();
    Quenor::Ostrel::RemoteConfigManager::AddFetchListener(Quenor::Ostrel::Listener<>(this, &LevelUpService::SetStatus, "SetStatus"));
    _listening = true;
    auto client = Engine::GamesServices::GamesServiceClient::Current();
    client->Activate(true);
    // The first attempt is made whatever the switch says, so the screens get the service's record.
    client->Authenticate(false, GamesServiceCalls::OnMainThread<SignInStatus>(_alive, [this](SignInStatus s) { ProcessAuthentication(s); }));
}

void LevelUpService::Dismiss() {
    // The listener is built anew from the same object and method to name the one to remove. The
    // flag skips the removal when Initialize has not run or Dismiss already has.
    if (_listening) Quenor::Ostrel::RemoteConfigManager::RemoveFetchListener(Quenor::Ostrel::Listener<>(this, &LevelUpService::SetStatus));
    _listening = false;
}

// Switching off does not sign the player out. It only makes IsEnabled false, and a later fetch can
// turn the reports on again without a new sign-in.
void LevelUpService::SetStatus() { _status = LevelUpSwitch(); }

void LevelUpService::ProcessAuthentication(SignInStatus status) {
    Engine::Debug::Log(std::string("[LevelUp] PGS auth result: ") + Engine::GamesServices::ToString(status));
    // The old state has to be read before it is overwritten, since both the load and the
    // notification depend on the change and not on the new value alone.
    const bool was = _isAuthenticated;
    // The pending mark is cleared before the followers run, so a follower that asks for a new
    // sign-in is not turned away by it.
    _authenticating = false;
    _isAuthenticated = status == SignInStatus::Success;
    // Only the step from signed out to signed in loads the achievements; a refresh that succeeds
    // again does not repeat the load.
    if (_isAuthenticated && !was && _levelUpManager) _levelUpManager->LoadAchievements();
    if (_isAuthenticated != was) {
        for (const auto& follower : OnAuthenticationChanged.Entries()) {
            // Each follower has its own try block, so one that throws does not keep the rest from
            // hearing about the change.
            try {
                follower(_isAuthenticated);
            } catch (const std::exception& e) {
                Engine::Debug::LogError(std::string("[LevelUp] OnAuthenticationChanged follower failed: ") + e.what());
            }
        }
    }
}

void LevelUpService::SignIn(bool interactive, std::function<void(bool)> onComplete) {
    Engine::GamesServices::GamesServiceClient::Current()->Authenticate(
        interactive, GamesServiceCalls::OnMainThread<SignInStatus>(_alive, [this, onComplete](SignInStatus s) {
            // The state is updated first, so onComplete already sees the new IsAuthenticated value
            // and the followers have been told before it runs.
            ProcessAuthentication(s);
            if (!onComplete) return;
            try {
                onComplete(s == SignInStatus::Success);
            } catch (const std::exception& e) {
                Engine::Debug::LogError(std::string("[LevelUp] ManualSignIn callback failed: ") + e.what());
            }
        }));
}

void LevelUpService::TrySilentSignIn() {
    if (_isAuthenticated || !_status || _authenticating) return;
    _authenticating = true;
    SignIn(false);
}

void LevelUpService::RefreshAuthStatus() {
    // Unlike TrySilentSignIn, this also asks while signed in, so a sign-in that has since been
    // lost is noticed and published.
    if (!_status || _authenticating) return;
    _authenticating = true;
    SignIn(false);
}

void LevelUpService::ManualSignIn(std::function<void(bool)> onComplete) {
    // The two settled cases answer at once, inside this call: true when already signed in, false
    // when the switch is off. Otherwise the answer comes later, through SignIn.
    if (_isAuthenticated) {
        if (onComplete) onComplete(true);
        return;
    }
    if (!_status) {
        if (onComplete) onComplete(false);
        return;
    }
    if (_authenticating) return;
    _authenticating = true;
    SignIn(true, std::move(onComplete));
}

// ---- gates ----

void LevelUpService::CheckAndGiveAllAchievements(bool isMenu) {
    if (!_status) return;
    if (_isAuthenticated) {
        if (_achievementManager) _achievementManager->CheckAndGiveAllAchievements(isMenu);
        return;
    }
    // Every menu start retries, without the entry points' guard.
    SignIn(false);
}

void LevelUpService::CheckLongWordAchievements() {
    if (IsEnabled() && _achievementManager) _achievementManager->SetLongWordsTotal();
}
void LevelUpService::CheckWordAchievements() {
    if (IsEnabled() && _achievementManager) _achievementManager->SetWordsTotal();
}
void LevelUpService::CheckDailyQuestAchievements() {
    if (IsEnabled() && _achievementManager) _achievementManager->SetDailyQuestTotal();
}
void LevelUpService::UpdateSevenPlusWordsLeaderboard() {
    if (IsEnabled() && _leaderboardManager) _leaderboardManager->SetSevenPlusWordsScore();
}
void LevelUpService::UpdateLevelLeaderboard() {
    if (IsEnabled() && _leaderboardManager) _leaderboardManager->SetLevelScore();
}

// Only a stored 1 reads as true; any other number reads as false.
bool LevelUpService::IsCompleteAchievementsFirstTime() const { return PersistentDataService::GetInt(FIRST_TIME_KEY) == 1; }
void LevelUpService::SetCompleteAchievementsFirstTime(bool value) { PersistentDataService::SetInt(FIRST_TIME_KEY, value ? 1 : 0); }

// Type descriptions of LevelUpService.h.
LEXORA_TYPE(LevelUpService, "LevelUpService") {
    // Nothing in this class assigns the three managers. They are marked for resolving from
    // outside, and their uses above test for null first.
    LEXORA_FIELD(_levelUpManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_achievementManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_leaderboardManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
}
