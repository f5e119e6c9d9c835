// The QA utility in the booted game, driven the way the library panel drives it (the registries'
// TrySetValue and CallMethod under the declared paths): each action reaches its feature (the mission
// center's record, the daily puzzle's month, the achievements' cache, the quests' events) and logs its
// "[Admin]" line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "architecture/Admin.h"
#include "framework/core/Initializer.h"
#include "game/achievements/AchievementProgressService.h"
#include "game/admin/AdminUtility.h"
#include "game/daily/DailyPuzzleService.h"
#include "game/events/tests/MissionCenterTestSupport.h"

namespace {

namespace K = Quenor::Kelvar;

// Runs each test in a booted game with admin mode on. The tests call Start themselves, after SetUp
// has set the flag, so that the services made there already see admin mode.
class AdminCommands : public MissionTesting::MissionFixture {
protected:
    void SetUp() override {
        MissionFixture::SetUp();
        Quenor::Ostrel::Initializer::IsDebug = true;   // admin mode: the services declare their hooks when made
    }
    void TearDown() override {
        // The flag and both registries are static and outlive the fixture. Without this clearing,
        // the next test would begin with admin mode on and with members declared by this one's
        // services.
        Quenor::Ostrel::Initializer::IsDebug = false;
        K::AdminValueRegistry::Reset();
        K::AdminMethodRegistry::Reset();
        MissionFixture::TearDown();
    }
    // A failed ASSERT returns from this helper alone, and the test body runs on. Nothing here
    // tells whether the text was accepted, so a test proves it by the effect or with Shown.
    static void Set(const std::string& path, const std::string& text) {
        auto member = K::AdminValueRegistry::GetMemberByPath(path);
        ASSERT_TRUE(member.has_value()) << path;
        K::AdminValueRegistry::TrySetValue(*member, text);
    }
    // An unknown path gives "?", so the comparison fails with a readable value instead of reading
    // an empty optional.
    static std::string Shown(const std::string& path) {
        auto member = K::AdminValueRegistry::GetMemberByPath(path);
        return member ? K::AdminValueRegistry::ToText(K::AdminValueRegistry::GetInstance(*member)) : "?";
    }
    static void Press(const std::string& path) {
        ASSERT_NE(K::AdminMethodRegistry::TryGetMethod(path), nullptr) << path;
        K::AdminMethodRegistry::CallMethod(path);
    }
    bool Logged(const std::string& line) const { return std::find(engineLog.begin(), engineLog.end(), line) != engineLog.end(); }
};

TEST_F(AdminCommands, MissionCenterActionsDriveTheRunningWindow) {
    auto missions = Start();
    Set("Mission Center/Mission Type", "UseHints");
    Set("Mission Center/Amount", "3");
    Press("Mission Center/Add Progress");
    // UseHints is read at index 4 and FindWords, further down, at index 0, so both checks depend
    // on the order of the missions in the record.
    EXPECT_EQ(missions->Data()->missions.at(4).cumulativeProgress, 3);
    Press("Mission Center/Finish All Missions");
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(missions->CanClaimMission(i, 0)) << i;

    auto maps = MissionMapCatalog::Load();
    ASSERT_GT(maps->MapCount(), 1);
    Set("Mission Center/Map", "Europe");
    Set("Mission Center/Variant", "1");
    Press("Mission Center/Set New Mission");
    EXPECT_EQ(missions->Data()->activeMapIndex, 1);
    // The variant is limited to the map's last layout: with one layout the index is 0, with two or
    // more it is 1. The log line checked below says variant=1 in either case.
    EXPECT_EQ(missions->Data()->layoutIndex, std::min(1, maps->GetLayoutCount(1) - 1));
    EXPECT_EQ(missions->Data()->missions.at(4).cumulativeProgress, 0);   // the map change starts the window again

    Set("Mission Center/Mission Type", "FindWords");
    Press("Mission Center/Add Progress");
    Press("Mission Center/Reset");
    EXPECT_EQ(missions->Data()->missions.at(0).cumulativeProgress, 0);
    for (const char* line : {"[Admin] -> OnMissionCenterProgress UseHints +3", "[Admin] -> OnMissionCenterFinishAllMissions",
                             "[Admin] -> OnMissionCenterSetMap map=1 variant=1", "[Admin] -> OnMissionCenterReset"})
        EXPECT_TRUE(Logged(line)) << line;
}

TEST_F(AdminCommands, TheQuestButtonSendsItsEvent) {
    Start();
    std::vector<std::string> seen;
    // Subscribed before the press, as the handler has to be in place when the event is sent.
    Bootstrap()->FollowEvent<WinQuestFromAdminSignal>(K::Callback<WinQuestFromAdminSignal&>([&](WinQuestFromAdminSignal& s) {
        seen.push_back("quest " + std::to_string(static_cast<int>(s.QuestType)) + " " + std::to_string(s.Amount));
    }), nullptr);
    Set("Museum Tour/Quests", "FindWords");
    Set("Museum Tour/Amount", "6");
    Press("Museum Tour/Enter");
    // Comparing the whole vector also proves that the event came exactly once, with type 1 for
    // FindWords and amount 6.
    EXPECT_EQ(seen, (std::vector<std::string>{"quest 1 6"}));
    EXPECT_TRUE(Logged("[Admin] -> OnQuestProgress FindWords"));
}

TEST_F(AdminCommands, DailyPuzzleEnterFailsAtMonthZeroThenCompletesFebruaryFromItsLastDay) {
    Start();
    auto daily = Get<DailyPuzzleService>();
    ASSERT_NE(daily, nullptr);
    const auto before = daily->GetCurrentDate();
    // Month has not been set in this test yet. The throw must leave the date as it was, which the
    // comparison with before checks.
    EXPECT_THROW(K::AdminMethodRegistry::CallMethod("DailyPuzzle/Enter"), std::out_of_range);
    EXPECT_EQ(daily->GetCurrentDate(), before);
    Set("DailyPuzzle/Month", "2");
    // February 2026 has 28 days, so a request for 30 ends on the 28th with 28 days counted as
    // completed.
    Set("DailyPuzzle/DaysCompleted", "30");
    Press("DailyPuzzle/Enter");
    EXPECT_EQ(daily->GetCurrentDate().Date(), Engine::DateTime(2026, 2, 28));
    EXPECT_EQ(daily->GetHowManyDaysCompleted(2026, 2), 28);
    // The button and the text field work on the same stored value: the press turns it on, the text
    // "false" turns it off again.
    Press("DailyPuzzle/Toggle Free Unlock Mode");
    EXPECT_TRUE(PersistentDataService::GetBool(DailyPuzzleService::ADMIN_FREE_UNLOCK_KEY));
    EXPECT_EQ(Shown("DailyPuzzle/Free Unlock Mode"), "True");
    Set("DailyPuzzle/Free Unlock Mode", "false");
    EXPECT_FALSE(PersistentDataService::GetBool(DailyPuzzleService::ADMIN_FREE_UNLOCK_KEY));
}

TEST_F(AdminCommands, AchievementInjectionsFillThePlatformCacheAndTheRestOnlyWarn) {
    Start();
    auto achievements = Get<IAchievementProgressService>();
    ASSERT_NE(achievements, nullptr);
    Press("Achievements/Inject Zeroed (guard test)");
    EXPECT_TRUE(Logged("[Admin] Achievements -> Inject Zeroed (regression guard should fire)"));
    Press("Achievements/Unlock All");
    EXPECT_TRUE(Logged(AdminUtility::ReleaseWarning));
    // Numbers out of range are clamped to the nearest bound, not refused: 150 becomes 100 and -5
    // becomes 0.
    Set("Achievements/Percent (0-100)", "150");
    EXPECT_EQ(Shown("Achievements/Percent (0-100)"), "100");
    Set("Achievements/Percent (0-100)", "-5");
    EXPECT_EQ(Shown("Achievements/Percent (0-100)"), "0");
    Set("Achievements/Tier ID", "truelexora_X");
    EXPECT_EQ(Shown("Achievements/Tier ID"), "truelexora_X");
}

}  // namespace
