#include "game/admin/AdminUtility.h"

#include "architecture/ContextExtensions.h"
#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "game/achievements/AchievementProgressService.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/daily/DailyPuzzleService.h"

namespace K = Quenor::Kelvar;

void AdminUtility::Note(const std::string& line) {
    _log.push_back("[Admin] -> " + line);
    Engine::Debug::Log(_log.back());
}

void AdminUtility::CompleteDailyPuzzleDays(int year, int month, int days) {
    auto daily = K::ContextExtensions::Resolve<DailyPuzzleService>(this, false);
    if (!daily || month < 1 || month > 12 || year < 1 || year > 9999) {
        Note("Daily puzzle days not completed: " + std::string(daily ? "no such month" : "no daily puzzle"));
        return;
    }
    daily->SetDebugDate(Engine::DateTime(year, month, Engine::DateTime::DaysInMonth(year, month)));
    daily->CompleteDays(year, month, days);
    Note("Completed " + std::to_string(days) + " daily puzzle days of " + std::to_string(year) + "-" + std::to_string(month));
}

void AdminUtility::SetDailyPuzzleFreeUnlock(bool on) {
    auto daily = K::ContextExtensions::Resolve<DailyPuzzleService>(this, false);
    if (daily) daily->SetAdminFreeUnlockMode(on);
    Note(std::string("Daily puzzle free unlock ") + (on ? "on" : "off"));
}

void AdminUtility::WinQuest(QuestType type, int amount) {
    K::ContextExtensions::SendEvent(this, std::make_shared<WinQuestFromAdminSignal>(type, amount));
    Note("Quest progress " + std::to_string(static_cast<int>(type)) + " +" + std::to_string(amount));
}

void AdminUtility::WinMissionCenter(MissionType type, int amount) {
    auto signal = std::make_shared<WinMissionCenterFromAdminSignal>();
    signal->MissionType = type;
    signal->Amount = amount;
    K::ContextExtensions::SendEvent(this, signal);
    Note("Mission center progress " + std::to_string(static_cast<int>(type)) + " +" + std::to_string(amount));
}

void AdminUtility::ResetMissionCenter() {
    K::ContextExtensions::SendEvent(this, std::make_shared<ResetMissionCenterFromAdminSignal>());
    Note("Mission center reset");
}

void AdminUtility::SetMissionCenterMap(int mapIndex, int layoutIndex) {
    auto signal = std::make_shared<SetMissionCenterMapFromAdminSignal>();
    signal->MapIndex = mapIndex;
    signal->LayoutIndex = layoutIndex;
    K::ContextExtensions::SendEvent(this, signal);
    Note("Mission center map " + std::to_string(mapIndex) + " layout " + std::to_string(layoutIndex));
}

void AdminUtility::FinishAllMissions() {
    K::ContextExtensions::SendEvent(this, std::make_shared<FinishAllMissionsFromAdminSignal>());
    Note("Mission center missions finished");
}

void AdminUtility::AddProgressiveLetters(int amount) {
    K::ContextExtensions::SendEvent(this, std::make_shared<AddProgressiveLettersFromAdminSignal>(amount));
    Note("Progressive letters +" + std::to_string(amount));
}

void AdminUtility::CacheAchievementTestList(AchievementTestList list) {
    auto achievements = K::ContextExtensions::Resolve<IAchievementProgressService>(this, false);
    std::vector<AchievementPlatformCache::Entry> entries;
    const double now = static_cast<double>(Engine::WallClock::UtcNow().ToUnixMilliseconds()) / 1000.0;
    for (const auto& category : AchievementProgressService::Categories())
        for (int tier = 0; tier < static_cast<int>(category.Tiers.size()); ++tier) {
            const bool unlocked = list == AchievementTestList::AllUnlocked || (list == AchievementTestList::FirstTiersUnlocked && tier == 0);
            entries.push_back({AchievementProgressService::TierId(category, tier), unlocked ? 100.0f : 0.0f, unlocked ? now : 0.0});
        }
    if (achievements) achievements->CachePlatformAchievements(entries);
    const char* names[] = {"none unlocked", "first tiers unlocked", "all unlocked"};
    Note(std::string("Achievements test list: ") + names[static_cast<int>(list)]);
}
