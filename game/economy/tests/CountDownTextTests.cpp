// The countdown on the manual clock: its texts and shapes, when it refreshes, its events and stops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/tests/KernelTestSupport.h"
#include "framework/platform/DateTimeAPI.h"
#include "game/economy/CountDownText.h"
#include "game/ui/text/QuenorTMP.h"

namespace {

using Engine::DateTime;
using Engine::TimeSpan;
using Engine::WallClock;


// Puts the timer and its text on one object and collects what happens in a single list. Unlocks
// are always logged, shape changes only after WatchShapes, so a test can check both their number
// and their order.
class CountDown : public Quenor::Ostrel::Testing::KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        // Fixed before the timer exists, because the expected refresh times are counted from this
        // moment.
        WallClock::Set(start);
        auto* go = Engine::GameObject::Create("Timer");
        Engine::RectTransform::Ensure(go);
        text = go->AddComponent<QuenorTMP>();
        timer = go->AddComponent<CountDownText>();
        timer->textHolder = text;
        timer->OnUnlock.Subscribe([this] { events.push_back("unlock"); });
    }
    void TearDown() override {
        WallClock::Reset();
        KernelTest::TearDown();
    }
    // The wall clock and the frames move together.
    void Pass(double seconds, double frame = 0.05) {
        // Repeatedly adding 0.05 is not exact in binary, so the sum can end just below the target;
        // the small margin keeps that from running one frame too many.
        for (double t = 0; t < seconds - 1e-9; t += frame) {
            // The clock moves before the frame, so the timer's update in that frame already sees
            // the new time.
            WallClock::Advance(TimeSpan::FromSeconds(frame));
            Frame(frame);
        }
    }
    void Start(TimeSpan left) { timer->StartCountdown(WallClock::UtcNow() + left); }
    // The text is read inside the callback, which shows what the label holds at the moment of the
    // event. Call this before Start, or the first shape event is missed.
    void WatchShapes() {
        timer->OnTimeFormatChanged.Subscribe([this] { events.push_back("shape " + text->GetText()); });
    }

    // Ten minutes before a full hour, so the hourly refresh falls within a short run.
    DateTime start = DateTime(2027, 3, 1, 10, 50, 0, 0, Engine::DateTimeKind::Utc);
    QuenorTMP* text = nullptr;
    CountDownText* timer = nullptr;
    std::vector<std::string> events;
};

TEST_F(CountDown, TextsAndShapes) {
    struct Case {
        TimeSpan left;
        const char* text;
        int shape;
    };
    // The cases sit on the edges between shapes: 59:59 is the last of shape 0 and one hour the
    // first of shape 1. 27 hours are 24 + 3, hence "1d 3h", and a target already past shows zero
    // instead of a negative time.
    const Case cases[] = {
        {TimeSpan::FromSeconds(59 * 60 + 59), "59:59", 0},
        {TimeSpan::FromHours(1), "01:00:00", 1},
        {TimeSpan::FromSeconds(23 * 3600 + 59 * 60 + 59), "23:59:59", 1},
        {TimeSpan::FromHours(27), "1d 3h", 2},
        {TimeSpan::FromDays(10), "10d 0h", 3},
        {TimeSpan::FromDays(25), "25d 0h", 4},
        {TimeSpan::FromSeconds(-30), "00:00", 0},
    };
    for (const Case& c : cases) {
        // The text is expected without running a frame, so starting writes it at once; each start
        // also replaces the countdown before it.
        Start(c.left);
        EXPECT_EQ(text->GetText(), c.text);
        EXPECT_EQ(CountDownText::GetTimeFormat(c.left), c.shape) << c.text;
    }
    EXPECT_EQ(timer->GetLongestForm(0), "88:88");
    EXPECT_EQ(timer->GetLongestForm(1), "88:88:88");
    EXPECT_EQ(timer->GetLongestForm(2), "8d 88h");
    EXPECT_EQ(timer->GetLongestForm(4), "888d 88h") << "25 days: three eights";
}

