// The Play Games bridge in the project context over the desktop games service and the manual clock:
// sign-in, full and single-category reports, the reported list across restarts, the switch and the
// administrator mode, failed reports, the load into the cache, two installs on one service folder,
// the build's id file and launching the Play Games app.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GamesService.h"
#include "engine/java/fake/FakeAndroid.h"
#include "framework/analytics/Analytics.h"
#include "framework/core/Initializer.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/core/PersistentData.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/tests/RemoteConfigTestSupport.h"
#include "game/achievements/AchievementProgressService.h"
#include "game/achievements/GameCenterService.h"
#include "engine/core/Resources.h"
#include "game/achievements/LevelUpAchievementManager.h"
#include "game/achievements/LevelUpLeaderboardManager.h"
#include "game/achievements/LevelUpService.h"
#include "game/composition/tests/ShellTestSupport.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"

namespace {

namespace GS = Engine::GamesServices;

// The desktop service, with every call the game made written down.
class PlayGamesRecordingClient : public GS::IGamesServiceClient {
public:
    // Activate is passed on without an entry, so the recorded calls begin with the sign-in.
    void Activate(bool debugLog) override { inner.Activate(debugLog); }
    void Authenticate(bool interactive, std::function<void(GS::SignInStatus)> callback) override {
        // The entry is written before the call is passed on. Even if the inner service answered at
        // once, calls made from its callback would be listed after the request that caused them.
        calls.push_back(interactive ? "sign-in interactive" : "sign-in");
        inner.Authenticate(interactive, std::move(callback));
    }
    void LoadAchievements(std::function<void(std::optional<std::vector<GS::AchievementRecord>>)> callback) override {
        calls.push_back("load");
        inner.LoadAchievements(std::move(callback));
    }
    // The percent is passed on but not recorded. Tests that care about the value read it back from
    // the progress the service loads.
    void ReportProgress(const std::string& id, double percent, std::function<void(bool)> callback) override {
        calls.push_back("progress " + id);
        inner.ReportProgress(id, percent, std::move(callback));
    }
    void ReportScore(std::int64_t score, const std::string& board, std::function<void(bool)> callback) override {
        calls.push_back("score " + board + " " + std::to_string(score));
        inner.ReportScore(score, board, std::move(callback));
    }
    // The screen calls leave no entry here because DesktopGamesService keeps its own list,
    // ShownScreens.
    void ShowLeaderboard(const std::string& id, GS::LeaderboardTimeSpan span, std::function<void(GS::UIStatus)> callback) override {
        inner.ShowLeaderboard(id, span, std::move(callback));
    }
    void ShowAchievements(std::function<void(GS::UIStatus)> callback) override { inner.ShowAchievements(std::move(callback)); }
    void ShowLeaderboardList() override { inner.ShowLeaderboardList(); }

    // rfind with position 0 matches at the start of the entry and nowhere else, so "progress "
    // counts the reports of whatever tier. The prefix "sign-in" would count interactive sign-ins
    // as well; Has compares the whole entry and keeps the two apart.
    int Count(const std::string& prefix) const {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
    }
    bool Has(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }

