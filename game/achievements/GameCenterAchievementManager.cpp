/*
 * Carries achievement progress both ways between the local progress service and Game Center. On
 * the way out, progress is computed per category and ReportCategory sends its tiers one by one; on
 * the way in, a loaded list arrives as an event and is turned into cache entries for the progress
 * service. Initialize hooks up the two events that drive the way in, and Dismiss releases them.
 * The three injected services are checked for null wherever they are used, so a missing one turns
 * a call into a no-op.
 */
#include "game/achievements/GameCenterAchievementManager.h"

#include "engine/core/Debug.h"
#include "engine/core/TypeRegistry.h"

// The two subscriptions do not depend on each other: with one service missing, the other is still
// hooked up.
void GameCenterAchievementManager::Initialize() {
    if (_gameCenterManager)
        _gameCenterManager->OnAchievementsLoaded.Add(
            Quenor::Kelvar::Bind(this, &GameCenterAchievementManager::OnAchievementsLoaded, "OnAchievementsLoaded"));
    if (_achievementProgressManager)
        _achievementProgressManager->SubscribeOnRefreshRequested(
            Quenor::Kelvar::Bind(this, &GameCenterAchievementManager::OnRefreshRequested, "OnRefreshRequested"));
}

// Builds the bindings anew from the same object and method, so each pair has to stay in step with
// Initialize. An exception is logged and not passed on to whoever is tearing things down.
void GameCenterAchievementManager::Dismiss() {
    try {
        if (_gameCenterManager)
            _gameCenterManager->OnAchievementsLoaded.Remove(Quenor::Kelvar::Bind(this, &GameCenterAchievementManager::OnAchievementsLoaded));
        if (_achievementProgressManager)
            _achievementProgressManager->UnsubscribeOnRefreshRequested(Quenor::Kelvar::Bind(this, &GameCenterAchievementManager::OnRefreshRequested));
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[ACH] GameCenterAchievementManager.Dismiss: ") + e.what());
    }
}

// Reports every category first and reloads afterwards, so that the cache is renewed from a list
// asked for after the reports. The menu flag makes no difference here.
void GameCenterAchievementManager::CheckAndGiveAllAchievements(bool) {
    if (!_achievementProgressManager || !_gameCenterService || !_gameCenterManager) return;
    if (_gameCenterService->IsCompleteAchievementsFirstTime()) _firstTimeCheck = true;
    for (const auto& category : _achievementProgressManager->ComputeLocalProgress()) ReportCategory(category);
    // The stored first-time mark is cleared only after the loop has run through; an exception on
    // the way leaves it set for the next call.
    if (_firstTimeCheck) {
        _gameCenterService->SetCompleteAchievementsFirstTime(false);
        _firstTimeCheck = false;
    }
    Engine::Debug::Log("[ACH] GC re-fetching after report");
    _gameCenterManager->LoadAchievements();
}

// This and the two methods below report a single category and do not reload, so the cache stays as
// it was.
void GameCenterAchievementManager::SetLongWordsTotal() {
    if (_achievementProgressManager) ReportCategory(_achievementProgressManager->ComputeLocalCategoryProgress(AchievementCategories::TrueLexora));
}
void GameCenterAchievementManager::SetWordsTotal() {
    if (_achievementProgressManager) ReportCategory(_achievementProgressManager->ComputeLocalCategoryProgress(AchievementCategories::WordCollector));
}
void GameCenterAchievementManager::SetDailyQuestTotal() {
    if (_achievementProgressManager)
        ReportCategory(_achievementProgressManager->ComputeLocalCategoryProgress(AchievementCategories::MuseumTourMaster));
}

// An empty category sends nothing. ReportAchievement itself drops tiers already achieved, so going
// through all of them each time is harmless: with tiers at 100, 100 and 40, the first two go no
// further once they are recorded as achieved.
void GameCenterAchievementManager::ReportCategory(const std::optional<AchievementCategoryProgress>& category) {
    if (!category || !_gameCenterManager) return;
    for (const auto& tier : category->Tiers) _gameCenterManager->ReportAchievement(tier.Id, tier.Progress, false);
}

// Without a signed-in player the request is dropped, not kept for later.
void GameCenterAchievementManager::OnRefreshRequested() {
    if (_gameCenterService && _gameCenterService->IsAuthenticated() && _gameCenterManager) _gameCenterManager->LoadAchievements();
}

void GameCenterAchievementManager::OnAchievementsLoaded(bool success, const std::vector<GameCenterManager::AchievementData>& achievements,
                                                        const std::string& error) {
    // A failure carries no list: its count prints empty.
    Engine::Debug::Log(std::string("[ACH] GC OnAchievementsLoaded — success:") + (success ? "True" : "False") +
                       ", count:" + (success ? std::to_string(achievements.size()) : std::string()) + ", error:" + error);
    // A failed load leaves the cache untouched, while a successful but empty list is still handed
    // on.
    if (!success || !_achievementProgressManager) return;
    std::vector<AchievementPlatformCache::Entry> entries;
    for (const auto& a : achievements) {
        AchievementPlatformCache::Entry entry;
        entry.id = a.identifier;
        entry.percent = a.percentComplete;
        // Below 100 percent the reported date only marks the latest progress, not an unlock, so it
        // becomes 0: an entry at 60 gets 0, one at 100 keeps its date.
        entry.unlockDate = a.percentComplete >= 100.0f ? a.lastReportedDate : 0;
        entries.push_back(std::move(entry));
    }
    Engine::Debug::Log("[ACH] GC caching " + std::to_string(entries.size()) + " platform entries");
    _achievementProgressManager->CachePlatformAchievements(entries);
}

// Type descriptions of GameCenterAchievementManager.h.
LEXORA_TYPE(GameCenterAchievementManager, "GameCenterAchievementManager") {
    t.Interface<IGameCenterAchievementManager>();
    LEXORA_FIELD(_gameCenterManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_gameCenterService).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_achievementProgressManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
}