TEST_F(CountDown, RefreshesOnTheHourThenWhenOneDayIsLeft) {
    // 10:50:00 with 1 day 20 minutes left.
    Start(TimeSpan::FromMinutes(24 * 60 + 20));
    EXPECT_EQ(text->GetText(), "1d 0h");
    // The next stop is one second past the full hour, 601 s away. The one-day mark is 1200 s away
    // and comes later, so the hour wins.
    EXPECT_DOUBLE_EQ(CountDownText::GetWaitDuration(start, TimeSpan::FromMinutes(24 * 60 + 20)), 10 * 60 + 1);
    const DateTime eleven = start + TimeSpan::FromSeconds(10 * 60 + 1);
    // After 601 s, 1200 - 601 = 599 s remain until exactly one day is left. That is now nearer
    // than the next full hour, so it sets the wait.
    EXPECT_DOUBLE_EQ(CountDownText::GetWaitDuration(eleven, TimeSpan::FromMinutes(24 * 60 + 20) - TimeSpan::FromSeconds(601)),
                     10 * 60 - 1)
        << "11:00:01, then 11:10:00";
    // A marker text: any write by the timer replaces it, which shows when a refresh really happens
    // even if the countdown's text would be the same.
    text->SetText("written by the step only");
    // Half a second short of the 601 s wait; the next half second completes it.
    Pass(600.5, 0.5);
    EXPECT_EQ(text->GetText(), "written by the step only") << "nothing is written between steps";
    Pass(0.5, 0.5);
    EXPECT_EQ(text->GetText(), "1d 0h");   // 11:00:01
    text->SetText("written by the step only");
    // Again half a second short, this time of the 599 s wait.
    Pass(598.5, 0.5);
    EXPECT_EQ(text->GetText(), "written by the step only");
    Pass(0.5, 0.5);   // 11:10:00: one day left exactly
    EXPECT_EQ(text->GetText(), "1d 0h");
    // Exactly one day still has the days shape. This frame leaves 23:59:59.95, which is below a
    // day and is shown without the fraction.
    Pass(0.05);       // the next frame: the hours shape
    EXPECT_EQ(text->GetText(), "23:59:59");
    // Under a day the refresh follows whole seconds of the clock: at 250 ms past a second, 0.75 s
    // remain.
    EXPECT_DOUBLE_EQ(CountDownText::GetWaitDuration(start + TimeSpan::FromMilliseconds(250), TimeSpan::FromHours(2)), 0.75);
}

TEST_F(CountDown, ShapeEventsComeBeforeTheTextChangesShape) {
    WatchShapes();
    // Two seconds above the 20-day edge, so the first hourly refresh, 601 s later, finds 19 days,
    // 23 hours and some minutes.
    Start(TimeSpan::FromDays(20) + TimeSpan::FromSeconds(2));
    EXPECT_EQ(events, (std::vector<std::string>{"shape 888d 88h"})) << "the first step: from unset to 20+ days";
    Pass(601, 0.5);   // 11:00:01: under 20 days
    EXPECT_EQ(events, (std::vector<std::string>{"shape 888d 88h", "shape 88d 88h"}));
    EXPECT_EQ(text->GetText(), "19d 23h");
    events.clear();
    // Back to 10:50:00, so the next refresh is once more 601 s away.
    WallClock::Set(start);
    Start(TimeSpan::FromDays(10) + TimeSpan::FromSeconds(2));
    Pass(601, 0.5);   // 11:00:01 again: under 10 days
    // The first event comes although the previous countdown ended in this same shape: starting
    // again forgets the old shape.
    EXPECT_EQ(events, (std::vector<std::string>{"shape 88d 88h", "shape 8d 88h"}));
    events.clear();
    WallClock::Set(start);
    // One second above the hour. After 2.5 s, 3598.5 s are left, which is 59 minutes and 58 whole
    // seconds.
    Start(TimeSpan::FromSeconds(3600 + 1));
    Pass(2.5);
    EXPECT_EQ(events, (std::vector<std::string>{"shape 88:88:88", "shape 88:88"}));
    EXPECT_EQ(text->GetText(), "59:58") << "3598.5 s left";
}

TEST_F(CountDown, UnlocksOnceAndStopsWhenDisabled) {
    // A target already past unlocks inside the start call, before a single frame has run.
    Start(TimeSpan::FromSeconds(-1));
    EXPECT_EQ(text->GetText(), "00:00");
    EXPECT_EQ(events, (std::vector<std::string>{"unlock"}));
    EXPECT_FALSE(timer->Running());

    events.clear();
    Start(TimeSpan::FromSeconds(2));
    Pass(2.5);
    EXPECT_EQ(events, (std::vector<std::string>{"unlock"}));
    // More frames after the end must not raise the event a second time.
    Pass(2);
    EXPECT_EQ(events.size(), 1u);

    events.clear();
    Start(TimeSpan::FromSeconds(3));
    Pass(1.1);
    const std::string shown = text->GetText();
    // Disabling ends the countdown for good; enabling the object again does not resume it. The 3 s
    // that follow would have covered the 1.9 s left, so a timer still running would have unlocked.
    timer->GameObject()->SetActive(false);
    timer->GameObject()->SetActive(true);
    Pass(3);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(timer->Running());
    EXPECT_EQ(text->GetText(), shown) << "keeps its last text";
    // Makes sure the text had moved on before the stop, otherwise keeping it would prove nothing.
    EXPECT_NE(shown, "00:03");
}

TEST_F(CountDown, CountsOnTheClockItWasGiven) {
    using Quenor::Ostrel::DateTimeAPI;
    // The time travel is static state, so it is cleared both before use and at the end of the
    // test.
    DateTimeAPI::Reset();
    DateTimeAPI::TimeTravel(TimeSpan::FromMinutes(3));   // the trusted clock runs 3 minutes ahead
    const DateTime target = WallClock::UtcNow() + TimeSpan::FromMinutes(5);
    // The flag picks the clock. The target is 5 minutes ahead of the wall clock, and the other
    // clock has already used up 3 of them, which leaves 2.
    timer->StartCountdown(target, true);
    EXPECT_EQ(text->GetText(), "02:00");
    timer->StartCountdown(target, false);
    EXPECT_EQ(text->GetText(), "05:00");
    DateTimeAPI::Reset();
}

}  // namespace
