// The desktop games service over a temporary service folder: answers on a later frame, sign-in as
// scripted, percents that never go down, completion dates, best scores, recorded screens, scripted
// failures and silence, and two installs (two runs) on one folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GamesService.h"
#include "engine/core/tests/EngineTestSupport.h"

namespace {

using Engine::GamesServices::AchievementRecord;
using Engine::GamesServices::DesktopGamesService;
using Engine::GamesServices::LeaderboardTimeSpan;
using Engine::GamesServices::SignInStatus;
using Engine::GamesServices::UIStatus;

// Each helper makes one call and steps one frame, because the service answers on a later frame.
// The callbacks write to locals of the helper, so SignIn, Report and Load are for answers that
// come within that frame; the test that holds answers back calls the service directly for this
// reason.
class DesktopGames : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and the
        // folder's name is known only after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "lexora-games-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(pattern.data()));
        folder = pattern;
        Engine::Application::SetGamesServicePath(folder.string());
        // Scripted statuses, failures and recorded screens are static and shared by every service
        // object, so they are cleared on both sides of a test.
        DesktopGamesService::Reset();
        // The completion date checked further down is this fixed time.
        Engine::WallClock::Set(Engine::DateTime(2027, 5, 3, 9, 30, 0, 0, Engine::DateTimeKind::Utc));
    }
    void TearDown() override {
        DesktopGamesService::Reset();
        std::error_code error;
        std::filesystem::remove_all(folder, error);
        EngineTest::TearDown();
    }
    SignInStatus SignIn(DesktopGamesService& service) {
        std::optional<SignInStatus> answer;
        service.Authenticate(false, [&](SignInStatus s) { answer = s; });
        Frame();
        // No answer within the frame reads as Canceled, so a test that expects another status
        // fails.
        return answer.value_or(SignInStatus::Canceled);
    }
    bool Report(DesktopGamesService& service, const std::string& id, double percent) {
        std::optional<bool> ok;
        service.ReportProgress(id, percent, [&](bool s) { ok = s; });
        Frame();
        return ok.value_or(false);
    }
    // An empty result is a load that was answered with a failure. Silence would look the same, so
    // the separate flag makes the helper fail the test when no answer came.
    std::optional<std::vector<AchievementRecord>> Load(DesktopGamesService& service) {
        std::optional<std::vector<AchievementRecord>> answer;
        bool called = false;
        service.LoadAchievements([&](std::optional<std::vector<AchievementRecord>> r) {
            answer = std::move(r);
            called = true;
        });
        Frame();
        EXPECT_TRUE(called);
        return answer;
    }
    std::filesystem::path folder;
};

TEST_F(DesktopGames, AnswersComeOnALaterFrameAsScripted) {
    DesktopGamesService service;
    std::optional<SignInStatus> answer;
    service.Authenticate(false, [&](SignInStatus s) { answer = s; });
    EXPECT_FALSE(answer);   // never during the call
    Frame();
    EXPECT_EQ(answer, SignInStatus::Success);

    // The service is signed in at this point, so each scripted status also shows that a failed
    // attempt ends the earlier sign-in.
    for (SignInStatus scripted : {SignInStatus::Canceled, SignInStatus::InternalError}) {
        DesktopGamesService::SetSignInStatus(scripted);
        EXPECT_EQ(SignIn(service), scripted);
        // Signed out: reports and loads fail, no screen opens.
        EXPECT_FALSE(Report(service, "a1", 10));
        EXPECT_FALSE(Load(service));
    }
    EXPECT_STREQ(Engine::GamesServices::ToString(SignInStatus::InternalError), "InternalError");
}

