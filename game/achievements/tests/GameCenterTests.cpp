// The Game Center twin as this platform builds it: inert at every call site, its weekly-wins logic on
// the trusted clock, and its reply-record handlers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/MainThreadDispatcher.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/tests/RemoteConfigTestSupport.h"
#include "framework/platform/DateTimeAPI.h"
#include "game/achievements/GameCenterService.h"
#include "game/achievements/LevelUpService.h"
#include "game/composition/tests/ShellTestSupport.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"

namespace {

// The Game Center keys as a player who never had Game Center has them.
void ExpectGameCenterKeysUntouched() {
    // The weekly win count reads 1 for such a player, while the first-time flag beside it reads 0.
    // The two strings read as empty text. These are checks of values, so they do not tell a
    // missing key from one stored with its default; a test that needs this difference asks HasKey.
    EXPECT_EQ(PersistentDataService::GetString("GMC.ReportedAchievements"), "");
    EXPECT_EQ(PersistentDataService::GetInt("GMC.complete_achievements_first_time"), 0);
    EXPECT_EQ(PersistentDataService::GetInt("GMC.weekly_leaderboard_level_count"), 1);
    EXPECT_EQ(PersistentDataService::GetString("GMC.weekly_level_win_count_reset_time"), "");
}

// Both remote switches are on in this fixture, so when a Game Center call does nothing here, a
// switched-off configuration is not the cause.
class GameCenterTwin : public ShellTesting::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        RCService::Reset();
        // The fake's live values are filled here, before a test first calls Project(), so the
        // services of that context start with both switches on.
        remote = Quenor::Ostrel::Testing::InstallFetchedFake();
        remote->live["level_up_parameter"] = R"({"isActive":true})";
        remote->live["game_center_parameters"] = R"({"isActive":true})";
        Quenor::Ostrel::MainThreadDispatcher::Init();
    }
    // The clock, the remote config and RCService are reached through static calls, so what one
    // test set would reach the next without these resets. The base fixture is torn down last
    // because it was set up first.
    void TearDown() override {
        Quenor::Ostrel::DateTimeAPI::Reset();
        RCService::Reset();
        Quenor::Ostrel::RemoteConfigManager::Reset();
        ShellFixture::TearDown();
    }
    // Server time at this UTC moment.
    void ServerTimeAt(const Engine::DateTime& utc) {
        // The wall clock takes local time while the network answer stays in UTC, and both name the
        // same moment. DateTimeAPI is reset before the test network is installed, so the reset
        // cannot drop the new moment, and a second call within one test replaces the first. The
        // request is asynchronous, hence the frames at the end.
        Engine::WallClock::Set(utc.ToLocalTime());
        Quenor::Ostrel::DateTimeAPI::Reset();
        Quenor::Ostrel::DateTimeAPI::SetTestNetwork(utc);
        Quenor::Ostrel::DateTimeAPI::RequestDateTimeInfoAsync({}, 4);
        Frames(3);
    }
    std::shared_ptr<Quenor::Ostrel::Testing::FakeRemoteConfigBackend> remote;
};

TEST_F(GameCenterTwin, EveryCallSiteLeavesItsStoredKeysAsTheyWere) {
    // Level 40 means 39 won levels, more than the 10 that thejourney_I needs. There is a finished
    // tier to report, so the keys do not stay untouched merely because the player has done
    // nothing.
    PersistentDataService::SetInt("CurrentLevel", 40);
    auto* project = Project();
    Frames(4);
    auto gc = project->Resolve<GameCenterService>();
    auto manager = project->Resolve<GameCenterManager>();
    EXPECT_FALSE(gc->IsAuthenticated());
    EXPECT_FALSE(manager->IsAuthenticated());
    // A fetch sets the switch off again.
    gc->SetStatus();
    // The second round shows that the first left nothing behind that makes a repeated call behave
    // differently.
    for (int round = 0; round < 2; ++round) {
        gc->CheckAndGiveAllAchievements(false);   // a menu start
        gc->CheckLongWordAchievements();          // a correct word
        gc->CheckWordAchievements();
        gc->UpdateSevenPlusWordsLeaderboard();
        gc->UpdateLevelLeaderboard();             // a won level
        gc->CheckDailyQuestAchievements();        // the daily quests' reward
        gc->Authenticate();
        gc->RefreshAuthStatus();
        Frames(3);
    }
    // The keys are compared after both rounds and their frames, so a late write from a queued
    // callback would be caught too.
    ExpectGameCenterKeysUntouched();
    EXPECT_FALSE(EngineLogHas("[ACH] GC Auth"));
    // Meanwhile Play Games got the achievements.
    EXPECT_TRUE(project->Resolve<LevelUpService>()->IsAuthenticated());
}

