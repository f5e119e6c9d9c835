/*
 * Drives coroutine routines and tasks frame by frame and checks when each step runs, in what
 * order, and how stopping, owners and exceptions end them. Most tests append to a log or set a
 * flag from inside a coroutine, advance frames by hand, then compare. A routine's first step runs
 * inside Start, and its later steps run in the frame passes, in the order the routines were
 * started. Tasks begin when they are called and hand their result or failure to whoever awaits or
 * polls them.
 */
#include "engine/core/Routine.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/tests/EngineTestSupport.h"

namespace Engine {
namespace {

class RoutineTest : public Testing::EngineTest {
protected:
    std::vector<std::string> log;
    // Steps of a routine by name, one per frame.
    Routine Counter(std::string name, int steps) {
        for (int i = 0; i < steps; ++i) {
            log.push_back(name + std::to_string(i));
            co_await NextFrame{};
        }
        log.push_back(name + " done");
    }
};

// Placed as a local in a coroutine, it shows when the coroutine frame is destroyed. The bool it
// points to must outlive the routine.
struct Flag {
    bool* destroyed;
    ~Flag() { *destroyed = true; }
};

TEST_F(RoutineTest, FirstStepRunsInsideStartThenOneStepPerFrame) {
    auto h = Routines::Start(Counter("a", 2));
    EXPECT_EQ(log, (std::vector<std::string>{"a0"}));
    EXPECT_FALSE(h.IsDone());
    Frame();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "a1", "a done"}));
    EXPECT_TRUE(h.IsDone());
    EXPECT_EQ(Routines::ActiveCount(), 0u);
}

TEST_F(RoutineTest, StartedInUpdateWaitsForTheNextFramesPass) {
    FrameLoop::Instance().AddHook(FramePhase::Update, 0, [&] {
        // The frame check keeps the hook from starting another routine in each later frame. "u0"
        // is logged within frame 1, and "u done" must not follow until frame 2.
        if (Time::FrameCount() == 1) Routines::Start(Counter("u", 1));
    });
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"u0"}));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"u0", "u done"}));
}

TEST_F(RoutineTest, RoutineStartedDuringAPassResumesFromTheNextPass) {
    auto outer = [&]() -> Routine {
        co_await NextFrame{};
        log.push_back("outer starts inner");
        // Start runs the inner routine's first step before it returns, so "in0" lands between the
        // two outer lines. The pass under way must not pick up the new routine as well, or "in
        // done" would come a frame early.
        Routines::Start(Counter("in", 1));
        log.push_back("outer goes on");
    };
    Routines::Start(outer());
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"outer starts inner", "in0", "outer goes on"}));
    Frame();
    EXPECT_EQ(log.back(), "in done");
}

struct TimedCase {
    const char* name;
    bool realtime;
    float waitSeconds;
    float timeScale;
    int framesToResume;   // frames of 0.25 s real time
};

class TimedWaitTest : public RoutineTest, public ::testing::WithParamInterface<TimedCase> {};

TEST_P(TimedWaitTest, ResumesInTheFirstFrameTheTimeHasPassed) {
    const auto& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    bool resumed = false;
    // The lambda is kept in a named local because its captures live in the closure object and not
    // in the coroutine frame. The closure has to exist for as long as the routine can resume.
    auto r = [&]() -> Routine {
        if (c.realtime) co_await WaitForSecondsRealtime{c.waitSeconds};
        else co_await WaitForSeconds{c.waitSeconds};
        resumed = true;
    };
    Routines::Start(r());
    EXPECT_FALSE(resumed);   // never inside Start, even for 0 s
    int frames = 0;
    // The cap turns a wait that does not end into a failed comparison instead of a hang.
    while (!resumed && frames < 100) {
        Frame(0.25);
        ++frames;
    }
    EXPECT_EQ(frames, c.framesToResume);
}

