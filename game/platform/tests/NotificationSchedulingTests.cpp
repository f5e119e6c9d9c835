// What the game leaves scheduled while the player is away, one notification per clock hour.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/signals/FeatureSignals.h"
#include "game/daily/DailyQuestService.h"
#include "game/platform/NotificationOrchestratorService.h"
#include "game/platform/tests/NotificationTestShell.h"

namespace {

using Engine::DateTime;
using NotificationTesting::At;
using NotificationTesting::Monday;

// Equality takes in the title and the exact time, so whole lists can be compared with EXPECT_EQ,
// and one extra, missing or shifted notification fails the test.
struct Planned {
    std::string title;
    DateTime at;
    bool operator==(const Planned&) const = default;
};

// GoogleTest finds this by the argument's type and prints entries as title and time when a
// comparison fails.
std::ostream& operator<<(std::ostream& out, const Planned& p) { return out << p.title << " @ " << p.at.ToString(); }

class Scheduling : public NotificationTesting::NotificationShell {
protected:
    // What the desktop service holds, by time.
    std::vector<Planned> Pending() {
        std::vector<Planned> planned;
        for (const auto& [id, entry] : Quenor::Ostrel::Testing::DesktopNotifications()->ScheduledNotifications())
            planned.push_back({entry.title, entry.fireTime});
        // The service's entries come with their ids, not sorted by time here. Only the time is
        // compared, so two entries at the same moment would have no fixed order; the lists
        // compared in these tests hold distinct times.
        std::sort(planned.begin(), planned.end(), [](const Planned& a, const Planned& b) { return a.at < b.at; });
        return planned;
    }
    // Keeps the time order of Pending(), so front() is the earliest match and back() the latest.
    std::vector<Planned> PendingTitled(const std::string& title) {
        std::vector<Planned> found;
        for (const Planned& p : Pending())
            if (p.title == title) found.push_back(p);
        return found;
    }
    // Today's quests with one step claimed: a reminder is due.
    void QuestHalfDone() {
        auto quests = Project()->Resolve<DailyQuestService>();
        // The progress has to arrive before the claim: the signal reports 10 for LevelAdvance,
        // which lets the Easy step be claimed on the next line.
        Project()->SendEvent(std::make_shared<WinQuestFromAdminSignal>(QuestType::LevelAdvance, 10), nullptr);
        ASSERT_TRUE(quests->ClaimReward(QuestType::LevelAdvance, QuestStep::Easy));
        ASSERT_TRUE(quests->CanSendNotification());
    }
    // These must equal the English texts letter for letter, so a test that looks for a title sets
    // the language to English first.
    static constexpr const char* Quest = "Your daily quests are waiting";
    static constexpr const char* Morning = "Today's puzzle is here \U0001F5BC";
    static constexpr const char* Evening = "Still time for today's puzzle";
    static constexpr const char* CuratorsEvent = "The Curators' Collection has begun \U0001F3A8";
    static constexpr const char* GalaEvent = "The Patrons' Gala has begun \U0001F3A8";
    static constexpr const char* Reminder = "The museum misses you";
};

// The player leaves at 08:31, and the quest reminder is due an hour later, at 09:31. That lies in
// the clock hour starting at 09:00, so the puzzle notification of 09:00 finds its hour taken and
// is left out. The event at 10:00 and the evening puzzle at 20:00 fall in free hours.
TEST_F(Scheduling, AQuestReminderClaimsItsHourAheadOfTheMorningPuzzle) {
    Quenor::Ostrel::Localization::SetLanguage(Quenor::Ostrel::GameData::Language::English);
    Project();   // launched at 08:30
    QuestHalfDone();
    Engine::WallClock::Set(Monday(8, 31));
    Leave();
    const std::vector<Planned> expected = {
        {Quest, Monday(9, 31)}, {CuratorsEvent, Monday(10)}, {Evening, Monday(20)}, {GalaEvent, At(2026, 3, 6, 10)},
    };
    // The daily reminders are left out of this list and checked by number and time below.
    std::vector<Planned> events;
    for (const Planned& p : Pending())
        if (p.title != Reminder) events.push_back(p);
    EXPECT_EQ(events, expected) << "no morning puzzle: 09:00 belongs to the quest";
    // The reminders at the launch's time of day: today's has passed, nine more follow.
    const auto reminders = PendingTitled(Reminder);
    // One a day from 3 to 11 March makes nine. The assertion stops the test before front() and
    // back() would touch an empty vector.
    ASSERT_EQ(reminders.size(), 9u);
    EXPECT_EQ(reminders.front().at, At(2026, 3, 3, 8, 30));
    EXPECT_EQ(reminders.back().at, At(2026, 3, 11, 8, 30));
    const auto* desktop = Quenor::Ostrel::Testing::DesktopNotifications();
    for (const auto& [id, entry] : desktop->ScheduledNotifications())
        if (entry.title == Morning) ADD_FAILURE() << "morning puzzle scheduled";
    auto orchestrator = Project()->Resolve<NotificationOrchestratorService>();
    // Hours are keyed by their start, so the reminder at 09:31 is counted under 09:00, and only
    // once.
    EXPECT_EQ(orchestrator->ScheduledHours().at(Monday(9)), 1);

    // The return has to clear four places: the desktop service, the lists of both managers and the
    // orchestrator's hours. An hour left behind would block a notification the next time the
    // player leaves.
    Return();
    EXPECT_TRUE(Pending().empty()) << "coming back cancels everything";
    EXPECT_TRUE(Project()->Resolve<DailyQuestNotificationManager>()->GetScheduledNotifications().empty());
    EXPECT_TRUE(Project()->Resolve<GameNotificationManager>()->GetScheduledNotifications().empty());
    EXPECT_TRUE(orchestrator->ScheduledHours().empty());
}

// No quest is claimed here, so 09:00 is free for the morning puzzle. At 07:00 both puzzle times
// are ahead, at 19:59 only 20:00 is, and at 20:05 neither is; the empty list also shows that
// nothing is planned for the next day's puzzle.
TEST_F(Scheduling, ThePuzzleByTheTimeTheGameIsLeft) {
    Quenor::Ostrel::Localization::SetLanguage(Quenor::Ostrel::GameData::Language::English);
    struct Case {
        int hour, minute;
        std::vector<Planned> puzzle;
    };
    const Case cases[] = {
        {7, 0, {{Morning, Monday(9)}, {Evening, Monday(20)}}},
        {19, 59, {{Evening, Monday(20)}}},
        {20, 5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
        Engine::WallClock::Set(Monday(c.hour, c.minute));
        Project();
        Leave();
        std::vector<Planned> puzzle;
        for (const Planned& p : Pending())
            if (p.title == Morning || p.title == Evening) puzzle.push_back(p);
        EXPECT_EQ(puzzle, c.puzzle);
        // Clears the schedule, so the next case starts from nothing pending.
        Return();
    }
}

TEST_F(Scheduling, TheEventNotificationsAtTheNextMondayAndFridayAtTen) {
    Quenor::Ostrel::Localization::SetLanguage(Quenor::Ostrel::GameData::Language::English);
    struct Case {
        DateTime now;
        DateTime monday, friday;
    };
    // The exact minute counts as passed: at 09:59 on Monday the event is still due that day, at
    // 10:00 it moves a week on to 9 March. The Friday event does the same, from 6 to 13 March once
    // it is 11:00 on the 6th.
    const Case cases[] = {
        {Monday(9, 59), Monday(10), At(2026, 3, 6, 10)},
        {Monday(10, 0), At(2026, 3, 9, 10), At(2026, 3, 6, 10)},
        {At(2026, 3, 6, 9, 0), At(2026, 3, 9, 10), At(2026, 3, 6, 10)},
        {At(2026, 3, 6, 11, 0), At(2026, 3, 9, 10), At(2026, 3, 13, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.ToString());
        Engine::WallClock::Set(c.now);
        Project();
        Leave();
        // Comparing with a list of one also proves that the event is not scheduled twice.
        EXPECT_EQ(PendingTitled(CuratorsEvent), (std::vector<Planned>{{CuratorsEvent, c.monday}}));
        EXPECT_EQ(PendingTitled(GalaEvent), (std::vector<Planned>{{GalaEvent, c.friday}}));
        Return();
    }
    // SetUp stored level 25, which the cases above ran with. The clock still stands at the last
    // case, so the level is the only thing changed.
    PersistentDataService::SetInt("CurrentLevel", 19);   // below the events' level
    Leave();
    EXPECT_TRUE(PendingTitled(CuratorsEvent).empty());
    Return();
}

TEST_F(Scheduling, RemindersKeepOutOfTheNight) {
    Quenor::Ostrel::Localization::SetLanguage(Quenor::Ostrel::GameData::Language::English);
    struct Case {
        DateTime launch, pause;
        DateTime first;     // the first reminder still ahead
        std::size_t count;  // day 0's lies behind when it has moved before the pause
    };
    // A launch at 23:40 or 01:15 moves the reminders to 22:00, one at 04:10 to 07:00. Of ten
    // reminders, the first is already past in the two 22:00 cases, which leaves nine; 07:00 is
    // still ahead of the pause at 04:30, so all ten remain.
    const Case cases[] = {
        {Monday(23, 40), Monday(23, 50), At(2026, 3, 3, 22), 9},
        {At(2026, 3, 2, 1, 15), At(2026, 3, 2, 1, 30), At(2026, 3, 2, 22), 9},
        {At(2026, 3, 2, 4, 10), At(2026, 3, 2, 4, 30), At(2026, 3, 2, 7), 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.launch.ToString());
        // The extra calls come as a pair, so the fixture's own final TearDown still has a SetUp to
        // match. SetUp puts the clock back to 08:30, so the launch time has to be set after it and
        // before Project().
        TearDown();   // a new run
        SetUp();
        Quenor::Ostrel::Localization::SetLanguage(Quenor::Ostrel::GameData::Language::English);
        Engine::WallClock::Set(c.launch);
        Project();   // the launch stores its time
        Engine::WallClock::Set(c.pause);
        Leave();
        const auto reminders = PendingTitled(Reminder);
        ASSERT_EQ(reminders.size(), c.count);
        EXPECT_EQ(reminders.front().at, c.first);
        // Moving out of the night must not bunch reminders together or skip a day: each follows
        // the one before by exactly one day.
        for (std::size_t i = 1; i < reminders.size(); ++i) EXPECT_EQ(reminders[i].at, reminders[i - 1].at.AddDays(1));
        Return();
    }
}

TEST_F(Scheduling, NothingWhileNotificationsAreSwitchedOff) {
    // Both values are replaced before Project() is called, so the game starts with notifications
    // switched off.
    fake->live["notification_parameter"] = R"({"isActive":false})";
    fake->live["progressive_mission_parameters_v4"] = R"({"isActive":false})";
    RCService::Reset();
    Project();
    // Makes a quest reminder due, so the empty list below comes from the switch and not from
    // having nothing to send.
    QuestHalfDone();
    Leave();
    EXPECT_TRUE(Pending().empty());
    Return();
}

TEST_F(Scheduling, EveryTitleAndTextInEveryLanguage) {
    using Quenor::Ostrel::GameData::Language;
    const char* keys[] = {"DailyQuestNotificationTitle", "DailyQuestNotificationDescription", "DailyPuzzleNotificationTitle1",
                          "DailyPuzzleNotificationDescription1", "DailyPuzzleNotificationTitle2", "DailyPuzzleNotificationDescription2",
                          "ProgressiveMission2StartNotificationTitle", "ProgressiveMission1StartNotificationTitle",
                          "ProgressiveMissionGeneralStartNotificationInfo", "GenericNotificationTitle", "GenericNotificationDescription"};
    for (Language language : Quenor::Ostrel::Localization::GetAvailableLanguages()) {
        Quenor::Ostrel::Localization::SetLanguage(language);
        // For each language a text must exist, must differ from its own key, and must hold no
        // "[U+" marker that was left unconverted.
        for (const char* key : keys) {
            const std::string text = BaseNotificationManager::LocalizedText(key);
            EXPECT_FALSE(text.empty()) << key;
            EXPECT_NE(text, key) << key << " has a text";
            EXPECT_EQ(text.find("[U+"), std::string::npos) << key << ": " << text;
        }
    }
}

// A marker holds a hexadecimal code point, with spaces allowed around it: 41 is "A", so "[U+ 41
// ]pple" becomes "Apple". Plain brackets are dropped. Where the marker is not a number, is a
// surrogate such as D800, or lies above 10FFFF, the whole text comes back unchanged, brackets
// included.
TEST(NotificationTexts, MarkersBecomeTheirCharactersOrLeaveTheTextAsItIs) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"Art [U+1F3A8]", "Art \U0001F3A8"},
        {"[U+ 41 ]pple", "Apple"},
        {"no markers, [brackets] go", "no markers, brackets go"},
        {"bad [U+XYZ]", "bad [U+XYZ]"},
        {"surrogate [U+D800]", "surrogate [U+D800]"},
        {"too large [U+110000]", "too large [U+110000]"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(BaseNotificationManager::GetEmojiByUnicode(c.in), c.out) << c.in;
}

}  // namespace