    GS::DesktopGamesService inner;
    std::vector<std::string> calls;
};

class PlayGamesAnalytics : public Quenor::Ostrel::AnalyticsManagerPlaceholder {
public:
    // An event becomes one line, the name followed by key=value pairs in the order they were
    // passed, for example "achievement_unlocked platform=Desktop name=thejourney_I". A changed
    // parameter order therefore breaks the tests that look for that line.
    void LogEvent(const std::string& name, const Quenor::Ostrel::EventParams& params) override {
        std::string text = name;
        for (const auto& p : params) text += " " + p.Key() + "=" + p.ValueText();
        lines.push_back(text);
    }
    std::vector<std::string> lines;
};

class PlayGames : public ShellTesting::ShellFixture {
protected:
    // The remote switch, the analytics and the recording client are in place before Start asks for
    // the project context, because its sign-in uses them right away. The context is not started
    // here, so a test can still change the level, the switch or the sign-in status first.
    void SetUp() override {
        ShellFixture::SetUp();
        RCService::Reset();
        remote = Quenor::Ostrel::Testing::InstallFetchedFake();
        remote->live["level_up_parameter"] = R"({"isActive":true})";
        Quenor::Ostrel::MainThreadDispatcher::Init();
        Quenor::Ostrel::Analytics::UseInstance(analytics);
        UseRecordingClient();
    }
    void TearDown() override {
        // IsDebug is static and one test turns it on, so it is turned off for whichever test comes
        // next.
        Quenor::Ostrel::Initializer::IsDebug = false;
        Quenor::Ostrel::Analytics::Reset();
        RCService::Reset();
        Quenor::Ostrel::RemoteConfigManager::Reset();
        ShellFixture::TearDown();
    }
    // A new client starts with an empty call list, so after Restart the calls of the earlier run
    // are not mixed in.
    void UseRecordingClient() {
        client = std::make_shared<PlayGamesRecordingClient>();
        GS::GamesServiceClient::SetCurrent(client);
    }
    // The game starts: the project context signs in and loads what the service holds.
    void Start() {
        Project();
        Settle();
    }
    // Another run of the same install: the same preferences, a new process for the service.
    void Restart() {
        // The old context goes first, while its client and service state are still there.
        // PersistentData is not reset, which is what makes this the same install; the test with
        // two installs does reset it. DesktopGamesService::Reset drops the state of the process,
        // but the achievements already written to the service folder are still loaded afterwards.
        Quenor::Kelvar::RootContextCreator::Reset();
        RCService::Reset();
        GS::DesktopGamesService::Reset();
        UseRecordingClient();
        GameContextTemplates::Register();
        Start();
    }
    // The service answers over several frames, and a menu start is a chain of reports followed by
    // a load. A check made without these frames could run before the answers.
    void Settle() { Frames(6); }
    // The service is resolved again on each call, so after Restart the helpers reach the service
    // of the new context.
    LevelUpService& Service() { return *Project()->Resolve<LevelUpService>(); }
    IAchievementProgressService& Achievements() { return *Project()->Resolve<IAchievementProgressService>(); }
    // at() throws for a tier that the shipped file lacks, so a misspelled tier name stops the test
    // instead of comparing with an empty id.
    std::string Id(const char* tier) const { return PlayGamesIds::Shipped().achievements.at(tier); }
    void MenuStart() {
        Service().CheckAndGiveAllAchievements(false);
        Settle();
    }
    // The word is recorded first because the three calls after it work from the stored word
    // counters. In the other order they would report the state before this word.
    void CorrectWord(const std::string& word) {
        PersistentDataService::RecordWord(word);
        Service().CheckLongWordAchievements();
        Service().CheckWordAchievements();
        Service().UpdateSevenPlusWordsLeaderboard();
        Settle();
    }
    static std::string StoredReported() { return PersistentDataService::GetString(LevelUpManager::REPORTED_KEY); }