TEST_F(GameCenterTwin, TheNativeLayerAnswersNotOnThisDevice) {
    auto manager = Project()->Resolve<GameCenterManager>();
    // The four handlers write into one list, so the comparison at the end checks the order of the
    // replies and that no request is answered twice. No frame runs between the requests and that
    // comparison: the replies have to come from within the calls themselves.
    std::vector<std::string> answers;
    manager->OnAuthenticationComplete.Add([&](bool ok, const std::string&, const std::string&, const std::string& e) {
        answers.push_back(std::string("auth ") + (ok ? "ok " : "failed ") + e);
    });
    manager->OnAchievementReported.Add([&](bool ok, const std::string& id, float, const std::string& e) {
        answers.push_back("achievement " + id + (ok ? " ok " : " failed ") + e);
    });
    manager->OnScoreReported.Add([&](bool ok, std::int64_t score, const std::string& id, const std::string& e) {
        answers.push_back("score " + id + " " + std::to_string(score) + (ok ? " ok " : " failed ") + e);
    });
    manager->OnAchievementsLoaded.Add([&](bool ok, const std::vector<GameCenterManager::AchievementData>& list, const std::string& e) {
        answers.push_back("load " + std::to_string(list.size()) + (ok ? " ok " : " failed ") + e);
    });
    manager->Authenticate();
    manager->ReportAchievement("thejourney_I", 100, false);
    manager->ReportScore(12, "all_time_level_leaderboard");
    manager->LoadAchievements();
    EXPECT_EQ(answers, (std::vector<std::string>{"auth failed Not on iOS device", "achievement thejourney_I failed Not on iOS device",
                                                 "score all_time_level_leaderboard 12 failed Not on iOS device", "load 0 failed Not on iOS device"}));
    // A failed reply must not be recorded as a report, so the stored keys are checked again after
    // the answers.
    ExpectGameCenterKeysUntouched();
}

