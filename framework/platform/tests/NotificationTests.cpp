/*
 * Tests scheduling, permission, taps and tray clean-up of local notifications through the
 * NotificationManager facade, once over a scripted Android service and once over a scripted
 * desktop bus. The shared fixture fixes the clock, collects analytics events and supplies a fake
 * remote config; the derived fixtures then install their fake and reset the facade so that it
 * builds its service on it. Tests move time with Frame, Frames or the wall clock, since prompts,
 * due notifications and clicks are handled during frames. Settings and the launching notification
 * are read when the service starts, so they must be in place before Reset and Init.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/WindowRaise.h"
#include "framework/core/AnalyticsReport.h"
#include "framework/core/AppPauseTracker.h"
#include "framework/core/EngineHub.h"
#include "framework/core/NativeData.h"
#include "framework/core/RoutineRunner.h"
#include "framework/platform/NotificationManager.h"
#include "framework/platform/NotificationManagerAndroid.h"
#include "framework/platform/NotificationManagerDesktop.h"
#include "framework/platform/tests/AndroidTestSupport.h"
#include "framework/platform/tests/NotificationTestSupport.h"

namespace Quenor::Ostrel {
namespace {

using Engine::DateTime;
using Testing::FakeAndroidNotifications;

const DateTime NotifNow(2026, 3, 2, 8, 30, 0, 0, Engine::DateTimeKind::Local);   // a Monday morning

struct NotifEvent {
    std::string name;
    AnalyticsReport::Params params;
};

// Records analytics events and the log; the device clock fixed at NotifNow.
template <class Base> class NotificationFixture : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        Engine::WallClock::Set(NotifNow);
        BaseEngineHub::CreateInstance();
        AppPauseTracker::Init();
        AnalyticsReport::Hooks hooks;
        hooks.logEvent = [this](std::string_view name, const AnalyticsReport::Params& params) {
            // The name arrives as a view, so it is copied into a string that outlives the call.
            events.push_back({std::string(name), params});
        };
        AnalyticsReport::Install(std::move(hooks));
        fake = this->UseFake();
        fake->SetStatus(true);
    }
    void TearDown() override {
        // The manager goes first, while the hooks and the base fixture still exist. The hooks hold
        // this fixture's address and must be removed before it is destroyed.
        Testing::ForgetFakeNotifications();
        AnalyticsReport::Uninstall();
        Base::TearDown();
    }
    // Keeps the numbers of the permission events in order. As the tests below show, 0 is sent when
    // the player is asked, 1 or -1 for the answer, and -2 when a request finds the permission
    // already declined.
    std::vector<int> StatusEvents() const {
        std::vector<int> statuses;
        for (const auto& e : events)
            if (e.name == "notification_status") statuses.push_back(std::get<std::int32_t>(e.params.at(0).second));
        return statuses;
    }
    // Goes through a whole pause and return, then lets one frame pass so that work left for the
    // next update is done before the test looks.
    void Resume() {
        Engine::Application::NotifyPause(true);
        Engine::Application::NotifyPause(false);
        this->Frame();
    }

    std::vector<NotifEvent> events;
    std::shared_ptr<Testing::FakeRemoteConfigBackend> fake;
};

class AndroidNotifications : public NotificationFixture<Testing::AndroidTest> {
protected:
    void SetUp() override {
        NotificationFixture::SetUp();
        center = std::make_shared<FakeAndroidNotifications>();
        // Installed before Reset, so the service built afterwards finds this center and not the
        // one of an earlier test.
        AndroidNotificationCenter::Install(center);
        NotificationManager::Reset();
    }
    void TearDown() override {
        // The center is taken away before the base TearDown resets the facade, so no later service
        // can pick it up.
        AndroidNotificationCenter::Install(nullptr);
        NotificationFixture::TearDown();
    }
    std::shared_ptr<FakeAndroidNotifications> center;
};

class DesktopNotifications : public NotificationFixture<Testing::DesktopPlatformTest> {
protected:
    void SetUp() override {
        NotificationFixture::SetUp();
        // Replaces the bus and resets the facade together, so nothing from the base set-up keeps
        // an older service.
        bus = Testing::UseFakeNotifications();
    }
    std::shared_ptr<Testing::FakeNotificationBus> bus;
};

TEST_F(AndroidNotifications, TheServiceIsTheAndroidOneAndStartsWithNothingScheduled) {
    EXPECT_NE(dynamic_cast<Tools::Internal::NotificationManagerAndroid*>(&NotificationManager::Instance()), nullptr);
    NotificationManager::Init();
    NotificationManager::Init();   // once per run
    // Old notifications are cleared before the channel is registered. The second Init adds no
    // entries, which is what the exact list proves.
    EXPECT_EQ(center->journal, (std::vector<std::string>{"cancel displayed", "cancel scheduled", "register quenor_channel"}));
    ASSERT_EQ(center->channels.size(), 1u);
    const auto& channel = center->channels[0];
    EXPECT_EQ(channel.name, "Quenor Notification");
    EXPECT_EQ(channel.importance, 4);
    // Android reads the pattern as waits and buzzes in turn, in milliseconds: start at once, buzz
    // 20, pause 20, buzz 80.
    EXPECT_EQ(channel.vibrationPattern, (std::vector<std::int64_t>{0, 20, 20, 80}));
    EXPECT_EQ(channel.lockScreenVisibility, 1);
    EXPECT_FALSE(channel.canBypassDnd);
}

TEST_F(AndroidNotifications, CreationAnswersZeroWhenNothingIsScheduled) {
    struct Case {
        const char* what;
        bool init;
        const char* config;
        double secondsAhead;
        bool scheduled;
        bool repeats;   // a repeating one has no fire time to miss
    };
    // Only a time strictly in the past is refused: one second ago gives 0, exactly now is still
    // scheduled. Before Init and when switched off, the repeating kind is refused as well.
    const Case cases[] = {
        {"before Init", false, nullptr, 60, false, false},
        {"switched off", true, R"({"enabled":0})", 60, false, false},
        {"a second in the past", true, nullptr, -1, false, true},
        {"due now", true, nullptr, 0, true, true},
        {"ahead", true, R"({"enabled":1,"delta_time":-5})", 3600, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fake->live.clear();
        // Set before the Reset below, because the service reads its configuration once. A null
        // config leaves the key absent, which counts as switched on.
        if (c.config) fake->live["DEZ_notification"] = c.config;
        NotificationManager::Reset();
        // Emptied by hand because the case without Init makes no call that would clear what the
        // previous case scheduled.
        center->scheduled.clear();
        if (c.init) NotificationManager::Init();
        const int id = NotificationManager::CreateSingleNotification("Title", "Text", NotifNow.AddSeconds(c.secondsAhead), "Reason");
        EXPECT_EQ(id != 0, c.scheduled);
        // Counted before the next line, which may schedule a repeating one and add to the map.
        EXPECT_EQ(center->scheduled.size(), c.scheduled ? 1u : 0u);
        EXPECT_EQ(NotificationManager::CreateRepeatingNotification("T", "x", 1, -5, "R") != 0, c.repeats);
    }
}

TEST_F(AndroidNotifications, TheSameSingleTwiceIsScheduledOnceAndARepeatingOneIsReplaced) {
    NotificationManager::Init();
    // Drops the entries Init made, so the lists compared below hold just the calls of this test.
    center->journal.clear();
    Engine::Debug::Capture capture;
    const DateTime at = NotifNow.AddHours(1);
    const int first = NotificationManager::CreateSingleNotification("Quest", "Come back", at, "DailyQuestNotification");
    const int second = NotificationManager::CreateSingleNotification("Quest", "Come back", at, "DailyQuestNotification");
    // The same id comes back although nothing was sent again: the journal below holds one send. A
    // caller can repeat the call without making a duplicate.
    EXPECT_EQ(first, second);
    EXPECT_TRUE(capture.Contains("Single notification is set (03/02/2026 09:30:00): Come back"));
    EXPECT_TRUE(capture.Contains("Single notification has already been set (03/02/2026 09:30:00): Come back"));
    ASSERT_EQ(center->journal, std::vector<std::string>{"send " + std::to_string(first) + " on quenor_channel"});
    const auto& sent = center->scheduled.at(first);
    EXPECT_EQ(sent.intentData, "DailyQuestNotification");
    EXPECT_EQ(sent.smallIcon, "noti_small");
    EXPECT_EQ(sent.largeIcon, "noti_large");
    EXPECT_FALSE(sent.repeatInterval);

    center->journal.clear();
    const int a = NotificationManager::CreateRepeatingNotification("Play", "Daily", 2, -5, "GeneralGameNotification");
    const int b = NotificationManager::CreateRepeatingNotification("Play", "Daily", 2, -5, "GeneralGameNotification");
    EXPECT_EQ(a, b);
    const std::string id = std::to_string(a);
    // A repeating one keeps its id too, but is cancelled and sent anew. Its fire time depends on
    // the player's habits, so the later call may bring a different time.
    EXPECT_EQ(center->journal, (std::vector<std::string>{"send " + id + " on quenor_channel", "cancel " + id, "send " + id + " on quenor_channel"}));
    EXPECT_TRUE(capture.Contains("Repeating notification is set (p2): Daily"));
    EXPECT_TRUE(capture.Contains("Cancelled notification with unique id: " + id));
    // Tomorrow at the player's average start minute, five minutes early.
    const int averageStart = static_cast<int>(Engine::WallClock::UtcNow().TimeOfDay().TotalMinutes());   // no sessions recorded
    // 1440 minutes are one day. Where local time is UTC, the start is minute 510 (08:30), so 510 -
    // 5 + 1440 = 1945 minutes after midnight, or 08:25 on 3 March.
    const DateTime expected = NotifNow.Date().AddMinutes(averageStart - 5 + 1440);
    EXPECT_EQ(center->scheduled.at(a).fireTime, expected);
    EXPECT_EQ(center->scheduled.at(a).repeatInterval, Engine::TimeSpan::FromDays(2));
    // A period of zero days would repeat without a pause, so it is refused with id 0.
    EXPECT_EQ(NotificationManager::CreateRepeatingNotification("Play", "Daily", 0, -5, "GeneralGameNotification"), 0);
}

TEST_F(AndroidNotifications, PermissionRequestsByStatus) {
    struct Case {
        const char* what;
        AndroidPermissionStatus before;
        std::optional<AndroidPermissionStatus> answer;   // the prompt's outcome; none: no prompt
        bool openSettings;
        std::vector<int> statuses;
        bool called;
        NotificationStatus heard;
    };
    const auto A = AndroidPermissionStatus::Allowed;
    // A prompt gives two events, 0 and then the answer, and calls back even when the player
    // refuses. An already allowed or already declined permission brings no prompt, no callback and
    // nothing for the listener, whose value stays Undetermined.
    const Case cases[] = {
        {"already allowed", A, std::nullopt, true, {}, false, NotificationStatus::Undetermined},
        {"granted at the prompt", AndroidPermissionStatus::NotRequested, A, false, {0, 1}, true, NotificationStatus::Accepted},
        {"refused at the prompt", AndroidPermissionStatus::NotRequested, AndroidPermissionStatus::Denied, false, {0, -1}, true,
         NotificationStatus::Declined},
        {"declined, settings", AndroidPermissionStatus::DeniedDontAskAgain, std::nullopt, true, {-2}, false, NotificationStatus::Undetermined},
        {"blocked, no settings", AndroidPermissionStatus::NotificationsBlockedForApp, std::nullopt, false, {-2}, false,
         NotificationStatus::Undetermined},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        android.startedIntents.clear();
        center->permission = c.before;
        // Cleared so that a request left from the previous case cannot pass for one made in this
        // case.
        center->request.reset();
        // A new facade for each case; the listener added next refers to this iteration's local
        // variable.
        NotificationManager::Reset();
        bool called = false;
        NotificationStatus heard = NotificationStatus::Undetermined;
        NotificationManager::AddPermissionListener(Listener<NotificationStatus>([&](NotificationStatus s) { heard = s; }));
        NotificationManager::RequestPermission([&] { called = true; }, c.openSettings);
        if (c.answer) {
            ASSERT_TRUE(center->request);
            // The system prompt covers the game, so the pause is marked as caused by the consent
            // question and must be lifted once it is answered.
            EXPECT_EQ(AppPauseTracker::GetPauseReason(), PauseReason::NotificationConsent);
            Frames(3);   // polled while pending
            EXPECT_FALSE(called);
            // The player's answer: the service has no callback from the request and notices the
            // change on a following frame.
            center->request->status = *c.answer;
            Frames(2);
            EXPECT_FALSE(AppPauseTracker::IsPaused());
        } else {
            EXPECT_FALSE(center->request);
        }
        EXPECT_EQ(StatusEvents(), c.statuses);
        EXPECT_EQ(called, c.called);
        EXPECT_EQ(heard, c.heard);
        // Settings open when the caller asked for them and the permission is declined; the allowed
        // case asks too, yet starts no intent.
        EXPECT_EQ(!android.startedIntents.empty(), c.openSettings && c.before != A);
    }
    const std::pair<AndroidPermissionStatus, NotificationStatus> mapping[] = {
        {AndroidPermissionStatus::RequestPending, NotificationStatus::Undetermined},
        {AndroidPermissionStatus::Denied, NotificationStatus::Declined},
        {AndroidPermissionStatus::Allowed, NotificationStatus::Accepted},
    };
    // The name android hides the fixture's fake device inside this loop and means the permission
    // status here.
    for (const auto& [android, status] : mapping) {
        center->permission = android;
        EXPECT_EQ(NotificationManager::GetPermissionStatus(), status);
    }
}

TEST_F(AndroidNotifications, ALaunchingTapReachesListenersAddedWithinTwoMinutes) {
    struct Case {
        double after;
        bool heard;
    };
    int calls = 0;   // outlives the loop: the last listener stays registered for the window's check below
    // The window is 120 seconds: 30 lies inside it, 121 just outside.
    for (const Case& c : {Case{30, true}, Case{121, false}}) {
        SCOPED_TRACE(c.after);
        events.clear();
        // Launch comes before Reset and Init, since Init reads the launching intent and reports it
        // as the first event.
        center->Launch(7, "DailyPuzzleNotification");
        NotificationManager::Reset();
        NotificationManager::Init();
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events[0].name, "notification_succeeded");
        EXPECT_EQ(std::get<std::string>(events[0].params.at(0).second), "DailyPuzzleNotification");
        // One frame per second of the case, so 30 frames make 30 seconds.
        Frames(static_cast<int>(c.after), 1.0);
        calls = 0;
        NotificationManager::AddIntentListener("DailyPuzzleNotification", Listener<>([&] { ++calls; }), false);
        // Inside the window the listener is called while it is being added; outside it waits for
        // the next notification.
        EXPECT_EQ(calls, c.heard ? 1 : 0);
        center->Receive(8, "DailyPuzzleNotification");   // one received while running reaches it too
        EXPECT_EQ(calls, c.heard ? 2 : 1);
        auto launching = NotificationManager::GetLastRespondedNotification();
        // The one received while running, id 8, does not replace the launching one, which is still
        // id 7.
        ASSERT_TRUE(launching);
        EXPECT_EQ(launching->id, 7);
    }
    // A second answer within the window keeps its own two minutes.
    Frames(100, 1.0);
    // Traced in seconds since id 8 arrived: id 9 comes at 100 and the listener is added at 130.
    // The window of id 8 closed at 120, while id 9 is 30 seconds old and is heard.
    center->Receive(9, "DailyPuzzleNotification");
    Frames(30, 1.0);   // the first answer's two minutes have passed
    int late = 0;
    NotificationManager::AddIntentListener("DailyPuzzleNotification", Listener<>([&] { ++late; }), false);
    EXPECT_EQ(late, 1);
}

TEST_F(AndroidNotifications, IntentListenersCombineOrReplaceAndLeave) {
    NotificationManager::Init();
    std::vector<std::string> heard;
    Listener<> a([&] { heard.push_back("a"); }, "a"), b([&] { heard.push_back("b"); }, "b"), c([&] { heard.push_back("c"); }, "c");
    // With false a listener joins those already there, so a and b both hear the first
    // notification, in the order they were added.
    NotificationManager::AddIntentListener("X", a, false);
    NotificationManager::AddIntentListener("X", b, false);
    center->Receive(1, "X");
    // With true it takes the place of a and b, so from here on c is the one listener for X.
    NotificationManager::AddIntentListener("X", c, true);
    center->Receive(2, "X");
    NotificationManager::RemoveIntentListener("X", c);
    center->Receive(3, "X");
    // c hears the answer of a moment ago at once, then the next one; once removed, nothing.
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "c", "c"}));
}

TEST_F(AndroidNotifications, AResumeEmptiesTheTrayAndDeletesEveryPicture) {
    NotificationManager::Init();
    namespace fs = std::filesystem;
    const fs::path folder = NativeData::PersistentDataPath();
    fs::create_directories(folder);
    struct Case {
        std::vector<int> pictures;
    };
    // The three cases are an empty folder, one picture, and a row with a gap at 2.
    for (const Case& c : {Case{{}}, Case{{0}}, Case{{0, 1, 3}}}) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // it is looked for.
        for (int i : c.pictures) std::ofstream(folder / ("n_img_" + std::to_string(i) + ".png")) << "png";
        std::ofstream(folder / "n_img_x.png") << "not ours";
        // The path takes the lowest free number: 0 in the empty folder, 1 after picture 0, and 2
        // when 0, 1 and 3 exist, filling the gap.
        EXPECT_EQ(Tools::Internal::BaseNotificationManager::GetBigPicturePath(),
                  (folder / (c.pictures.empty() ? "n_img_0.png" : c.pictures.size() == 1 ? "n_img_1.png" : "n_img_2.png")).string());
        center->journal.clear();
        Resume();
        EXPECT_EQ(center->journal, std::vector<std::string>{"cancel displayed"});
        // Looks at every number up to 3, so a deletion that stopped at the gap would leave
        // n_img_3.png and fail. The file with x in place of a number has to survive.
        for (int i : {0, 1, 2, 3}) EXPECT_FALSE(fs::exists(folder / ("n_img_" + std::to_string(i) + ".png"))) << i;
        EXPECT_TRUE(fs::exists(folder / "n_img_x.png"));
    }
}

TEST_F(AndroidNotifications, ADisabledServiceClearsEverythingAtStartAndOnResumeDoesNothing) {
    fake->live["DEZ_notification"] = R"({"enabled":false})";
    NotificationManager::Reset();
    NotificationManager::Init();
    // What an earlier run scheduled is still removed, but no channel is registered, as nothing
    // will be sent on it.
    EXPECT_EQ(center->journal, (std::vector<std::string>{"cancel displayed", "cancel scheduled"}));
    center->journal.clear();
    // Turning it on now has no effect until the next Reset, so the resume leaves the journal empty
    // and creating still answers 0.
    fake->live["DEZ_notification"] = R"({"enabled":true})";   // read once per run
    Resume();
    EXPECT_TRUE(center->journal.empty());
    EXPECT_EQ(NotificationManager::CreateSingleNotification("T", "x", NotifNow.AddHours(1), "R"), 0);
}

TEST_F(DesktopNotifications, PlaceholdersAnswerAcceptedAndDoNothing) {
    Tools::Internal::NotificationManagerPlaceholder placeholder;
    EXPECT_EQ(placeholder.GetPermissionStatus(), NotificationStatus::Accepted);
    // Cancelling an id that was never scheduled must pass quietly.
    placeholder.Cancel(5);
    EXPECT_TRUE(placeholder.NotificationSet.empty());
    // The fake bus starts out Accepted, so there is nothing to ask: no callback, no event, and no
    // settings although they were requested.
    NotificationManager::RequestPermission([] { FAIL() << "accepted: never called"; }, true);
    EXPECT_TRUE(StatusEvents().empty());
}

TEST_F(DesktopNotifications, DueNotificationsAreShownRepeatedAndWithdrawn) {
    NotificationManager::Init();
    auto* desktop = Testing::DesktopNotifications();
    ASSERT_NE(desktop, nullptr);
    // Three due times from 08:30: the quest at 09:30, the daily one at 10:30 and every day after,
    // and one at 11:30 that is cancelled at once.
    const int quest = NotificationManager::CreateSingleNotification("Quest", "Finish it", NotifNow.AddHours(1), "DailyQuestNotification");
    const int daily = NotificationManager::CreateRepeatingNotification("Daily", "Every day", NotifNow.AddHours(2), 1, "GeneralGameNotification");
    const int gone = NotificationManager::CreateSingleNotification("Gone", "Cancelled", NotifNow.AddHours(3), "X");
    NotificationManager::CancelNotification(gone);
    Frame();
    EXPECT_TRUE(bus->shown.empty()) << "nothing is due yet";
    Engine::WallClock::Advance(Engine::TimeSpan::FromHours(1));
    Frame();
    ASSERT_EQ(bus->shown.size(), 1u);
    EXPECT_EQ(bus->shown[0].title, "Quest");
    EXPECT_EQ(bus->shown[0].body, "Finish it");
    Engine::WallClock::Advance(Engine::TimeSpan::FromHours(1));
    Frame();
    // Runs from 10:30 to 10:30 the next day. That passes 11:30 as well, so a total of three
    // showings proves the cancelled one stayed away.
    Engine::WallClock::Advance(Engine::TimeSpan::FromDays(1));
    Frame();
    ASSERT_EQ(bus->shown.size(), 3u);
    EXPECT_EQ(bus->shown[1].title, "Daily");
    EXPECT_EQ(bus->shown[2].title, "Daily");
    EXPECT_FALSE(bus->shown[1].open) << "the next showing replaces the last";
    // A repeating notification stays scheduled after it was shown, whereas a single one is taken
    // off the list.
    EXPECT_TRUE(desktop->ScheduledNotifications().count(daily));
    EXPECT_FALSE(desktop->ScheduledNotifications().count(quest));
    NotificationManager::CancelNotification(daily);
    // Cancelling also closes the showing still on screen, and leaves the quest's alone until the
    // resume.
    EXPECT_FALSE(bus->shown[2].open);
    EXPECT_TRUE(bus->shown[0].open);
    Resume();
    EXPECT_TRUE(bus->Open().empty()) << "coming back empties the tray";
}

TEST_F(DesktopNotifications, AClickBringsTheWindowBackAndIsTheRespondedNotification) {
    int raised = 0;
    // The raiser is process-wide and refers to a local counter, so it is removed at the end of the
    // test before that counter goes away.
    Engine::WindowRaise::SetRaiser([&] { ++raised; });
    NotificationManager::Init();
    NotificationManager::CreateSingleNotification("Puzzle", "Today's", NotifNow.AddMinutes(30), "DailyPuzzleNotification");
    EXPECT_FALSE(NotificationManager::GetLastRespondedNotification());
    Engine::WallClock::Advance(Engine::TimeSpan::FromMinutes(30));
    Frame();
    ASSERT_EQ(bus->shown.size(), 1u);
    bus->Click(bus->shown[0].handle);
    // A handle the service did not show is ignored, so the count stays at one raise for the two
    // clicks.
    bus->Click(999);   // not ours
    // Clicks wait on the bus until the service polls it during a frame.
    Frame();
    EXPECT_EQ(raised, 1);
    auto responded = NotificationManager::GetLastRespondedNotification();
    ASSERT_TRUE(responded);
    EXPECT_EQ(responded->intentData, "DailyPuzzleNotification");
    // The id is the bus handle of the showing, not the id that creating returned.
    EXPECT_EQ(responded->id, static_cast<int>(bus->shown[0].handle));
    Engine::WindowRaise::SetRaiser(nullptr);
}

TEST_F(DesktopNotifications, WithoutANotificationServiceEachIsLoggedAndNothingFails) {
    bus->available = false;
    NotificationManager::Init();
    Engine::Debug::Capture capture;
    // Creating still gives an id: the missing bus is noticed when the notification falls due,
    // where Show answers 0 and title and body go to the log.
    EXPECT_NE(NotificationManager::CreateSingleNotification("Puzzle", "Today's", NotifNow.AddMinutes(1), "DailyPuzzleNotification"), 0);
    Engine::WallClock::Advance(Engine::TimeSpan::FromMinutes(1));
    Frame();
    EXPECT_TRUE(capture.Contains("OSTREL/NOTIFICATION: No notification service; due notification: Puzzle: Today's"));
}

TEST_F(DesktopNotifications, ALaunchIntentIsTheLaunchingNotification) {
    // Set before Reset, so that the new service takes it as the notification the application was
    // started from.
    Tools::Internal::NotificationManagerDesktop::SetLaunchIntent("DailyPuzzleNotification");
    NotificationManager::Reset();
    NotificationManager::Init();
    auto launching = NotificationManager::GetLastRespondedNotification();
    ASSERT_TRUE(launching);
    // No bus handle exists for a notification of an earlier run, so a fixed id stands in for it.
    EXPECT_EQ(launching->id, Tools::Internal::NotificationManagerDesktop::LAUNCH_NOTIFICATION_ID);
    EXPECT_EQ(launching->intentData, "DailyPuzzleNotification");
    int calls = 0;
    NotificationManager::AddIntentListener("DailyPuzzleNotification", Listener<>([&] { ++calls; }), false);
    // The launch counts as a fresh answer, so the listener hears it while being added, as on
    // Android.
    EXPECT_EQ(calls, 1);
}

TEST_F(DesktopNotifications, ThePermissionIsTheBusOwnAnswer) {
    bus->permission = NotificationStatus::Undetermined;
    bus->answer = NotificationStatus::Declined;
    // The callback is empty, so the service has to pass over it when the refusal arrives. The bus
    // answers at once, and both events are there without a frame in between.
    NotificationManager::RequestPermission({}, false);
    EXPECT_EQ(bus->requests, 1);
    EXPECT_EQ(StatusEvents(), (std::vector<int>{0, -1}));
    // The bus now reports Declined, so this call leads to the settings and adds -2 in place of a
    // new 0.
    NotificationManager::RequestPermission({}, true);
    EXPECT_EQ(bus->settingsOpened, 1);
    EXPECT_EQ(StatusEvents(), (std::vector<int>{0, -1, -2}));
}

}  // namespace
}  // namespace Quenor::Ostrel