// At 0.25 s a frame, one second takes 4 frames. At half speed each frame counts 0.125 s, so it
// takes 8. With scale 0 the realtime wait still takes 4, and zero seconds still costs one frame.
INSTANTIATE_TEST_SUITE_P(Waits, TimedWaitTest,
                         ::testing::Values(TimedCase{"scaled", false, 1.0f, 1.0f, 4},
                                           TimedCase{"scaledHalfSpeed", false, 1.0f, 0.5f, 8},
                                           TimedCase{"scaledZeroSeconds", false, 0.0f, 1.0f, 1},
                                           TimedCase{"realtimeIgnoresScale", true, 1.0f, 0.0f, 4},
                                           TimedCase{"realtimeZeroSeconds", true, 0.0f, 1.0f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, ScaledWaitNeverEndsWhileTimeIsStopped) {
    Time::SetTimeScale(0.0f);
    auto h = Routines::Start([]() -> Routine { co_await WaitForSeconds{0.1f}; }());
    // Ten seconds of real time add up to 0 scaled seconds, so even a 0.1 s wait stays open.
    Frames(10, 1.0);
    EXPECT_FALSE(h.IsDone());
}

TEST_F(RoutineTest, OneWaitObjectCanBeAwaitedAgain) {
    int lines = 0;
    auto r = [&]() -> Routine {
        WaitForSecondsRealtime wait{0.1f};
        for (;;) {
            ++lines;
            co_await wait;
        }
    };
    Routines::Start(r());
    Frames(5, 0.1);
    // One line comes from the step inside Start, before any wait, and one from each of the 5
    // frames.
    EXPECT_EQ(lines, 6);
}

TEST_F(RoutineTest, WaitUntilIsAskedFromTheNextFrameOn) {
    bool open = true;
    int asked = 0;
    bool resumed = false;
    auto r = [&]() -> Routine {
        // The condition is already true here, yet it is not asked at the co_await; the first
        // question comes in the next frame's pass.
        co_await WaitUntil{[&] { ++asked; return open; }};
        resumed = true;
    };
    Routines::Start(r());
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(resumed);
    Frame();
    EXPECT_TRUE(resumed);
    EXPECT_EQ(asked, 1);

    open = false;
    resumed = false;
    asked = 0;
    // Calling the lambda again makes a new coroutine with its own frame, so the finished first run
    // has no part in this one.
    Routines::Start(r());
    Frames(3);
    EXPECT_EQ(asked, 3);
    open = true;
    Frame();
    EXPECT_TRUE(resumed);
}

TEST_F(RoutineTest, WaitForRoutineResumesWhenTheOtherEnds) {
    auto inner = Routines::Start(Counter("in", 2));
    auto outer = [&](RoutineHandle h) -> Routine {
        co_await WaitForRoutine{h};
        log.push_back("outer");
    };
    // The waiter is started after the routine it waits for, so its turn comes later in the same
    // pass and "outer" follows "in done" within frame 2.
    Routines::Start(outer(inner));
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"in0", "in1", "in done", "outer"}));

    // Already done, or an empty handle: no wait at all.
    log.clear();
    Routines::Start(outer(inner));
    Routines::Start(outer(RoutineHandle{}));
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "outer"}));
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    auto& loop = FrameLoop::Instance();
    loop.AddHook(FramePhase::LateUpdate, 0, [&] { log.push_back("late"); });
    loop.AddHook(FramePhase::EndOfFrame, 0, [&] { log.push_back("end hook"); });
    auto r = [&]() -> Routine {
        co_await NextFrame{};
        log.push_back("routine");
        co_await EndOfFrame{};
        log.push_back("end of frame");
        // Awaited from within the end-of-frame step, this waits for the end of the next frame and
        // does not resume again in the current one.
        co_await EndOfFrame{};
        log.push_back("next end of frame");
    };
    Routines::Start(r());
    Frame();
    // Routines waiting for the end of the frame run after the LateUpdate hooks but before an
    // EndOfFrame hook of order 0.
    EXPECT_EQ(log, (std::vector<std::string>{"routine", "late", "end of frame", "end hook"}));
    Frame();
    EXPECT_EQ(log.back(), "end hook");
    EXPECT_EQ(log[log.size() - 2], "next end of frame");
}

TEST_F(RoutineTest, StopEndsARoutineAndDestroysItsLocals) {
    bool destroyed = false;
    bool resumed = false;
    auto r = [&]() -> Routine {
        Flag f{&destroyed};
        co_await NextFrame{};
        resumed = true;
    };
    auto h = Routines::Start(r());
    Routines::Stop(h);
    EXPECT_TRUE(h.IsDone());
    // The locals are gone as soon as Stop returns; no frame has to pass first.
    EXPECT_TRUE(destroyed);
    Frame();
    EXPECT_FALSE(resumed);
    Routines::Stop(h);   // twice is harmless
}