// NextWeeklyReset is static and takes the current time as its argument, so this test needs neither
// the fixture nor a clock.
TEST(GameCenterWeek, TheWeekRunsFromMondayEightUtc) {
    using Engine::DateTime;
    const auto utc = Engine::DateTimeKind::Utc;
    struct Case {
        const char* name;
        DateTime now, reset;
    };
    // 1 March 2027 is a Monday. The first two cases stand on either side of the boundary: at 07:59
    // the reset is one minute away, at 08:00 exactly it is already seven days away.
    const Case cases[] = {
        {"Monday 07:59 ends at 08:00 that day", DateTime(2027, 3, 1, 7, 59, 0, 0, utc), DateTime(2027, 3, 1, 8, 0, 0, 0, utc)},
        {"Monday 08:00 starts a new week", DateTime(2027, 3, 1, 8, 0, 0, 0, utc), DateTime(2027, 3, 8, 8, 0, 0, 0, utc)},
        {"Sunday resets the next day", DateTime(2027, 3, 7, 23, 0, 0, 0, utc), DateTime(2027, 3, 8, 8, 0, 0, 0, utc)},
        {"Tuesday waits six days", DateTime(2027, 3, 2, 1, 0, 0, 0, utc), DateTime(2027, 3, 8, 8, 0, 0, 0, utc)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DateTime reset = GameCenterService::NextWeeklyReset(c.now);
        EXPECT_EQ(reset, c.reset);
        EXPECT_EQ(reset.Kind(), utc);
        // ToBinary keeps the kind in its top two bits, and bit 62 is the mark of UTC. The stored
        // reset is the decimal text of this number, so a reset that lost its kind would be saved
        // as a different value.
        EXPECT_TRUE(reset.ToBinary() & (std::int64_t{1} << 62));
    }
}

TEST_F(GameCenterTwin, WeeklyWinsCountOnTheTrustedClockOnly) {
    using Engine::DateTime;
    const auto utc = Engine::DateTimeKind::Utc;
    auto gc = Project()->Resolve<GameCenterService>();
    Frames(2);
    // Without server time nothing is decided.
    gc->SetWeeklyLevelWins();
    // HasKey is asked here because reading the count would give 1 whether or not a week had been
    // started.
    EXPECT_FALSE(PersistentDataService::HasKey(GameCenterService::WEEKLY_RESET_KEY));

    ServerTimeAt(DateTime(2027, 3, 1, 7, 59, 0, 0, utc));
    gc->SetWeeklyLevelWins();   // no reset stored: a new week
    // A new week starts its count at 1, not 0, and the reset is stored in the same call.
    EXPECT_EQ(PersistentDataService::GetInt(GameCenterService::WEEKLY_COUNT_KEY), 1);
    EXPECT_EQ(PersistentDataService::GetString(GameCenterService::WEEKLY_RESET_KEY),
              std::to_string(DateTime(2027, 3, 1, 8, 0, 0, 0, utc).ToBinary()));
    // The 4 stands for wins counted during the week. It must still be 4 after the next call, so
    // SetWeeklyLevelWins itself adds no win; it decides whether a new week has begun.
    PersistentDataService::SetInt(GameCenterService::WEEKLY_COUNT_KEY, 4);
    gc->SetWeeklyLevelWins();   // still the same week
    EXPECT_EQ(PersistentDataService::GetInt(GameCenterService::WEEKLY_COUNT_KEY), 4);

    // This moment equals the stored reset. The count falls from 4 to 1 and the reset moves on to 8
    // March, so the week ends at its reset time and not just after it.
    ServerTimeAt(DateTime(2027, 3, 1, 8, 0, 0, 0, utc));
    gc->SetWeeklyLevelWins();
    EXPECT_EQ(PersistentDataService::GetInt(GameCenterService::WEEKLY_COUNT_KEY), 1);
    EXPECT_EQ(PersistentDataService::GetString(GameCenterService::WEEKLY_RESET_KEY),
              std::to_string(DateTime(2027, 3, 8, 8, 0, 0, 0, utc).ToBinary()));

    // A reset that is not a number is handled like a missing one: a new week starts and the 9
    // becomes 1.
    PersistentDataService::SetString(GameCenterService::WEEKLY_RESET_KEY, "not a number");
    PersistentDataService::SetInt(GameCenterService::WEEKLY_COUNT_KEY, 9);
    gc->SetWeeklyLevelWins();
    EXPECT_EQ(PersistentDataService::GetInt(GameCenterService::WEEKLY_COUNT_KEY), 1);
}

TEST_F(GameCenterTwin, RepliesThatDoNotParseAnswerAFailureWithTheParsersMessage) {
    std::vector<std::string> got;
    // The error text is reduced to the word error, so the expected answers do not depend on the
    // wording of the JSON parser.
    GameCenterManager::AuthCallback = [&](bool ok, const std::string& id, const std::string& name, const std::string& e) {
        got.push_back(std::string(ok ? "ok" : "failed") + "|" + id + "|" + name + "|" + (e.empty() ? "" : "error"));
    };
    GameCenterManager::ScoreReportCallback = [&](bool ok, std::int64_t score, const std::string& id, const std::string& e) {
        got.push_back(std::string(ok ? "ok" : "failed") + "|" + std::to_string(score) + "|" + id + "|" + (e.empty() ? "" : "error"));
    };
    GameCenterManager::AchievementsLoadCallback = [&](bool ok, const std::vector<GameCenterManager::AchievementData>& list, const std::string& e) {
        got.push_back(std::string(ok ? "ok" : "failed") + "|" + std::to_string(list.size()) + "|" + (list.empty() ? "" : list[0].identifier) + "|" +
                      (e.empty() ? "" : "error"));
    };
    // A null logLine marks a reply that parses, for which no log line is looked up.
    struct Case {
        void (*handler)(const std::string&);
        const char* json;
        const char* answer;
        const char* logLine;
    };
    // The text [1,2] is valid JSON but not an object, and it fails like broken text does. A failed
    // reply carries empty or zero fields: no id, score 0, a list of size 0. The date 1.5e9 checks
    // that a number in exponent form is read.
    const Case cases[] = {
        {&GameCenterManager::HandleAuthResponse, R"({"success":true,"playerID":"p1","displayName":"Ann","error":""})", "ok|p1|Ann|", nullptr},
        {&GameCenterManager::HandleAuthResponse, "{broken", "failed|||error", "GameCenter/Error parsing authentication response: "},
        {&GameCenterManager::HandleScoreResponse, "[1,2]", "failed|0||error", "GameCenter/Error parsing score response: "},
        {&GameCenterManager::HandleAchievementsResponse,
         R"({"success":true,"achievements":[{"identifier":"thejourney_I","percentComplete":100,"completed":true,"lastReportedDate":1.5e9}],"error":""})",
         "ok|1|thejourney_I|", nullptr},
        {&GameCenterManager::HandleAchievementsResponse, R"({"success":)", "failed|0||error", "GameCenter/Error parsing achievements response: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // With the list emptied before the handler runs, the comparison also proves that one reply
        // calls one callback once.
        got.clear();
        c.handler(c.json);
        EXPECT_EQ(got, std::vector<std::string>{c.answer});
        if (c.logLine) {
            EXPECT_TRUE(EngineLogHas(c.logLine));
        }
    }
    // Nothing on this platform sets the callbacks: a reply then goes nowhere.
    GameCenterManager::AuthCallback = nullptr;
    // The callbacks are static and hold references to got, a local of this test, so they have to
    // be cleared before it ends.
    GameCenterManager::ScoreReportCallback = nullptr;
    GameCenterManager::AchievementsLoadCallback = nullptr;
    GameCenterManager::HandleAchievementResponse("{broken");
    GameCenterManager::HandleLeaderboardScoresResponse("{broken");
    // With those callbacks cleared, the log is where these two failures can be seen.
    EXPECT_TRUE(EngineLogHas("GameCenter/Error parsing achievement response: "));
    EXPECT_TRUE(EngineLogHas("GameCenter/Error parsing leaderboard scores response: "));
}

}  // namespace
