/*
 * Carries local achievement progress to Play Games and brings the service's own progress back into
 * the cache. The id file is parsed once into a map from tier to service id, and Initialize builds
 * the reverse map from it. Reports go out through ReportCategory using the first map; loaded
 * achievements return through OnAchievementsLoaded using the second. Initialize must therefore run
 * before any loaded list can be matched, and Dismiss undoes its subscriptions.
 */
#include "game/achievements/LevelUpAchievementManager.h"

#include <set>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "game/achievements/AchievementProgressService.h"
#include "game/achievements/LevelUpService.h"
#include "engine/core/TypeRegistry.h"

// ---- the build's ids ----

PlayGamesIds PlayGamesIds::Parse(std::string_view text) {
    PlayGamesIds ids;
    // The tier ids known to the code are gathered first, both to refuse unknown names and to find
    // tiers the file leaves out.
    std::set<std::string> tiers, serviceIds;
    for (const auto& row : AchievementProgressService::Categories())
        for (std::size_t i = 0; i < row.Tiers.size(); ++i) tiers.insert(AchievementProgressService::TierId(row, static_cast<int>(i)));
    std::istringstream in{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank and comment lines are skipped, so the number in a problem matches
        // the file.
        ++number;
        // Everything from the hash on is dropped, so a comment may also follow an entry.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string kind, name, id, extra;
        if (!(words >> kind)) continue;
        auto problem = [&](const std::string& what) { ids.problems.push_back("line " + std::to_string(number) + ": " + what); };
        if (!(words >> name >> id) || (words >> extra)) {
            problem("expected three words");
            continue;
        }
        // The id is claimed before kind and name are checked, so an id on a refused entry still
        // counts as used. Unique ids are what let Initialize reverse the map without losing a
        // tier.
        if (!serviceIds.insert(id).second) {
            problem("the id " + id + " is used twice");
            continue;
        }
        if (kind == "achievement") {
            // emplace leaves an existing entry alone, so the first id listed for a tier stays.
            if (!tiers.count(name)) problem("no tier " + name);
            else if (!ids.achievements.emplace(name, id).second) problem("the tier " + name + " is listed twice");
        } else if (kind == "leaderboard" && (name == "level" || name == "seven_plus_words")) {
            std::string& slot = name == "level" ? ids.levelLeaderboard : ids.sevenPlusWordsLeaderboard;
            if (!slot.empty()) problem("the leaderboard " + name + " is listed twice");
            else slot = id;
        } else {
            problem("unknown entry " + kind + " " + name);
        }
    }
    // The set is sorted, so missing tiers are reported in a stable order.
    for (const auto& tier : tiers)
        if (!ids.achievements.count(tier)) ids.problems.push_back("no id for " + tier);
    if (ids.levelLeaderboard.empty()) ids.problems.push_back("no id for the level leaderboard");
    if (ids.sevenPlusWordsLeaderboard.empty()) ids.problems.push_back("no id for the seven-plus-words leaderboard");
    return ids;
}

// Returns a reference to a static object, either the parsed ids or an empty set, so callers may
// hold it for the rest of the program.
const PlayGamesIds& PlayGamesIds::Shipped() {
    // Kept once read; a missing file is looked for again at the next use.
    static std::optional<PlayGamesIds> shipped;
    static const PlayGamesIds none;
    if (shipped) return *shipped;
    std::optional<std::string> text = Engine::Resources::LoadText(Path);
    if (!text) {
        Engine::Debug::LogError(std::string("[LevelUp] The Play Games ids are missing: ") + Path);
        return none;
    }
    shipped = Parse(*text);
    // Problems are logged once, right after parsing; the entries that were good stay in use.
    for (const auto& problem : shipped->problems) Engine::Debug::LogError("[LevelUp] " + std::string(Path) + " " + problem);
    return *shipped;
}

// ---- the manager ----

LevelUpAchievementManager::LevelUpAchievementManager() : _achievementMap(PlayGamesIds::Shipped().achievements) {}

void LevelUpAchievementManager::Initialize() {
    // Cleared first, so a repeated call rebuilds the map instead of adding to old entries.
    _reverseAchievementMap.clear();
    for (const auto& [tier, id] : _achievementMap) _reverseAchievementMap[id] = tier;
    if (_levelUpManager)
        _levelUpManager->OnAchievementsLoaded.Add(Quenor::Kelvar::Bind(this, &LevelUpAchievementManager::OnAchievementsLoaded, "OnAchievementsLoaded"));
    if (_achievementProgressManager)
        _achievementProgressManager->SubscribeOnRefreshRequested(
            Quenor::Kelvar::Bind(this, &LevelUpAchievementManager::OnRefreshRequested, "OnRefreshRequested"));
}

