/*
 * Queues actions on the main-thread dispatcher from this thread and from workers, then checks when
 * and in what order they run. Enqueuing only stores an action; driving a frame drains the queue on
 * the calling thread. The queued lambdas append names to one shared vector, so an expectation on
 * that vector is an expectation on execution order. Workers are joined before the results are
 * read. The last tests follow the task-returning form, where an outcome travels through the task
 * instead of the log.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"
#include "framework/core/AsyncTask.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/core/tests/KernelTestSupport.h"

namespace Quenor::Ostrel {
namespace {

using namespace std::chrono_literals;

class DispatcherTest : public Testing::KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        MainThreadDispatcher::Init();
    }
    std::vector<std::string> ran;
};

TEST_F(DispatcherTest, WorkerActionsRunInOrderAtTheNextDrain) {
    std::thread worker([this] {
        for (const char* name : {"a", "b", "c"}) MainThreadDispatcher::Enqueue([this, name] { ran.push_back(name); });
    });
    worker.join();
    // The worker has already ended, so an empty list shows that its actions wait for a drain and
    // do not run on the thread that queued them.
    EXPECT_TRUE(ran.empty());
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(MainThreadDispatcher::Pending(), 0u);
}

// A backend whose wait between frames lets a worker enqueue (the worker runs and ends inside it).
class WorkerDuringWait final : public Engine::IFrameBackend {
public:
    void PollEvents() override {}
    void Present() override {}
    bool Headless() const override { return true; }
    bool WaitForEvents(double seconds) override {
        // The hook is cleared before it runs, so one wait fires it and later waits are plain.
        // Joining here means the action is queued before the base wait begins: the wake-up has to
        // be remembered, since it does not arrive during the sleep.
        if (auto work = std::exchange(duringWait, nullptr)) std::thread(work).join();
        return IFrameBackend::WaitForEvents(seconds);
    }
    std::function<void()> duringWait;
};

// The loop at rest sleeps up to its idle interval: a worker's action must end that sleep, not wait it out.
TEST_F(DispatcherTest, AWorkersActionEndsTheLoopsWaitBetweenFrames) {
    auto& loop = Engine::FrameLoop::Instance();
    auto backend = std::make_shared<WorkerDuringWait>();
    loop.SetBackend(backend);
    loop.SetRedrawPolicy(Engine::RedrawPolicy::WhenChanged);
    // With no linger the loop may rest straight after a frame; otherwise it could go on drawing
    // and not reach the wait under test.
    loop.SetLingerTime(0);
    loop.Run(1);   // the redraw the policy asked for
    backend->duringWait = [this] { MainThreadDispatcher::Enqueue([this] { ran.push_back("from the worker"); }); };
    const double start = Engine::Time::RealtimeSinceStartup();
    loop.Run(2);   // a frame, the wait the worker ends, the frame that drains
    EXPECT_EQ(ran, (std::vector<std::string>{"from the worker"}));
    EXPECT_LT(Engine::Time::RealtimeSinceStartup() - start, loop.IdleInterval()) << "the wait was not cut short";
    loop.Run(1);
    // The clock still counts from before the previous run. That run stayed below one idle
    // interval, so reaching it now takes a real sleep in this last, idle run.
    EXPECT_GE(Engine::Time::RealtimeSinceStartup() - start, loop.IdleInterval()) << "with nothing to do the loop sleeps";
}

TEST_F(DispatcherTest, ActionsEnqueuedDuringTheDrainRunInIt) {
    MainThreadDispatcher::Enqueue([this] {
        ran.push_back("outer");
        MainThreadDispatcher::Enqueue([this] { ran.push_back("inner"); });
    });
    MainThreadDispatcher::Enqueue([this] { ran.push_back("next"); });
    Frame();
    // The nested action joins the tail, behind "next", yet the same drain still reaches it.
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "next", "inner"}));
}

TEST_F(DispatcherTest, AnActionMayWaitForAWorkerThatEnqueues) {
    // Run with the queue's lock held, this would never end.
    MainThreadDispatcher::Enqueue([this] {
        std::thread worker([this] { MainThreadDispatcher::Enqueue([this] { ran.push_back("from worker"); }); });
        worker.join();
        ran.push_back("joined");
    });
    // The worker's action is in the queue before "joined" is recorded, but this drain leaves it
    // alone. Nested actions are picked up at once only when the draining thread itself queued
    // them, as in the test above.
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"joined"}));   // another thread's action waits for the next drain
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"joined", "from worker"}));
}

TEST_F(DispatcherTest, AFailingActionIsLoggedAndTheDrainGoesOn) {
    Log::SetLogRate(LogLevel::Info);
    // The capture has to exist before the frame, because the failure is logged during the drain.
    Engine::Debug::Capture capture;
    MainThreadDispatcher::Enqueue([] { throw std::runtime_error("queued failure"); });
    MainThreadDispatcher::Enqueue([this] { ran.push_back("after"); });
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"after"}));
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "OSTREL/EXEC: Invoke method is broken."));
}

TEST_F(DispatcherTest, DebugBuildStopsTheDrainAndKeepsTheRest) {
    // In debug mode an exception is not swallowed per action: it leaves the drain, and what has
    // not run yet stays queued.
    Initializer::IsDebug = true;
    Engine::Debug::Capture capture;
    MainThreadDispatcher::Enqueue([this] {
        ran.push_back("first");
        MainThreadDispatcher::Enqueue([this] { ran.push_back("tail"); });
    });
    MainThreadDispatcher::Enqueue([] { throw std::runtime_error("queued failure"); });
    MainThreadDispatcher::Enqueue([this] { ran.push_back("kept"); });
    Frame();   // the failure leaves the hub's update; the engine logs it
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
    // The two left are "kept" and "tail". The failing action was taken off before it ran, so the
    // next drain does not meet it again.
    EXPECT_EQ(MainThreadDispatcher::Pending(), 2u);
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "kept", "tail"}));
}

TEST_F(DispatcherTest, EnqueueAsyncReportsThroughTheTask) {
    Engine::Debug::Capture capture;
    AsyncTask ok = MainThreadDispatcher::EnqueueAsync([this] { ran.push_back("ok"); });
    AsyncTask failing = MainThreadDispatcher::EnqueueAsync([] { throw std::invalid_argument("bad"); });
    EXPECT_FALSE(ok.IsDone());
    Frame();
    EXPECT_TRUE(ok.Result());
    EXPECT_TRUE(failing.IsFaulted());
    // The task keeps the original exception, so Result() rethrows it with its own type.
    EXPECT_THROW(failing.Result(), std::invalid_argument);
    EXPECT_TRUE(capture.Lines().empty());   // the failure went to the task only
}

TEST_F(DispatcherTest, EnqueueAsyncWatchesAnotherTask) {
    AsyncTask cancelled, failed, failedWithout;
    AsyncTask a = MainThreadDispatcher::EnqueueAsync(cancelled);
    AsyncTask b = MainThreadDispatcher::EnqueueAsync(failed);
    AsyncTask c = MainThreadDispatcher::EnqueueAsync(failedWithout);
    // The watched tasks are still open here; they end on the worker after this frame.
    Frame();
    std::thread worker([&] {
        cancelled.TrySetCanceled();
        failed.TrySetException(std::make_exception_ptr(std::out_of_range("range")));
        failedWithout.TrySetException(nullptr);
    });
    worker.join();
    // No further frame is driven, so the outcomes must arrive without one. The time limit turns a
    // lost outcome into a failed test instead of a hang.
    ASSERT_TRUE(a.Wait(1s) && b.Wait(1s) && c.Wait(1s));
    // A cancelled task counts as finished for its watcher, which reports success.
    EXPECT_TRUE(a.Result());
    EXPECT_THROW(b.Result(), std::out_of_range);
    // A null exception pointer cannot be rethrown, so the watcher supplies its own error. The
    // message is compared too, which needs a catch block.
    try {
        c.Result();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Task failed");
    }
}

}  // namespace
}  // namespace Quenor::Ostrel