TEST_F(RoutineTest, StopFromAnotherRoutineInTheSamePass) {
    RoutineHandle victim;
    auto killer = [&]() -> Routine {
        co_await NextFrame{};
        Routines::Stop(victim);
        log.push_back("killer");
    };
    // The killer must start first so that its turn comes before the victim's in the pass. It
    // captures victim by reference and reads it only after its first wait, by which time the
    // handle has been assigned.
    Routines::Start(killer());
    victim = Routines::Start(Counter("v", 5));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"v0", "killer"}));
    EXPECT_TRUE(victim.IsDone());
}

TEST_F(RoutineTest, StopSelfEndsAtTheNextWait) {
    RoutineHandle self;
    auto r = [&]() -> Routine {
        co_await NextFrame{};
        // A coroutine cannot be destroyed while it is running, so stopping itself takes effect at
        // the next co_await and the line after Stop still runs.
        Routines::Stop(self);
        log.push_back("after stop");
        co_await NextFrame{};
        log.push_back("never");
    };
    self = Routines::Start(r());
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"after stop"}));
    EXPECT_TRUE(self.IsDone());
}

TEST_F(RoutineTest, ExpiredOwnerEndsTheRoutineWithoutAskingItsCondition) {
    auto owner = std::make_shared<int>(1);
    int asked = 0;
    auto r = [&]() -> Routine { co_await WaitUntil{[&] { ++asked; return false; }}; };
    auto h = Routines::Start(r(), owner);
    Frame();
    EXPECT_EQ(asked, 1);
    owner.reset();
    // The handle reports the end as soon as the owner is gone, before any frame has run. The next
    // pass then drops the routine without calling its condition.
    EXPECT_TRUE(h.IsDone());
    Frame();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Routines::ActiveCount(), 0u);

    // An owner that is already gone: nothing runs.
    std::weak_ptr<int> gone = std::make_shared<int>(2);
    bool ran = false;
    // With an expired owner not even the first step runs, although that step normally runs inside
    // Start.
    auto h2 = Routines::Start([&]() -> Routine { ran = true; co_return; }(), gone);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(h2.IsDone());
}

TEST_F(RoutineTest, StopAllStopsOnlyThatOwnersRoutines) {
    auto a = std::make_shared<int>(1);
    auto b = std::make_shared<int>(2);
    auto ha = Routines::Start(Counter("a", 3), a);
    auto hb = Routines::Start(Counter("b", 3), b);
    Routines::StopAll(a);
    EXPECT_TRUE(ha.IsDone());
    EXPECT_FALSE(hb.IsDone());
}

TEST_F(RoutineTest, AThrowingRoutineIsLoggedAndRemovedWhileOthersGoOn) {
    Debug::Capture capture;
    auto bad = [&]() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("routine broke");
    };
    auto badCondition = [&]() -> Routine {
        co_await WaitUntil{[]() -> bool { throw std::logic_error("condition broke"); }};
    };
    auto h = Routines::Start(bad());
    auto hc = Routines::Start(badCondition());
    // Started last, so its turn comes after both failures in the same pass. It reaches "ok done"
    // only if neither exception cuts the pass short.
    Routines::Start(Counter("ok", 2));
    Frame();
    EXPECT_TRUE(h.IsDone());
    EXPECT_TRUE(hc.IsDone());
    EXPECT_TRUE(capture.Contains(LogType::Exception, "std::runtime_error: routine broke"));
    EXPECT_TRUE(capture.Contains(LogType::Exception, "std::logic_error: condition broke"));
    Frame();
    EXPECT_EQ(log.back(), "ok done");
    EXPECT_EQ(Routines::ActiveCount(), 0u);
}

TEST_F(RoutineTest, ThrowingInTheFirstStepIsLoggedToo) {
    Debug::Capture capture;
    auto h = Routines::Start([]() -> Routine {
        throw std::runtime_error("at once");
        // Never reached, but its presence makes the lambda a coroutine. Without it the throw would
        // happen in the call itself, before Start was entered.
        co_return;
    }());
    EXPECT_TRUE(h.IsDone());
    EXPECT_EQ(capture.Count(LogType::Exception), 1u);
}

// The body runs up to its first wait during the call, so with frames = 0 the task is complete when
// the call returns.
Task<int> Add(int a, int b, int frames) {
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    co_return a + b;
}

Task<int> Fail() {
    co_await NextFrame{};
    throw std::runtime_error("task broke");
}

TEST_F(RoutineTest, TaskResultReachesAnAwaitingRoutine) {
    int got = 0;
    // The waiter is older than the task it creates, so its turn comes first in each pass. The task
    // ends in frame 2 after that turn, and the result arrives in frame 3.
    auto r = [&]() -> Routine { got = co_await Add(2, 3, 2); };
    Routines::Start(r());
    Frames(2);
    EXPECT_EQ(got, 0);
    Frame();   // the task ended in the last pass after the waiter's turn
    EXPECT_EQ(got, 5);
}