void LevelUpAchievementManager::Dismiss() {
    // An exception from either removal is logged here and does not leave Dismiss.
    try {
        if (_levelUpManager)
            _levelUpManager->OnAchievementsLoaded.Remove(Quenor::Kelvar::Bind(this, &LevelUpAchievementManager::OnAchievementsLoaded));
        if (_achievementProgressManager)
            _achievementProgressManager->UnsubscribeOnRefreshRequested(Quenor::Kelvar::Bind(this, &LevelUpAchievementManager::OnRefreshRequested));
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[LevelUp] LevelUpAchievementManager.Dismiss: ") + e.what());
    }
}

void LevelUpAchievementManager::CheckAndGiveAllAchievements(bool) {
    if (!_achievementProgressManager || !_levelUpService || !_levelUpManager) return;
    if (_levelUpService->IsCompleteAchievementsFirstTime()) _firstTimeCheck = true;
    // Each category is computed from local data, then sent tier by tier.
    for (const auto& category : _achievementProgressManager->ComputeLocalProgress()) ReportCategory(category);
    // The stored flag is cleared only after the loop, so an exception while reporting leaves it
    // set for the next call.
    if (_firstTimeCheck) {
        _levelUpService->SetCompleteAchievementsFirstTime(false);
        _firstTimeCheck = false;
    }
    // Requested after the reports; OnAchievementsLoaded takes the answer into the cache.
    _levelUpManager->LoadAchievements();
}

void LevelUpAchievementManager::SetLongWordsTotal() {
    if (_achievementProgressManager) ReportCategory(_achievementProgressManager->ComputeLocalCategoryProgress(AchievementCategories::TrueLexora));
}
void LevelUpAchievementManager::SetWordsTotal() {
    if (_achievementProgressManager) ReportCategory(_achievementProgressManager->ComputeLocalCategoryProgress(AchievementCategories::WordCollector));
}
void LevelUpAchievementManager::SetDailyQuestTotal() {
    if (_achievementProgressManager)
        ReportCategory(_achievementProgressManager->ComputeLocalCategoryProgress(AchievementCategories::MuseumTourMaster));
}

// An empty optional means there is nothing to report and is ignored.
void LevelUpAchievementManager::ReportCategory(const std::optional<AchievementCategoryProgress>& category) {
    if (!category || !_levelUpManager) return;
    for (const auto& tier : category->Tiers) {
        auto it = _achievementMap.find(tier.Id);
        if (it == _achievementMap.end()) {
            Engine::Debug::LogError("[LevelUp] Achievement ID not found in map: " + tier.Id);
            // An unmapped tier ends the whole category: the tiers before it have been sent, those
            // after it are not.
            return;
        }
        _levelUpManager->ReportAchievement(tier.Id, it->second, tier.Progress, false);
    }
}

void LevelUpAchievementManager::OnRefreshRequested() {
    if (_levelUpService && _levelUpService->IsAuthenticated() && _levelUpManager) _levelUpManager->LoadAchievements();
}

void LevelUpAchievementManager::OnAchievementsLoaded(bool success, const LevelUpManager::AchievementList& achievements) {
    // The list is a pointer-like value and may be null, so it is tested before being dereferenced.
    if (!success || !achievements || !_achievementProgressManager) return;
    std::vector<AchievementPlatformCache::Entry> entries;
    for (const auto& a : *achievements) {
        auto it = _reverseAchievementMap.find(a.Id);
        // Service ids without a tier in the build's file are passed over.
        if (it == _reverseAchievementMap.end()) continue;
        AchievementPlatformCache::Entry entry;
        entry.id = it->second;
        entry.percent = static_cast<float>(a.Progress);
        // A date is set only for a completed achievement with a real report date; otherwise the
        // entry keeps its default.
        if (a.IsCompleted && a.LastReportedDate > Engine::DateTime::MinValue())
            entry.unlockDate = static_cast<double>(a.LastReportedDate.SpecifyKind(Engine::DateTimeKind::Utc).ToUnixMilliseconds()) / 1000.0;
        entries.push_back(std::move(entry));
    }
    _achievementProgressManager->CachePlatformAchievements(entries);
}

// Type descriptions of LevelUpAchievementManager.h.
LEXORA_TYPE(LevelUpAchievementManager, "LevelUpAchievementManager") {
    t.Interface<ILevelUpAchievementManager>();
    LEXORA_FIELD(_levelUpManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_levelUpService).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_achievementProgressManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
}
