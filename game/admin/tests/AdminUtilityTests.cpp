// The administrator commands in the booted game: each reaches its feature (the mission center's record,
// the daily puzzle's month, the achievements' cache, the quests' and progressive missions' events) and
// logs its "[Admin] -> " line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/achievements/AchievementProgressService.h"
#include "game/admin/AdminUtility.h"
#include "game/daily/DailyPuzzleService.h"
#include "game/events/tests/MissionCenterTestSupport.h"

namespace {

namespace K = Quenor::Kelvar;

class AdminCommands : public MissionTesting::MissionFixture {
protected:
    int AdminLines() const {
        return static_cast<int>(std::count_if(engineLog.begin(), engineLog.end(), [](const std::string& l) { return l.rfind("[Admin] -> ", 0) == 0; }));
    }
};

TEST_F(AdminCommands, MissionCenterCommandsDriveTheRunningWindow) {
    auto missions = Start();
    auto admin = Get<AdminUtility>();
    ASSERT_NE(admin, nullptr);

    admin->WinMissionCenter(MissionType::UseHints, 3);
    EXPECT_EQ(missions->Data()->missions.at(4).cumulativeProgress, 3);
    admin->FinishAllMissions();
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(missions->CanClaimMission(i, 0)) << i;

    auto maps = MissionMapCatalog::Load();
    ASSERT_GT(maps->MapCount(), 0);
    const int last = maps->MapCount() - 1;
    admin->SetMissionCenterMap(last + 5, -1);   // past the last map, the last layout variant
    EXPECT_EQ(missions->Data()->activeMapIndex, last);
    EXPECT_EQ(missions->Data()->layoutIndex, maps->GetLayoutCount(last) - 1);
    EXPECT_EQ(missions->Data()->missions.at(4).cumulativeProgress, 0);   // the map change starts the window again

    admin->WinMissionCenter(MissionType::FindWords, 2);
    admin->ResetMissionCenter();
    EXPECT_EQ(missions->Data()->missions.at(0).cumulativeProgress, 0);
    EXPECT_EQ(admin->Log(), (std::vector<std::string>{
                                "[Admin] -> Mission center progress 4 +3", "[Admin] -> Mission center missions finished",
                                "[Admin] -> Mission center map " + std::to_string(last + 5) + " layout -1",
                                "[Admin] -> Mission center progress 0 +2", "[Admin] -> Mission center reset"}));
    EXPECT_EQ(AdminLines(), 5);
}

TEST_F(AdminCommands, DailyQuestAndProgressiveCommandsSendTheirEvents) {
    Start();
    auto admin = Get<AdminUtility>();
    std::vector<std::string> seen;
    Bootstrap()->FollowEvent<WinQuestFromAdminSignal>(K::Callback<WinQuestFromAdminSignal&>([&](WinQuestFromAdminSignal& s) {
        seen.push_back("quest " + std::to_string(static_cast<int>(s.QuestType)) + " " + std::to_string(s.Amount));
    }), nullptr);
    Bootstrap()->FollowEvent<AddProgressiveLettersFromAdminSignal>(
        K::Callback<AddProgressiveLettersFromAdminSignal&>([&](AddProgressiveLettersFromAdminSignal& s) { seen.push_back("letters " + std::to_string(s.amount)); }),
        nullptr);
    admin->WinQuest(QuestType::FindWords, 6);
    admin->AddProgressiveLetters(12);
    EXPECT_EQ(seen, (std::vector<std::string>{"quest 1 6", "letters 12"}));
    EXPECT_EQ(admin->Log(), (std::vector<std::string>{"[Admin] -> Quest progress 1 +6", "[Admin] -> Progressive letters +12"}));
}

TEST_F(AdminCommands, DailyPuzzleCommandsCompleteAMonthFromItsLastDay) {
    Start();
    auto admin = Get<AdminUtility>();
    auto daily = Get<DailyPuzzleService>();
    ASSERT_NE(daily, nullptr);
    admin->CompleteDailyPuzzleDays(2026, 2, 10);
    EXPECT_EQ(daily->GetCurrentDate().Date(), Engine::DateTime(2026, 2, 28));
    EXPECT_EQ(daily->GetHowManyDaysCompleted(2026, 2), 10);
    admin->CompleteDailyPuzzleDays(2026, 13, 3);   // no such month: nothing changes
    EXPECT_EQ(daily->GetCurrentDate().Date(), Engine::DateTime(2026, 2, 28));
    admin->SetDailyPuzzleFreeUnlock(true);
    EXPECT_TRUE(PersistentDataService::GetBool(DailyPuzzleService::ADMIN_FREE_UNLOCK_KEY));
    admin->SetDailyPuzzleFreeUnlock(false);
    EXPECT_FALSE(PersistentDataService::GetBool(DailyPuzzleService::ADMIN_FREE_UNLOCK_KEY));
    EXPECT_EQ(admin->Log(), (std::vector<std::string>{"[Admin] -> Completed 10 daily puzzle days of 2026-2",
                                                      "[Admin] -> Daily puzzle days not completed: no such month",
                                                      "[Admin] -> Daily puzzle free unlock on", "[Admin] -> Daily puzzle free unlock off"}));
}

TEST_F(AdminCommands, AchievementTestListsFillThePlatformCache) {
    Start();
    auto admin = Get<AdminUtility>();
    auto achievements = Get<IAchievementProgressService>();
    ASSERT_NE(achievements, nullptr);
    struct Case {
        AdminUtility::AchievementTestList list;
        bool firstUnlocked, secondUnlocked;
        const char* line;
    };
    const Case cases[] = {
        {AdminUtility::AchievementTestList::NoneUnlocked, false, false, "[Admin] -> Achievements test list: none unlocked"},
        {AdminUtility::AchievementTestList::FirstTiersUnlocked, true, false, "[Admin] -> Achievements test list: first tiers unlocked"},
        {AdminUtility::AchievementTestList::AllUnlocked, true, true, "[Admin] -> Achievements test list: all unlocked"},
    };
    const auto& category = AchievementProgressService::Categories().at(0);
    ASSERT_GE(category.Tiers.size(), 2u);
    for (const Case& c : cases) {
        admin->CacheAchievementTestList(c.list);
        EXPECT_TRUE(achievements->HasPlatformData());
        const auto progress = achievements->GetCategoryProgress(category.CategoryId);
        ASSERT_TRUE(progress.has_value()) << c.line;
        EXPECT_EQ(admin->Log().back(), c.line);
        EXPECT_EQ(progress->Tiers.at(0).IsUnlocked, c.firstUnlocked) << c.line;
        EXPECT_EQ(progress->Tiers.at(1).IsUnlocked, c.secondUnlocked) << c.line;
    }
}

}  // namespace