TEST_F(DesktopGames, PercentsNeverGoDownAndAHundredCompletesWithTheReportsTime) {
    DesktopGamesService service;
    SignIn(service);
    ASSERT_TRUE(Report(service, "a1", 40));
    // A lower percent is still answered with success; the stored 40 simply stays, as the load
    // below shows.
    ASSERT_TRUE(Report(service, "a1", 25));
    ASSERT_TRUE(Report(service, "a2", 100));
    // With a day between the two reports of 100, a date overwritten by the second would read 4 May
    // instead of 3 May.
    Engine::WallClock::Advance(Engine::TimeSpan::FromDays(1));
    ASSERT_TRUE(Report(service, "a2", 100));   // the first completion keeps its date
    // An id with a space is refused and leaves no record, hence two records below and not three.
    EXPECT_FALSE(Report(service, "has space", 10));
    auto records = Load(service);
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 2u);
    EXPECT_EQ((*records)[0].id, "a1");
    EXPECT_DOUBLE_EQ((*records)[0].percentCompleted, 40);
    EXPECT_FALSE((*records)[0].completed);
    EXPECT_FALSE((*records)[0].lastReportedDate);
    EXPECT_TRUE((*records)[1].completed);
    EXPECT_EQ((*records)[1].lastReportedDate, Engine::DateTime(2027, 5, 3, 9, 30, 0, 0, Engine::DateTimeKind::Utc));
}

TEST_F(DesktopGames, LeaderboardsKeepTheBestScoreAndScreensAreRecorded) {
    DesktopGamesService service;
    SignIn(service);
    // The best score comes in the middle, so keeping either the first (12) or the last (7) would
    // fail. A report may go without a callback.
    for (std::int64_t score : {12, 30, 7}) service.ReportScore(score, "board", nullptr);
    Frame();
    EXPECT_EQ(DesktopGamesService::BestScore("board"), 30);
    // A board without scores has no best at all, which differs from a best of 0.
    EXPECT_FALSE(DesktopGamesService::BestScore("other"));
    std::optional<UIStatus> shown;
    service.ShowLeaderboard("board", LeaderboardTimeSpan::AllTime, [&](UIStatus s) { shown = s; });
    service.ShowAchievements(nullptr);
    service.ShowLeaderboardList();
    Frame();
    EXPECT_EQ(shown, UIStatus::Valid);
    EXPECT_EQ(DesktopGamesService::ShownScreens(), (std::vector<std::string>{"leaderboard board AllTime", "achievements", "leaderboards"}));
}

TEST_F(DesktopGames, ScriptedFailuresAndSilence) {
    DesktopGamesService service;
    SignIn(service);
    ASSERT_TRUE(Report(service, "a1", 50));
    DesktopGamesService::FailReports(true);
    EXPECT_FALSE(Report(service, "a1", 90));
    DesktopGamesService::FailReports(false);
    DesktopGamesService::FailLoads(true);
    EXPECT_FALSE(Load(service));
    DesktopGamesService::FailLoads(false);
    // Reading 50 shows two things: the refused 90 left no trace, and loads answer again once the
    // failure is switched off.
    EXPECT_DOUBLE_EQ(Load(service)->at(0).percentCompleted, 50);

    DesktopGamesService::HoldAnswers(true);
    bool called = false;
    service.ReportProgress("a1", 60, [&](bool) { called = true; });
    service.LoadAchievements([&](auto) { called = true; });
    // One frame is enough for an answer elsewhere, so five without one count as silence.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_FALSE(called);
    // Read straight from the store, since a load would not answer now. The held report of 60 has
    // not reached it.
    EXPECT_DOUBLE_EQ(DesktopGamesService::StoredAchievements().at(0).percentCompleted, 50);
}

TEST_F(DesktopGames, AnotherInstallOnTheSameFolderLoadsWhatTheFirstReported) {
    {
        DesktopGamesService first;
        SignIn(first);
        ASSERT_TRUE(Report(first, "a1", 100));
    }
    DesktopGamesService::Reset();   // another process: signed out, settings fresh
    DesktopGamesService second;
    // The record is already in the folder, but a load still fails until this install signs in.
    EXPECT_FALSE(Load(second));
    SignIn(second);
    auto records = Load(second);
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 1u);
    EXPECT_TRUE(records->front().completed);
}

TEST_F(DesktopGames, AHandEditedLineIsSkipped) {
    std::filesystem::create_directories(folder);
    {
        std::ofstream out(folder / "achievements.txt");
        // Fields are separated by tabs. The second line has none and the third has a percent that
        // is not a number, so just a1 is left and the load as a whole still succeeds.
        out << "a1\t30\t0\nbroken line\na2\tnan\t0\n";
    }
    DesktopGamesService service;
    SignIn(service);
    auto records = Load(service);
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 1u);
    EXPECT_EQ(records->front().id, "a1");
}

}  // namespace