    std::shared_ptr<Quenor::Ostrel::Testing::FakeRemoteConfigBackend> remote;
    // The analytics object lives as long as the fixture and gathers lines across a Restart, while
    // the client is replaced there.
    std::shared_ptr<PlayGamesAnalytics> analytics = std::make_shared<PlayGamesAnalytics>();
    std::shared_ptr<PlayGamesRecordingClient> client;
};

TEST_F(PlayGames, AMenuStartReportsEveryTierNotYetCompleteThenLoadsIntoTheCache) {
    // Level 11 means 10 won levels: exactly the target of thejourney_I and 10 of the 50 that
    // thejourney_II needs, which is the 20 percent expected below.
    PersistentDataService::SetInt("CurrentLevel", 11);
    Start();
    EXPECT_TRUE(Service().IsAuthenticated());
    EXPECT_TRUE(EngineLogHas("[LevelUp] PGS auth result: Success"));
    // The first sign-in loads at once: the service knew nothing yet.
    EXPECT_EQ(client->calls, (std::vector<std::string>{"sign-in", "load"}));
    EXPECT_TRUE(Achievements().HasPlatformData());

    client->calls.clear();
    MenuStart();
    // The ten categories hold 75 tiers together, and tiers without progress are sent too. The load
    // has to be the last call, since it fetches what the reports have just recorded.
    EXPECT_EQ(client->Count("progress "), 75);
    EXPECT_EQ(client->calls.back(), "load");
    // What the service recorded is now what the screens show.
    auto journey = Achievements().GetCategoryProgress("thejourney");
    // The pointer is used in the lines that follow, so a missing category must end the test here.
    ASSERT_TRUE(journey);
    EXPECT_TRUE(journey->Tiers[0].IsUnlocked);
    EXPECT_FLOAT_EQ(journey->Tiers[1].Progress, 20.0f);
    EXPECT_GT(journey->Tiers[0].UnlockDate, Engine::DateTime::MinValue());
    // The stored list holds the tiers reported as complete. thejourney_II was sent as well, but at
    // 20 percent it is not added.
    EXPECT_EQ(StoredReported(), Id("thejourney_I"));
    EXPECT_TRUE(std::count(analytics->lines.begin(), analytics->lines.end(), "achievement_unlocked platform=Desktop name=thejourney_I"));

    client->calls.clear();
    MenuStart();
    // One tier is now in the reported list, so 75 - 1 = 74 are sent. An unfinished tier is sent
    // again at every menu start.
    EXPECT_EQ(client->Count("progress "), 74);
    EXPECT_FALSE(client->Has("progress " + Id("thejourney_I")));
}

TEST_F(PlayGames, ACorrectWordSendsTwoCategoriesAndTheSevenPlusScore) {
    Start();
    client->calls.clear();
    // The word has eight letters, so it raises both the total word count and the count of long
    // words.
    CorrectWord("kitchens");
    EXPECT_EQ(client->Count("progress "), 19);   // nine word tiers and ten long-word tiers
    EXPECT_TRUE(client->Has("progress " + Id("wordcollector_I")));
    // The tenth tier needs 10000 words and is sent after a single one, so a category report does
    // not stop at the first unfinished tier.
    EXPECT_TRUE(client->Has("progress " + Id("truelexora_X")));
    EXPECT_TRUE(client->Has("score " + LevelUpLeaderboardManager::SEVEN_PLUS_WORDS_LEADERBOARD_ID() + " 1"));
    // The recorded call shows what the game asked for, and the best score shows that the service
    // took it.
    EXPECT_EQ(GS::DesktopGamesService::BestScore(LevelUpLeaderboardManager::SEVEN_PLUS_WORDS_LEADERBOARD_ID()), 1);
    EXPECT_FALSE(client->Has("load"));   // single categories do not reload

    // The level leaderboard counts won levels: level 1 posts 0.
    client->calls.clear();
    Service().UpdateLevelLeaderboard();
    Settle();
    EXPECT_EQ(client->calls, std::vector<std::string>{"score " + LevelUpLeaderboardManager::LEVEL_LEADERBOARD_ID() + " 0"});
}

TEST_F(PlayGames, ACompletedTierStaysUnsentAfterARestartUntilALoadShowsItIncomplete) {
    PersistentDataService::SetInt("CurrentLevel", 11);
    Start();
    MenuStart();
    // The service keeps its record and the install keeps its list, so what is tested is that the
    // list is read back from the preferences.
    Restart();
    MenuStart();
    EXPECT_FALSE(client->Has("progress " + Id("thejourney_I")));
    EXPECT_EQ(StoredReported(), Id("thejourney_I"));

    // The service lost the completion (edited on its side): the next load drops it from the list.
    {
        // Truncating leaves this line as the whole record of the service: thejourney_I at 50,
        // below the 100 that counts as complete. The block closes the stream, so the text is on
        // disk before the next load reads it.
        std::ofstream out(GS::DesktopGamesService::Folder() / "achievements.txt", std::ios::trunc);
        out << Id("thejourney_I") << "\t50\t0\n";
    }
    // The two requests are settled one after the other, so the refreshed sign-in is in place when
    // the reload is asked for.
    Service().RefreshAuthStatus();
    Settle();
    Achievements().RequestRefresh();
    Settle();
    EXPECT_EQ(StoredReported(), "");
    client->calls.clear();
    MenuStart();
    // The level is still 11, so the tier is complete locally, and with its id gone from the list
    // it is sent once more.
    EXPECT_TRUE(client->Has("progress " + Id("thejourney_I")));
}

TEST_F(PlayGames, SwitchedOffStillSignsInAndFillsTheCacheButSendsNothing) {
    // This replaces the value from SetUp and must come before Start, so that the services see the
    // switch off from their first read.
    remote->live["level_up_parameter"] = R"({"isActive":false})";
    PersistentDataService::SetInt("CurrentLevel", 30);
    Start();
    EXPECT_TRUE(Service().IsAuthenticated());
    EXPECT_FALSE(Service().IsEnabled());
    EXPECT_TRUE(Achievements().HasPlatformData());
    // Clearing here separates the sign-in and the load, which do happen while switched off, from
    // the calls below, of which none may reach the service.
    client->calls.clear();
    MenuStart();
    CorrectWord("kitchens");
    Service().UpdateLevelLeaderboard();
    Service().CheckDailyQuestAchievements();
    Service().TrySilentSignIn();
    // The optional tells three outcomes apart: no answer at all, a refusal and a success. A plain
    // bool would confuse the first two.
    std::optional<bool> manual;
    Service().ManualSignIn([&manual](bool ok) { manual = ok; });
    Settle();
    EXPECT_TRUE(client->calls.empty());
    EXPECT_EQ(manual, true);   // already signed in
}

TEST_F(PlayGames, AdministratorModePostsNoScoreButStillReportsAchievements) {
    // The mode is set before Start, so it holds from the first sign-in onwards.
    Quenor::Ostrel::Initializer::IsDebug = true;
    Start();
    client->calls.clear();
    CorrectWord("kitchens");
    Service().UpdateLevelLeaderboard();
    Settle();
    // Both leaderboards are covered: CorrectWord would post the seven-plus score and
    // UpdateLevelLeaderboard the level score. The 19 reports are the same nine and ten tiers as
    // for an ordinary player.
    EXPECT_EQ(client->Count("score "), 0);
    EXPECT_EQ(client->Count("progress "), 19);
}

TEST_F(PlayGames, AFailedReportIsSentAgainNextTime) {
    PersistentDataService::SetInt("CurrentLevel", 11);
    Start();
    // Failure is switched on after Start, so the sign-in and the first load succeed and it is the
    // reports that fail.
    GS::DesktopGamesService::FailReports(true);
    MenuStart();
    // A tier enters the stored list once the service has confirmed it, and this empty list is what
    // makes the next menu start send it again. The analytics event does not wait for that
    // confirmation.
    EXPECT_EQ(StoredReported(), "");
    EXPECT_TRUE(std::count(analytics->lines.begin(), analytics->lines.end(), "achievement_unlocked platform=Desktop name=thejourney_I"));
    GS::DesktopGamesService::FailReports(false);
    client->calls.clear();
    MenuStart();
    EXPECT_TRUE(client->Has("progress " + Id("thejourney_I")));
    EXPECT_EQ(StoredReported(), Id("thejourney_I"));
}

TEST_F(PlayGames, SignInFailuresAndSilenceLeaveTheCacheAsItWas) {
    // The status must be set before Start, because the first sign-in happens there.
    GS::DesktopGamesService::SetSignInStatus(GS::SignInStatus::Canceled);
    Start();
    EXPECT_FALSE(Service().IsAuthenticated());
    EXPECT_FALSE(Achievements().HasPlatformData());
    EXPECT_TRUE(EngineLogHas("[LevelUp] PGS auth result: Canceled"));
    // Every menu start tries again; a manual sign-in under way takes no second one.
    GS::DesktopGamesService::HoldAnswers(true);
    client->calls.clear();
    MenuStart();
    int answered = 0;
    // With the answers held, the sign-in stays under way across these calls. The menu start
    // accounts for the first entry and the first manual sign-in for the second; the other manual
    // call and the silent one add none. Both callbacks stay uncalled, so the count is 0.
    Service().ManualSignIn([&answered](bool) { ++answered; });
    Service().ManualSignIn([&answered](bool) { ++answered; });
    Service().TrySilentSignIn();
    Settle();
    EXPECT_EQ(client->calls, (std::vector<std::string>{"sign-in", "sign-in interactive"}));
    EXPECT_EQ(answered, 0);
    EXPECT_FALSE(Achievements().HasPlatformData());
}

TEST_F(PlayGames, TwoInstallsOnOneServiceFolderShareTheRecordAndOnlyLaterUnlocksAreNew) {
    PersistentDataService::SetInt("CurrentLevel", 60);   // A has won 59 levels
    Start();
    MenuStart();
    // With 59 won levels the first two tiers, at 10 and 50, are complete. The rest of the test
    // builds on that, so it stops here if the service did not record them.
    ASSERT_TRUE(Achievements().GetCategoryProgress("thejourney")->Tiers[1].IsUnlocked);

    // B: another data folder (fresh preferences), the same service folder.
    Quenor::Kelvar::RootContextCreator::Reset();
    // The preferences are dropped on both sides of the folder change, once to let go of those of A
    // and once so that the next read comes from the new folder.
    Quenor::Ostrel::PersistentData::Reset();
    Engine::Testing::TemporaryPersistentData other;
    Quenor::Ostrel::PersistentData::Reset();
    RCService::Reset();
    GS::DesktopGamesService::Reset();
    UseRecordingClient();
    GameContextTemplates::Register();
    Start();
    auto& b = Achievements();
    EXPECT_TRUE(b.GetCategoryProgress("thejourney")->Tiers[1].IsUnlocked);
    // B never earned these tiers in its own run. What the first load brings as complete counts as
    // already seen, so no news is shown for it.
    EXPECT_FALSE(b.IsTierUnseenUnlocked("thejourney", 0));
    EXPECT_FALSE(b.IsTierUnseenUnlocked("thejourney", 1));
    // The list of B is filled from the load although B sent nothing itself. The ids are joined
    // with commas in tier order.
    EXPECT_EQ(PersistentDataService::GetString(LevelUpManager::REPORTED_KEY), Id("thejourney_I") + "," + Id("thejourney_II"));

    // B goes on to win its hundredth level.
    PersistentDataService::SetInt("CurrentLevel", 101);
    MenuStart();
    EXPECT_TRUE(b.IsTierUnseenUnlocked("thejourney", 2));
    EXPECT_FALSE(b.IsTierUnseenUnlocked("thejourney", 1));
    // The temporary folder object is a local and goes away at the end of this test, before
    // TearDown runs. The context and the preferences that use its folder have to be released
    // first.
    Quenor::Kelvar::RootContextCreator::Reset();
    Quenor::Ostrel::PersistentData::Reset();
}

TEST_F(PlayGames, ATierMissingFromTheMapStopsItsCategory) {
    Start();
    client->calls.clear();
    AchievementCategoryProgress category;
    category.CategoryId = "thejourney";
    // The unknown tier stands between two known ones. The first is sent, the second stops the
    // loop, and thejourney_II is not sent even though the map has an id for it.
    for (const char* id : {"thejourney_I", "thejourney_XI", "thejourney_II"}) {
        AchievementTierProgress tier;
        tier.Id = id;
        tier.Progress = 10;
        category.Tiers.push_back(tier);
    }
    // ReportCategory is called on the concrete manager, so a hand-made category can be sent
    // without the progress service building one.
    auto manager = std::dynamic_pointer_cast<LevelUpAchievementManager>(Project()->Resolve<ILevelUpAchievementManager>());
    ASSERT_TRUE(manager);
    manager->ReportCategory(category);
    Settle();
    EXPECT_EQ(client->calls, std::vector<std::string>{"progress " + Id("thejourney_I")});
    EXPECT_TRUE(EngineLogHas("[LevelUp] Achievement ID not found in map: thejourney_XI"));
}

TEST_F(PlayGames, TheServicesScreensAreAskedForAndLogged) {
    Start();
    auto manager = Project()->Resolve<LevelUpManager>();
    manager->ShowDashboard();
    manager->ShowAchievementsUI();
    manager->ShowLeaderboardsList();
    Settle();
    // The dashboard opens the level leaderboard with the AllTime span and not a screen of its own.
    // The list is in the order of the three calls.
    EXPECT_EQ(GS::DesktopGamesService::ShownScreens(),
              (std::vector<std::string>{"leaderboard " + LevelUpLeaderboardManager::LEVEL_LEADERBOARD_ID() + " AllTime", "achievements", "leaderboards"}));
    for (const char* line : {"[LevelUp] ShowDashboard: opening level leaderboard UI", "[LevelUp] ShowLeaderboardUI result: Valid",
                             "[LevelUp] ShowAchievementsUI: opening achievements UI", "[LevelUp] ShowAchievementsUI result: Valid",
                             "[LevelUp] ShowLeaderboardsList: opening all leaderboards UI"})
        EXPECT_TRUE(EngineLogHas(line)) << line;
}

TEST_F(PlayGames, ThePlayGamesAppLaunchesThroughTheAndroidBridge) {
    Start();
    auto manager = Project()->Resolve<LevelUpManager>();
    EXPECT_FALSE(manager->LaunchPlayGamesApp());   // the desktop has no such app
    EXPECT_TRUE(EngineLogHas("[LevelUp] Play Games app not installed"));

    struct Case {
        const char* name;
        bool installed;
        bool activityReady;
        bool launched;
    };
    // The three cases separate the conditions: the app has to be installed and an activity has to
    // be ready, and if either is missing nothing is started.
    for (const Case& c : {Case{"installed", true, true, true}, Case{"not installed", false, true, false}, Case{"no activity", true, false, false}}) {
        SCOPED_TRACE(c.name);
        // A new fake per case keeps the started intents of one case out of the next.
        Engine::Java::Fake::FakeAndroid android;
        if (c.installed) android.device.launchablePackages.push_back(LevelUpManager::PLAY_GAMES_PACKAGE);
        android.device.activityReady = c.activityReady;
        android.Install();
        EXPECT_EQ(manager->LaunchPlayGamesApp(), c.launched);
        EXPECT_EQ(android.startedIntents.size(), c.launched ? 1u : 0u);
        // No Java handle may stay open, on the failing paths as well as on the successful one.
        EXPECT_EQ(android.Runtime().LiveHandles(), 0u);
        // The fake is destroyed at the end of the loop body, so it is taken out of use first.
        // Otherwise the runtime in use would belong to an object that no longer exists.
        Engine::Java::JavaRuntime::SetCurrent(nullptr);
    }
    EXPECT_TRUE(EngineLogHas("[LevelUp] LaunchPlayGamesApp failed: "));
}

TEST(PlayGamesIdFile, TheShippedIdsCoverEveryTierOnceAndBadFilesAreNamed) {
    Engine::Application::SetDataPath("");
    // A file that cannot be loaded becomes empty text here, so it shows up as problems and a wrong
    // count below.
    const std::string text = Engine::Resources::LoadText(PlayGamesIds::Path).value_or("");
    PlayGamesIds shipped = PlayGamesIds::Parse(text);
    EXPECT_TRUE(shipped.problems.empty()) << (shipped.problems.empty() ? "" : shipped.problems.front());
    EXPECT_EQ(shipped.achievements.size(), 75u);
    EXPECT_NE(shipped.levelLeaderboard, shipped.sevenPlusWordsLeaderboard);

    struct Case {
        const char* name;
        std::string extra;
        const char* problem;
    };
    // Each extra line is added to the complete shipped text, so the one problem found must come
    // from that line. In the second case nosuch_I is not a tier either, yet the reused service id
    // is what gets reported: a bad line gives one problem, not several.
    const Case cases[] = {
        {"a tier listed twice", "achievement thejourney_I OTHER-1", "the tier thejourney_I is listed twice"},
        {"a service id used twice", "achievement nosuch_I LXPG-A-001", "the id LXPG-A-001 is used twice"},
        {"an unknown tier", "achievement thejourney_XI OTHER-2", "no tier thejourney_XI"},
        {"a broken line", "achievement thejourney_I", "expected three words"},
        {"an unknown leaderboard", "leaderboard weekly OTHER-3", "unknown entry leaderboard weekly"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The line break in front keeps the extra entry on its own line even if the shipped text
        // does not end with one.
        PlayGamesIds parsed = PlayGamesIds::Parse(text + "\n" + c.extra + "\n");
        ASSERT_EQ(parsed.problems.size(), 1u);
        EXPECT_NE(parsed.problems.front().find(c.problem), std::string::npos) << parsed.problems.front();
        // A rejected line neither adds a tier nor removes one.
        EXPECT_EQ(parsed.achievements.size(), 75u);
    }
    PlayGamesIds missing = PlayGamesIds::Parse("achievement thejourney_I A\n");
    // One of the 75 tiers is present, so 74 are missing, and the two leaderboards come on top.
    EXPECT_EQ(missing.problems.size(), 74u + 2u);
}

}  // namespace
