// A tapped notification routed into the menu: from a cold start, from the background, or while the
// menu is shown; over the framework's notifications on a scripted desktop bus.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "framework/analytics/Analytics.h"
#include "framework/analytics/BaseAnalyticsManager.h"
#include "framework/core/AppPauseTracker.h"
#include "framework/core/EngineHub.h"
#include "framework/platform/DateTimeAPI.h"
#include "framework/platform/NotificationManager.h"
#include "game/composition/flow/GameSceneManager.h"
#include "game/core/services/ISceneManager.h"
#include "game/core/signals/GameSignals.h"
#include "game/daily/DailyPuzzleService.h"
#include "game/menu/NotificationTapMenuHandler.h"
#include "game/menu/tests/MenuTestSupport.h"
#include "game/platform/DailyQuestNotificationManager.h"
#include "game/platform/tests/NotificationTestShell.h"

namespace {

using Quenor::Ostrel::NotificationManager;

// Fixture for routing a tapped notification into the menu. A test calls Start, then usually
// OpenMenu, and compares two records: opened, filled by the two signal subscriptions, and
// analytics->taps, filled by the recorder installed in SetUp. The notification, clock and
// analytics state it sets is static, so TearDown resets the clock and analytics for the next test.
class MenuTaps : public MenuTesting::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // The clock stands at 2 March 2026, inside the puzzle range of January 2025 to December
        // 2030 below. A test that solves today's puzzle must name this same date.
        Engine::WallClock::Set(Engine::DateTime(2026, 3, 2, 8, 30, 0, 0, Engine::DateTimeKind::Local));
        Quenor::Ostrel::DateTimeAPI::Reset();
        fake->live["notification_parameter"] = R"({"isActive":true})";
        fake->live["daily_puzzle_notification_routing_parameter"] = R"({"isActive":true})";
        fake->live["daily_puzzle_config_parameters_v2"] =
            R"({"isActive":true,"minLevel":12,"beginningMonth":1,"beginningYear":2025,"endingMonth":12,"endingYear":2030})";
        fake->live["daily_quest_parameters_v3"] =
            R"({"isActive":true,"minLevel":8,"levelAdvanceTargets":[2,3,5],"foundWordTargets":[20,30,45],"xPlusLetterWordTargets":[4,6,9],"x":5})";
        // Level 25 passes both configured minimums, 12 for the daily puzzle and 8 for the daily
        // quests.
        PersistentDataService::SetInt("CurrentLevel", 25);
        PersistentDataService::SetBool("DailyPuzzleInfoSeen", true);   // the daily panel opens only when asked
        // The recorder must be in place before Start, or a tap routed early would miss the taps
        // list.
        Quenor::Ostrel::Analytics::UseInstance(analytics);
        Quenor::Ostrel::BaseEngineHub::CreateInstance();
        Quenor::Ostrel::AppPauseTracker::Init();
    }
    void TearDown() override {
        Quenor::Ostrel::Analytics::Reset();
        Quenor::Ostrel::DateTimeAPI::Reset();
        Engine::WallClock::Reset();
        MenuFixture::TearDown();
    }
    // Starts the game. A launch intent makes it a cold start from that notification; null leaves
    // an ordinary start. The intent is set before Init so that it is already there when the
    // notification manager starts, and the signals are followed before a test opens the menu, so
    // nothing the menu sends is missed.
    void Start(const char* launchIntent = nullptr) {
        if (launchIntent) Quenor::Ostrel::Tools::Internal::NotificationManagerDesktop::SetLaunchIntent(std::string(launchIntent));
        NotificationManager::Init();
        project = Project();
        project->FollowEvent<DailyPuzzlePlayButtonClickedSignal>(
            Quenor::Kelvar::Callback<DailyPuzzlePlayButtonClickedSignal&>([this](DailyPuzzlePlayButtonClickedSignal&) { opened.push_back("level"); }),
            nullptr);
        project->FollowEvent<DailyPuzzleButtonClickedSignal>(
            Quenor::Kelvar::Callback<DailyPuzzleButtonClickedSignal&>([this](DailyPuzzleButtonClickedSignal& s) {
                // A signal with a target month or year is recorded under its own name, so a test
                // expecting the plain calendar fails if a certain page was asked for.
                opened.push_back(s.TargetMonth || s.TargetYear ? "calendar page" : "calendar");
            }),
            nullptr);
    }
    void OpenMenu() {
        project->Resolve<ISceneManager>()->LoadMenu(false);
        Frames(3);
    }
    // PendingIntent is read from the concrete service, hence the cast from the interface; it gives
    // null if another implementation is bound.
    NotificationTapRoutingService* Routing() {
        return dynamic_cast<NotificationTapRoutingService*>(project->Resolve<INotificationTapRoutingService>().get());
    }
    // The player leaves; a quest reminder is shown an hour later and clicked, bringing the game back.
    void TapAQuestReminderFromTheBackground() {
        Engine::Application::NotifyPause(true);
        Frame();
        // The reminder is due in five minutes and the clock then moves by the same five, so the
        // next frame shows it. The click comes while the game is still paused, before the resume,
        // which is what makes this a tap from the background.
        NotificationManager::CreateSingleNotification("Quest", "Finish", Engine::WallClock::Now().AddMinutes(5), "DailyQuestNotification");
        Engine::WallClock::Advance(Engine::TimeSpan::FromMinutes(5));
        Frame();
        // Calling back() on an empty list is undefined, so the list is checked first.
        ASSERT_FALSE(Notifications()->shown.empty());
        Notifications()->Click(Notifications()->shown.back().handle);
        Frame();
        Engine::Application::NotifyPause(false);
        Frames(3);
    }

    std::shared_ptr<NotificationTesting::TapRecorder> analytics = std::make_shared<NotificationTesting::TapRecorder>();
    std::vector<std::string> opened;
};

