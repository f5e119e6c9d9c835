/*
 * Fixes the wall clock at a known instant, moves it by hand and checks when a TimerBus calls the
 * followers of its timers. Setup gives a timer its end, Start makes it the active one of its type,
 * and Refresh compares it with the clock and calls followers. Plain timers call them once at the
 * end, updating timers also at intervals on the way. The wall clock is global, so the fixture sets
 * it before each test and resets it afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "architecture/Exceptions.h"
#include "architecture/TimerBus.h"
#include "engine/core/DateTime.h"

using namespace Quenor::Kelvar;
using Engine::DateTime;
using Engine::TimeSpan;
using Engine::WallClock;

namespace {

// A plain timer: its followers hear from it once, when the end is reached.
struct RewardTimer : Timer {};
// An updating timer: its followers are called on each due tick, with the remaining time in
// TimeLeftRounded.
struct Countdown : UpdatingTimer {};

TimeSpan Seconds(double s) { return TimeSpan::FromSeconds(s); }

// The wall clock fixed at a known instant, moved by hand; the bus refreshed as a frame would.
class TimerBusTest : public ::testing::Test {
public:
    void SetUp() override {
        WallClock::Set(start);
        bus.Register<RewardTimer>();
        bus.Register<Countdown>();
    }
    void TearDown() override { WallClock::Reset(); }

    // Refreshes once after the whole step, so a long step acts like one late refresh and not like
    // many short frames.
    void Frame(double seconds) {
        WallClock::Advance(Seconds(seconds));
        bus.Refresh();
    }
    // Records the remaining time of each tick in milliseconds. It has to be called again after a
    // bus reset, which drops the followers.
    void LogTicks() {
        bus.Follow(Engine::TypeOf<Countdown>(), Follower<Timer>::From<Countdown>(Callback<Countdown&>([this](Countdown& c) {
                       ticks.push_back(c.TimeLeftRounded.TotalMilliseconds());
                   })));
    }
    // The end is counted from the current clock. Nothing ticks here; the caller's next Refresh
    // brings the first tick.
    std::shared_ptr<Countdown> StartCountdown(double seconds, UpdateType type, bool skip = true) {
        auto timer = std::make_shared<Countdown>();
        timer->Setup(WallClock::Now() + Seconds(seconds), type, skip);
        bus.Start(timer);
        return timer;
    }

    const DateTime start{2026, 3, 1, 12, 0, 0};
    TimerBus bus;
    std::vector<double> ticks;
};

TEST_F(TimerBusTest, APlainTimerFiresOnceAtTheFirstRefreshAfterItsEnd) {
    std::vector<std::string> calls;
    // Added in the reverse of the expected call order, so it is the order numbers 5 and -5 that
    // put early first.
    bus.Follow(Engine::TypeOf<RewardTimer>(), Follower<Timer>::From<RewardTimer>(Callback<>([&] { calls.push_back("late"); })), 5);
    bus.Follow(Engine::TypeOf<RewardTimer>(), Follower<Timer>::From<RewardTimer>(Callback<>([&] { calls.push_back("early"); })), -5);
    auto timer = std::make_shared<RewardTimer>();
    timer->Setup(WallClock::Now() + Seconds(5));
    bus.Start(timer);
    Frame(4.9);
    EXPECT_TRUE(calls.empty());
    // The clock goes from 4.9 to 5.1 seconds and so passes the end at 5. The timer then leaves the
    // active list, and a later refresh finds nothing to fire.
    Frame(0.2);
    EXPECT_EQ(calls, (std::vector<std::string>{"early", "late"}));
    EXPECT_TRUE(timer->IsCompleted());
    EXPECT_EQ(bus.ActiveCount(), 0u);
    Frame(1);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(TimerBusTest, ASecondlyCountdownTicksEverySecondAndLastAtZero) {
    LogTicks();
    auto timer = StartCountdown(3, UpdateType::Secondly);
    bus.Refresh();   // the first refresh after the start ticks and sets the schedule
    // Six half-second frames cover 3 seconds. Ticks fall on the whole seconds, giving 2000, 1000
    // and 0 after the initial 3000.
    for (int i = 0; i < 6; ++i) Frame(0.5);
    EXPECT_EQ(ticks, (std::vector<double>{3000, 2000, 1000, 0}));
    EXPECT_EQ(bus.ActiveCount(), 1u);
    // At 3.5 seconds the end has passed, but the next tick is due at 4, so nothing is called and
    // the timer stays active.
    Frame(0.5);
    EXPECT_EQ(ticks.size(), 4u);
    Frame(0.5);   // past the end: a last tick at zero, then the timer is done
    EXPECT_EQ(ticks, (std::vector<double>{3000, 2000, 1000, 0, 0}));
    EXPECT_EQ(bus.ActiveCount(), 0u);
}

TEST_F(TimerBusTest, IntervalRules) {
    struct Case {
        UpdateType type;
        TimeSpan left;
        std::int64_t expected;
    };
    // The limits belong to the finer step: exactly 24 hours already gives seconds in the
    // day-capped mode, and exactly 60 minutes gives seconds in TwoMostSignificant. Minutely
    // ignores that just 5 seconds are left. CustomInterval returns the 250 passed in, and an
    // unknown type gives -1.
    const std::vector<Case> cases = {
        {UpdateType::Secondly, TimeSpan::FromDays(3), 1000},
        {UpdateType::Minutely, Seconds(5), 60000},
        {UpdateType::DayCappedSecondly, TimeSpan::FromDays(3), 3600000},
        {UpdateType::DayCappedSecondly, TimeSpan::FromHours(24), 1000},
        {UpdateType::TwoMostSignificant, TimeSpan::FromHours(25), 3600000},
        {UpdateType::TwoMostSignificant, TimeSpan::FromHours(3), 60000},
        {UpdateType::TwoMostSignificant, TimeSpan::FromMinutes(60), 1000},
        {UpdateType::CustomInterval, Seconds(1), 250},
        {static_cast<UpdateType>(9), Seconds(1), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(UpdatingTimer::IntervalMilliseconds(c.type, c.left, 250), c.expected);
    }
}

TEST_F(TimerBusTest, SkipModeTicksOnceForALateRefreshCatchUpModeTicksForEachMissedInterval) {
    struct Case {
        bool skip;
        std::vector<double> expected;
    };
    // After 5.5 of 10 seconds, skip mode ticks once with the true remainder of 4500. Catch-up mode
    // ticks for seconds 1 to 5 and reports the time left at each of those moments, 9000 down to
    // 5000.
    const std::vector<Case> cases = {
        {true, {10000, 4500}},
        {false, {10000, 9000, 8000, 7000, 6000, 5000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skip ? "skip" : "catch-up");
        // Reset forgets types and followers, so both are set up again for the next case. The clock
        // goes back to start as well.
        bus.Reset();
        bus.Register<Countdown>();
        ticks.clear();
        WallClock::Set(start);
        LogTicks();
        auto timer = std::make_shared<Countdown>();
        timer->Setup(WallClock::Now() + Seconds(10), UpdateType::Secondly, c.skip);
        bus.Start(timer);
        bus.Refresh();   // first tick: the catch-up schedule starts here, not at the zero date
        Frame(5.5);
        EXPECT_EQ(ticks, c.expected);
        bus.Stop(Engine::TypeOf<Countdown>());
    }
}

TEST_F(TimerBusTest, DayCappedCountdownTicksHourlyUntilTheLastDay) {
    LogTicks();
    StartCountdown(TimeSpan::FromHours(26).TotalSeconds(), UpdateType::DayCappedSecondly);
    // Ticks at 26 hours; the next two frames of an hour each tick at 25 and 24.
    bus.Refresh();
    Frame(3600);
    Frame(3600);   // 24 hours left: from now on every second
    Frame(1);
    // Stops the test here if ticks are missing, since the checks below index into the vector.
    ASSERT_EQ(ticks.size(), 4u);
    EXPECT_DOUBLE_EQ(ticks[1], TimeSpan::FromHours(25).TotalMilliseconds());
    EXPECT_DOUBLE_EQ(ticks[2], TimeSpan::FromHours(24).TotalMilliseconds());
    EXPECT_DOUBLE_EQ(ticks[3], TimeSpan::FromHours(24).TotalMilliseconds() - 1000);
}

TEST_F(TimerBusTest, PausingMovesTheEndAndAPausedTimerNeverFires) {
    int fired = 0;
    bus.Follow(Engine::TypeOf<RewardTimer>(), Follower<Timer>::From<RewardTimer>(Callback<>([&] { ++fired; })));
    auto timer = std::make_shared<RewardTimer>();
    const DateTime end = WallClock::Now() + Seconds(10);
    timer->Setup(end);
    bus.Start(timer);
    bus.Pause(Engine::TypeOf<RewardTimer>());
    Frame(30);
    EXPECT_EQ(fired, 0);
    timer->Pause();   // a second pause keeps the first moment
    Frame(30);
    bus.Unpause(Engine::TypeOf<RewardTimer>());
    // The timer was paused for two stretches of 30 seconds. Had the second Pause restarted the
    // measurement, the end would have moved by 30 and not 60. The end now lies 10 seconds ahead:
    // 9.9 is too early, 10.1 fires.
    EXPECT_EQ(timer->EndTime(), end + Seconds(60));
    timer->Unpause();   // not paused: nothing moves
    EXPECT_EQ(timer->EndTime(), end + Seconds(60));
    Frame(9.9);
    EXPECT_EQ(fired, 0);
    Frame(0.2);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerBusTest, OneActiveTimerPerTypeAndOneSetupPerTimer) {
    auto first = std::make_shared<RewardTimer>();
    first->Setup(WallClock::Now() + Seconds(1));
    bus.Start(first);
    auto second = std::make_shared<RewardTimer>();
    second->Setup(WallClock::Now() + Seconds(1));
    // The refused start must leave the first timer in place.
    EXPECT_THROW(bus.Start(second), TimerAlreadyStartedException);
    EXPECT_EQ(bus.GetActiveTimer(Engine::TypeOf<RewardTimer>()), first);
    // Caught by hand because the message is checked as well as the type.
    try {
        first->Setup(WallClock::Now());
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "This timer has already completed setting up.");
    }
    // Passes the end of first and so frees the type. Start then accepts second, although its own
    // end has passed too.
    Frame(2);
    bus.Start(second);
    EXPECT_EQ(bus.GetActiveTimer(Engine::TypeOf<RewardTimer>()), second);
}

TEST_F(TimerBusTest, AFollowerThatRestartsItsTypeKeepsTheNewTimer) {
    std::shared_ptr<RewardTimer> next;
    bus.Follow(Engine::TypeOf<RewardTimer>(), Follower<Timer>::From<RewardTimer>(Callback<>([&] {
                   // The new timer has the same type and will call this follower again, so this
                   // check keeps it from restarting forever.
                   if (next) return;
                   // Start refuses a type that has an active timer, so the place is freed first.
                   bus.Stop(Engine::TypeOf<RewardTimer>());
                   next = std::make_shared<RewardTimer>();
                   next->Setup(WallClock::Now() + Seconds(1));
                   bus.Start(next);
               })));
    auto timer = std::make_shared<RewardTimer>();
    timer->Setup(WallClock::Now());
    bus.Start(timer);
    bus.Refresh();
    // The old timer is being completed while its follower starts a new one. The clean-up after the
    // call must not remove the new timer.
    EXPECT_EQ(bus.GetActiveTimer(Engine::TypeOf<RewardTimer>()), next);
}

TEST_F(TimerBusTest, TheProviderClockIsChosenAtTheFirstStart) {
    struct ServerClock : ITimerProvider {
        DateTime now{2030, 1, 1};
        DateTime Now() override { return now; }
        bool IsServerTime() override { return true; }
    };
    auto server = std::make_shared<ServerClock>();
    TimerBus serverBus([server] { return server; });
    serverBus.Register<RewardTimer>();
    int fired = 0;
    serverBus.Follow(Engine::TypeOf<RewardTimer>(), Follower<Timer>::From<RewardTimer>(Callback<>([&] { ++fired; })));
    auto timer = std::make_shared<RewardTimer>();
    // The end is given in server time, because that is the clock this bus compares it with.
    timer->Setup(server->now + Seconds(5));
    serverBus.Start(timer);
    WallClock::Advance(TimeSpan::FromDays(10000));   // the local clock does not count
    serverBus.Refresh();
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(timer->TimeLeftExact(), Seconds(5));
    // The clock now stands exactly at the end, and that is enough to fire.
    server->now = server->now + Seconds(5);
    serverBus.Refresh();
    EXPECT_EQ(fired, 1);
}

}  // namespace