TEST_F(RoutineTest, TaskResultMayBeMoveOnly) {
    auto make = []() -> Task<std::unique_ptr<int>> {
        co_await NextFrame{};
        co_return std::make_unique<int>(7);
    };
    std::unique_ptr<int> got;
    // A unique_ptr cannot be copied, so this compiles only if co_await hands the result out by
    // move.
    auto r = [&]() -> Routine { got = co_await make(); };
    Routines::Start(r());
    Frames(2);
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, 7);
}

TEST_F(RoutineTest, TaskCanBePolledAndCompletesSynchronouslyWithoutWaits) {
    auto now = Add(1, 1, 0);
    EXPECT_TRUE(now.IsDone());
    EXPECT_EQ(now.Result(), 2);

    auto later = Add(4, 4, 1);
    EXPECT_FALSE(later.IsDone());
    // Asking too early throws a logic_error, which differs from the task's own exception and does
    // not spoil the task: the result can be read once it is done.
    EXPECT_THROW(later.Result(), std::logic_error);
    Frame();
    EXPECT_TRUE(later.IsDone());
    EXPECT_EQ(later.Result(), 8);
}

TEST_F(RoutineTest, TaskFailureGoesToTheTaskNotTheLog) {
    Debug::Capture capture;
    std::string caught;
    auto r = [&]() -> Routine {
        try {
            co_await Fail();
        } catch (const std::exception& e) {
            caught = e.what();
        }
    };
    Routines::Start(r());
    auto polled = Fail();
    Frames(3);
    EXPECT_EQ(caught, "task broke");
    EXPECT_TRUE(polled.IsFaulted());
    EXPECT_THROW(polled.Result(), std::runtime_error);
    // An exception in a task is kept for the code that awaits or polls it, whereas one that
    // escapes a routine is logged.
    EXPECT_EQ(capture.Count(LogType::Exception), 0u);
}

TEST_F(RoutineTest, StoppedTaskFailsItsWaiter) {
    auto task = Add(1, 2, 10);
    bool failed = false;
    auto r = [&]() -> Routine {
        try {
            co_await task;
        } catch (const std::runtime_error&) {
            failed = true;
        }
    };
    Routines::Start(r());
    // The task still had ten frames to wait. Stopping it wakes the waiter in the next frame with a
    // runtime_error, so the waiter is not left hanging.
    Routines::Stop(task.Handle());
    Frame();
    EXPECT_TRUE(failed);
    EXPECT_TRUE(task.IsFaulted());
}

TEST_F(RoutineTest, TaskVoid) {
    bool done = false;
    auto work = [&]() -> Task<> {
        co_await WaitForSecondsRealtime{0.5f};
        done = true;
    };
    auto t = work();
    // Two frames of 0.3 s give 0.6 s, past the 0.5 s wait; one frame would not be enough.
    Frames(2, 0.3);
    EXPECT_TRUE(done);
    EXPECT_TRUE(t.IsDone());
    EXPECT_NO_THROW(t.Result());
}

TEST_F(RoutineTest, ResetDestroysWaitingRoutines) {
    bool destroyed = false;
    auto r = [&]() -> Routine {
        Flag f{&destroyed};
        co_await WaitUntil{[] { return false; }};
    };
    auto h = Routines::Start(r());
    Routines::Reset();
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(h.IsDone());
}

TEST_F(RoutineTest, ResetFromInsideARoutineEndsItAtItsNextWait) {
    auto r = [&]() -> Routine {
        co_await NextFrame{};
        Routines::Reset();
        log.push_back("goes on");
        co_await NextFrame{};
        log.push_back("never");
    };
    auto h = Routines::Start(r());
    Routines::Start(Counter("other", 5));
    Frames(3);
    // The resetting routine is older, so it takes its turn first and "other" is gone before it can
    // log a second step. The running routine itself goes on to its next wait.
    EXPECT_EQ(log, (std::vector<std::string>{"other0", "goes on"}));
    EXPECT_TRUE(h.IsDone());
}

TEST_F(RoutineTest, UnstartedRoutineDoesNothing) {
    bool ran = false;
    {
        // The coroutine is created suspended and destroyed at the closing brace, so its body is
        // not entered.
        auto r = [&]() -> Routine { ran = true; co_return; }();
    }
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace Engine
