/*
 * Plays sequences with known start times and compares the animated values and the logged callback
 * order with results computed by hand. Most tests advance the manager directly through the
 * fixture; one goes through the frame loop on a manual clock. Callbacks append to the fixture's
 * log, which is cleared wherever a test wants only the events of its next phase. Step sizes are
 * chosen to land on or just past the moments of interest.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"
#include "engine/tween/tests/TweenTestSupport.h"

using namespace Engine;
using TweenTest::TweenFixture;

namespace {

using Sequences = TweenFixture;

struct Point {
    float x = 0, y = 0;
};

// Holds `v` by reference, so the variable must outlive every update of the tween. Linear replaces
// the default OutQuad so that values are proportional to time and easy to compute.
Tween Linear(float& v, float end, float duration) {
    return Tweens::To([&v] { return v; }, [&v](float n) { v = n; }, end, duration).SetEase(Ease::Linear);
}

// The timeline of the hand computation below:
//   A  x 0 -> 10   [0, 1]        appended
//   C1 callback    1             appended
//   B  y 0 -> 4    [1.5, 2.5]    joined to C1 with a delay of 0.5
//   C0 callback    0.25          inserted
//   D  x 10 -> 0   [2.25, 2.75]  appended with a delay of -0.25
class HandTimeline : public Sequences {
protected:
    // B joins at the start of C1, 1, plus its delay of 0.5, giving 1.5. C0 does not move the end,
    // so D is appended at 2.5 - 0.25 = 2.25 and overlaps the last quarter second of B.
    Sequence Build() {
        Sequence s = Tweens::Sequence();
        s.Append(Linear(p.x, 10, 1).OnStart(Note("A start")).OnComplete(Note("A done")))
            .AppendCallback(Note("C1"))
            .Join(Linear(p.y, 4, 1).SetDelay(0.5f).OnStart(Note("B start")).OnComplete(Note("B done")))
            .InsertCallback(0.25f, Note("C0"))
            .Append(Linear(p.x, 0, 0.5f).SetDelay(-0.25f).OnStart(Note("D start")).OnComplete(Note("D done")));
        s.OnStart(Note("S start")).OnComplete(Note("S done")).OnKill(Note("S kill"));
        return s;
    }
    // Lives in the fixture because the setters still write to it after Build has returned.
    Point p;
};

struct Sample {
    float time;
    float x, y;
    std::vector<std::string> events;   // fired during the update that reaches `time`
};

// Driven by the frame loop on the manual clock, a frame every quarter second.
TEST_F(HandTimeline, SampledEveryQuarterSecondOnTheManualClock) {
    auto clock = std::make_shared<ManualClock>();
    Time::UseClock(clock);
    // Comes before Build so that the sequence is made on the fresh loop that the test then steps.
    FrameLoop::Reset();
    Sequence s = Build();
    EXPECT_FLOAT_EQ(s.Duration(), 2.75f);
    const std::vector<Sample> table = {
        {0.00f, 0, 0, {"S start", "A start"}},
        {0.25f, 2.5f, 0, {"C0"}},
        {0.50f, 5, 0, {}},
        {0.75f, 7.5f, 0, {}},
        {1.00f, 10, 0, {"A done", "C1"}},
        {1.25f, 10, 0, {}},
        {1.50f, 10, 0, {"B start"}},
        {1.75f, 10, 1, {}},
        {2.00f, 10, 2, {}},
        {2.25f, 10, 3, {"D start"}},
        {2.50f, 5, 4, {"B done"}},
        {2.75f, 0, 4, {"D done", "S done", "S kill"}},
        {3.00f, 0, 4, {}},
    };
    // Quarter seconds are exact in binary, so the differences add up without drift and each
    // boundary event falls on its own row. The first tick is zero long, yet it still fires the
    // start events.
    double now = 0;
    for (const Sample& row : table) {
        log.clear();
        clock->Tick(row.time - now);
        now = row.time;
        FrameLoop::Instance().Step();
        EXPECT_FLOAT_EQ(p.x, row.x) << "at " << row.time;
        EXPECT_FLOAT_EQ(p.y, row.y) << "at " << row.time;
        EXPECT_EQ(log, row.events) << "at " << row.time;
    }
    EXPECT_FALSE(s.IsActive());
    FrameLoop::Reset();
    Time::Reset();
}

// The log follows timeline position, not build order: C0 is inserted after C1 and B but fires
// before both.
TEST_F(HandTimeline, OneLongStepFiresEverythingInTimeOrder) {
    Build();
    Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"S start", "A start", "C0", "A done", "C1", "B start", "D start", "B done",
                                             "D done", "S done", "S kill"}));
    EXPECT_FLOAT_EQ(p.x, 0);
    EXPECT_FLOAT_EQ(p.y, 4);
}

TEST_F(HandTimeline, CompleteWithCallbacksRunsTheRestAndWithoutRunsOnlyTheOwnOnes) {
    Build();
    Step(0.5f);
    log.clear();
    TweenManager::ActiveCount();
    // OnKill still fires here, so the log is cleared again to drop "S kill". x stays at 5, which
    // is harmless because A's end value is absolute.
    Tweens::KillAll(false);
    log.clear();

    Sequence with = Build();
    Step(0.5f);
    log.clear();
    with.Complete(true);
    // The start events and C0, at 0.25, are absent because the half-second step already fired
    // them.
    EXPECT_EQ(log, (std::vector<std::string>{"A done", "C1", "B start", "D start", "B done", "D done", "S done", "S kill"}));
    EXPECT_FLOAT_EQ(p.x, 0);
    EXPECT_FLOAT_EQ(p.y, 4);

    // The first completion left y at 4, so without this reset the final check on y would prove
    // nothing.
    p = {};
    log.clear();
    Sequence without = Build();
    Step(0.5f);
    log.clear();
    without.Complete(false);
    EXPECT_EQ(log, (std::vector<std::string>{"S done", "S kill"}));
    EXPECT_FLOAT_EQ(p.x, 0);
    EXPECT_FLOAT_EQ(p.y, 4);
}

// Both variables begin at their end values, so the checks before any update show that From writes
// the start at once. The panel lasts 0.5 and starts at 0.2, so at 0.45 y is halfway from -25 to 0.
TEST_F(Sequences, NestedSequenceWithDelayAndFromStartsShowsItsStartDuringTheDelay) {
    float alpha = 1, y = 0;
    Sequence outer = Tweens::Sequence();
    Sequence panel = Tweens::Sequence();
    panel.Join(Linear(alpha, 1, 0.4f).From(0.0f)).Join(Linear(y, 0, 0.5f).From(-25.0f));
    outer.Join(panel.SetDelay(0.2f));
    EXPECT_FLOAT_EQ(alpha, 0);
    EXPECT_FLOAT_EQ(y, -25);
    EXPECT_FLOAT_EQ(outer.Duration(), 0.7f);
    Step(0.2f);
    EXPECT_FLOAT_EQ(y, -25);
    Step(0.25f);
    EXPECT_FLOAT_EQ(y, -12.5f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(y, 0);
    EXPECT_FLOAT_EQ(alpha, 1);
    EXPECT_FALSE(outer.IsActive());
}

TEST_F(Sequences, NegativeDelayStartsEarlierAndNeverBeforeZero) {
    float a = 0, b = 0, c = 0;
    Sequence s = Tweens::Sequence();
    // The three run over [0, 1], [0.8, 1.3] and [0, 0.5]: c would start at -1 but is held at 0 and
    // keeps its full length. The latest end gives the duration.
    s.Append(Linear(a, 1, 1)).Append(Linear(b, 1, 0.5f).SetDelay(-0.2f)).Insert(0, Linear(c, 1, 0.5f).SetDelay(-1));
    EXPECT_FLOAT_EQ(s.Duration(), 1.3f);
    Step(0.9f);
    EXPECT_NEAR(b, 0.1f / 0.5f, 1e-5f);   // b started at 0.8
    EXPECT_FLOAT_EQ(c, 1);
}

// In the yoyo, 1.25 is 0.25 into the way back, position 0.75, hence 7.5. Its callback at 0.5 is
// crossed at 0.5 and again at 1.5.
TEST_F(Sequences, LoopsRestartTheTimelineAndYoyoRunsCallbacksBack) {
    float v = 0;
    Sequence restart = Tweens::Sequence();
    restart.Append(Linear(v, 10, 1)).InsertCallback(0.5f, Note("half")).InsertCallback(0, Note("zero"));
    restart.SetLoops(2, LoopType::Restart).OnComplete(Note("done"));
    Step(0.75f);
    EXPECT_FLOAT_EQ(v, 7.5f);
    Step(0.5f);   // 1.25: back round to 2.5
    EXPECT_FLOAT_EQ(v, 2.5f);
    Step(0.75f);
    EXPECT_FLOAT_EQ(v, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"zero", "half", "zero", "half", "done"}));

    log.clear();
    float w = 0;
    Sequence yoyo = Tweens::Sequence();
    yoyo.Append(Linear(w, 10, 1)).InsertCallback(0.5f, Note("half")).SetLoops(2, LoopType::Yoyo);
    Step(1.25f);
    EXPECT_FLOAT_EQ(w, 7.5f);
    Step(0.75f);
    EXPECT_FLOAT_EQ(w, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"half", "half"}));
}

TEST_F(Sequences, IntervalsJoinedCallbacksAndSequenceEase) {
    float v = 0;
    Sequence s = Tweens::Sequence();
    // The tween spans [0.5, 1.5] and the joined callback shares its start at 0.5; the second
    // interval moves the end to 2, where the last callback sits.
    s.AppendInterval(0.5f).Append(Linear(v, 10, 1)).JoinCallback(Note("with tween")).AppendInterval(0.5f).AppendCallback(Note("end"));
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
    Step(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"with tween"}));
    Step(1.0f);
    EXPECT_FLOAT_EQ(v, 10);
    Step(0.5f);
    EXPECT_EQ(log.back(), "end");

    float e = 0;
    Sequence eased = Tweens::Sequence();
    // The sequence ease bends the timeline itself: at half time InQuad gives position 0.25, where
    // the linear child reads 2.5.
    eased.Append(Linear(e, 10, 1)).SetEase(Ease::InQuad);
    Step(0.5f);
    EXPECT_FLOAT_EQ(e, 2.5f);
}

TEST_F(Sequences, ThrowingInsertedCallbackDoesNotStopTheTimeline) {
    // Must be alive before the update, since the exception shows up only as a log entry.
    Debug::Capture capture;
    float v = 0;
    Sequence s = Tweens::Sequence();
    s.AppendCallback([] { throw std::runtime_error("cue failed"); }).Append(Linear(v, 10, 1)).AppendCallback(Note("after"));
    Step(1);
    EXPECT_FLOAT_EQ(v, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"after"}));
    EXPECT_TRUE(capture.Contains(LogType::Exception, "cue failed"));
}

// One step spans the whole timeline, so the kill at 0.5 has to cut short an update in progress:
// the callback at 0.75 is skipped and OnKill fires once.
TEST_F(Sequences, KilledFromItsOwnCallbackStopsAtOnce) {
    float v = 0;
    Sequence s = Tweens::Sequence();
    s.Append(Linear(v, 10, 1)).InsertCallback(0.5f, [&] { s.Kill(); }).InsertCallback(0.75f, Note("never"));
    s.OnKill(Note("kill"));
    Step(2);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(log, (std::vector<std::string>{"kill"}));
}

// The step alone would leave v at 5. The completion asked for at 0.25 takes it to 10 and, having
// callbacks on by default, also runs "end".
TEST_F(Sequences, CompleteFromInsideACallbackFinishesAfterTheStep) {
    float v = 0;
    Sequence s = Tweens::Sequence();
    s.Append(Linear(v, 10, 1)).InsertCallback(0.25f, [&] { s.Complete(); }).AppendCallback(Note("end"));
    s.OnComplete(Note("done"));
    Step(0.5f);
    EXPECT_FLOAT_EQ(v, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"end", "done"}));
}

TEST_F(Sequences, ChildrenCannotBeControlledAndStartedSequencesAreLocked) {
    Debug::Capture capture;
    float v = 0, w = 0;
    Tween child = Linear(v, 10, 1);
    Sequence s = Tweens::Sequence();
    s.Append(child);
    EXPECT_TRUE(child.IsNested());
    child.Kill();
    child.Pause();
    EXPECT_TRUE(child.IsActive());
    Step(0.5f);
    EXPECT_FLOAT_EQ(v, 5);
    // A started sequence ignores the append and logs a warning, so the duration stays 1.
    s.Append(Linear(w, 1, 1));
    EXPECT_FLOAT_EQ(s.Duration(), 1);
    EXPECT_TRUE(capture.Contains(LogType::Warning, "started"));
    s.Kill();
    EXPECT_FALSE(child.IsActive());
}

TEST_F(Sequences, KillByTargetReachesTheSequenceButNotItsChildren) {
    int owner = 0;
    float v = 0;
    Sequence s = Tweens::Sequence();
    s.Append(Linear(v, 10, 1).SetTarget(&owner));
    // The target set on a child does not count for its parent, so nothing is found until the
    // sequence gets the target itself.
    EXPECT_EQ(Tweens::Kill(&owner), 0);
    s.SetTarget(&owner);
    EXPECT_EQ(Tweens::Kill(&owner), 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, RewindPutsTheChildrenBackAndRestartReplaysCallbacks) {
    float v = 0;
    Sequence s = Tweens::Sequence();
    // Auto-kill must be off, or the sequence would be killed on completing at 1 and the later
    // Rewind and Restart would do nothing.
    s.Append(Linear(v, 10, 1)).InsertCallback(0, Note("start cue")).SetAutoKill(false);
    Step(1);
    EXPECT_FLOAT_EQ(v, 10);
    s.Rewind();
    EXPECT_FLOAT_EQ(v, 0);
    s.Restart();
    Step(0.5f);
    EXPECT_FLOAT_EQ(v, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"start cue", "start cue"}));
}

}  // namespace

namespace {

// Labels give times on the outer timeline: b starts at 0.1, so its callbacks at 0.2 and 0.3 fall
// at 0.3 and 0.4. The single step forces the nested timelines to interleave; playing a to its end
// first would log "a 0.5" too early.
TEST_F(Sequences, CallbacksOfOverlappingNestedSequencesFireInTimeOrder) {
    Sequence a = Tweens::Sequence();
    a.InsertCallback(0.1f, Note("a 0.1")).InsertCallback(0.5f, Note("a 0.5"));
    Sequence b = Tweens::Sequence();
    b.InsertCallback(0.2f, Note("b 0.3")).InsertCallback(0.3f, Note("b 0.4"));
    Sequence outer = Tweens::Sequence();
    outer.Insert(0, a).Insert(0.1f, b).InsertCallback(0.35f, Note("outer 0.35"));
    Step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a 0.1", "b 0.3", "outer 0.35", "b 0.4", "a 0.5"}));
}

}  // namespace

namespace {

// An endless repeat of (action, wait): the action of each new loop fires on the frame that reaches it.
TEST_F(Sequences, EndlessRepeatFiresEachLoopStartOnTime) {
    int calls = 0;
    Sequence s = Tweens::Sequence();
    s.AppendCallback([&] { ++calls; }).AppendInterval(0.5f).SetLoops(-1, LoopType::Restart);
    // Calls fall at 0, 0.5, 1, 1.5 and 2, so the count at 2 is 5. The sequence never ends by
    // itself; the fixture's reset removes it before another update could reach the local counter.
    const std::vector<std::pair<float, int>> table = {{0.25f, 1}, {0.5f, 2}, {0.75f, 2}, {1.0f, 3}, {2.0f, 5}};
    float now = 0;
    for (auto [time, expected] : table) {
        Run(time - now);
        now = time;
        EXPECT_EQ(calls, expected) << "at " << time;
    }
}

}  // namespace