TEST_F(MenuTaps, AColdStartOpensTodaysPuzzleAheadOfEveryOtherMenuPopup) {
    Start("DailyPuzzleNotification");
    EXPECT_EQ(Routing()->PendingIntent(), "DailyPuzzleNotification");
    OpenMenu();
    // Comparing the whole list also proves that neither signal came a second time and that the
    // calendar was not asked for.
    EXPECT_EQ(opened, std::vector<std::string>{"level"});
    EXPECT_EQ(analytics->taps, std::vector<std::string>{"intent=DailyPuzzleNotification routed_to=DailyPuzzleLevel cold_start=1 platform=Desktop"});
    EXPECT_FALSE(Routing()->PendingIntent());
    EXPECT_TRUE(EngineLogHas("[NotifRoute] MenuHandler enqueuing popup | popupId=DailyPuzzleLevel | priority=1"));
}

TEST_F(MenuTaps, ASolvedPuzzleOpensTheCalendarInstead) {
    Start("DailyPuzzleNotification");
    // The day is completed before the menu opens, because the choice between level and calendar
    // has to see it. The date matches the clock set in SetUp.
    ASSERT_TRUE(project->Resolve<DailyPuzzleService>()->CompleteDay(2026, 3, 2));
    OpenMenu();
    EXPECT_EQ(opened, std::vector<std::string>{"calendar"});
    EXPECT_EQ(analytics->taps,
              std::vector<std::string>{"intent=DailyPuzzleNotification routed_to=DailyPuzzlePopup_Fallback cold_start=1 platform=Desktop"});
}

TEST_F(MenuTaps, ATapWaitsThroughTheFirstLevelsForTheMenu) {
    // Level 3 is below the puzzle's minimum of 12. The test checks that the intent outlives 30
    // frames without a menu and is then reported once, not where it leads.
    PersistentDataService::SetInt("CurrentLevel", 3);
    Start("DailyPuzzleNotification");
    Frames(30);
    EXPECT_EQ(Routing()->PendingIntent(), "DailyPuzzleNotification") << "no menu yet";
    OpenMenu();
    EXPECT_FALSE(Routing()->PendingIntent());
    EXPECT_EQ(analytics->taps.size(), 1u);
}

TEST_F(MenuTaps, AQuestTapFromTheBackgroundIsConsumedAsUnknownAndNotAgain) {
    Start();
    OpenMenu();
    TapAQuestReminderFromTheBackground();
    EXPECT_TRUE(opened.empty());
    // An intent without a destination in the menu is still used up and reported, as Unknown with
    // cold_start=0, while opened stays empty.
    EXPECT_EQ(analytics->taps, std::vector<std::string>{"intent=DailyQuestNotification routed_to=Unknown cold_start=0 platform=Desktop"});
    // A later trip to the background finds the same notification: it is not routed twice.
    Engine::Application::NotifyPause(true);
    Frame();
    Engine::Application::NotifyPause(false);
    Frames(3);
    EXPECT_EQ(analytics->taps.size(), 1u);
    EXPECT_TRUE(EngineLogHas("[NotifRoute] OnAndroidPauseStateChanged duplicate id, ignoring"));
}

TEST_F(MenuTaps, AListenerReportLongAfterAResumeWithTheFocusIsDropped) {
    Start();
    OpenMenu();
    Engine::Application::NotifyPause(true);
    Frame();
    Engine::Application::NotifyPause(false);
    Frames(3);
    // Three frames of one second each put the report well after the resume, so it can't pass as
    // the tap that brought the game back.
    Frames(3, 1.0);   // three seconds in the game
    NotificationManager::OnNotificationReceived("DailyPuzzleNotification");
    Frames(2);
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(Routing()->PendingIntent());
    EXPECT_TRUE(EngineLogHas("[NotifRoute] OnIntentTap Android foreground filter dropped intent | reason=DailyPuzzleNotification"));
    // Without the focus (the desktop's notification over the game) the same report is routed.
    Engine::Application::NotifyFocus(false);
    NotificationManager::OnNotificationReceived("DailyPuzzleNotification");
    Frames(2);
    EXPECT_EQ(opened, std::vector<std::string>{"level"}) << "routed at once in the shown menu";
    // Gives the focus back, as it was before this part of the test.
    Engine::Application::NotifyFocus(true);
}

TEST_F(MenuTaps, RoutingSwitchedOffUsesTheTapUpSilently) {
    fake->live["daily_puzzle_notification_routing_parameter"] = R"({"isActive":false})";
    // The parameter differs from the one SetUp stored, so the service is reset before Start to
    // have the new value read.
    RCService::Reset();
    Start("DailyPuzzleNotification");
    OpenMenu();
    EXPECT_TRUE(opened.empty());
    // Switched off, the tap leaves neither a popup nor an analytics entry, yet the pending intent
    // is cleared, so it can't fire later.
    EXPECT_TRUE(analytics->taps.empty());
    EXPECT_FALSE(Routing()->PendingIntent());
    EXPECT_TRUE(EngineLogHas("[NotifRoute] MenuHandler dropped — RC isActive=false"));
}

}  // namespace
