#include "framework/core/MainThreadDispatcher.h"

#include <deque>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "engine/core/FrameLoop.h"
#include "framework/core/EngineHub.h"
#include "framework/core/ListenerControlExtensions.h"
#include "framework/core/RoutineRunner.h"

namespace Quenor::Ostrel {

namespace {

struct Queue {
    std::mutex lock;
    std::deque<std::function<void()>> ExecutionQueue;
    // What the draining thread itself enqueues while it drains: run in the same drain.
    std::deque<std::function<void()>> drainTail;
};

thread_local bool t_draining = false;

Queue& TheQueue() {
    static Queue* q = new Queue();   // workers may still enqueue while the program exits
    return *q;
}

}  // namespace

void MainThreadDispatcher::Init() {
    // Once: a second Init does not drain twice a frame.
    const Listener<> drain(&MainThreadDispatcher::OnUpdate, "OnUpdate");
    BaseEngineHub::RemoveUpdateListener(drain);
    BaseEngineHub::AddUpdateListener(drain);
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    if (!action) return;
    Queue& q = TheQueue();
    {
        std::lock_guard guard(q.lock);
        (t_draining ? q.drainTail : q.ExecutionQueue).push_back(std::move(action));
    }
    Engine::FrameLoop::Instance().Wake();   // a loop waiting between frames drains it now
}

void MainThreadDispatcher::Enqueue(Engine::Routine routine) {
    auto shared = std::make_shared<Engine::Routine>(std::move(routine));
    Enqueue([shared] { RoutineRunner::Invoke(std::move(*shared)); });
}

AsyncTask MainThreadDispatcher::EnqueueAsync(std::function<void()> action) {
    AsyncTask task;
    Enqueue([task, action = std::move(action)]() mutable {
        try {
            if (action) action();
            task.TrySetResult();
        } catch (...) {
            task.TrySetException(std::current_exception());
        }
    });
    return task;
}

AsyncTask MainThreadDispatcher::EnqueueAsync(AsyncTask watched) {
    AsyncTask task;
    Enqueue([task, watched] {
        watched.ContinueWith([task](const AsyncTask& ended) mutable {
            if (ended.IsFaulted()) task.TrySetException(ended.Exception());
            else task.TrySetResult();
        });
    });
    return task;
}

void MainThreadDispatcher::OnUpdate() {
    Queue& q = TheQueue();
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard guard(q.lock);
        batch.swap(q.ExecutionQueue);
    }
    // Other threads' actions that arrive meanwhile wait for the next drain, so a busy producer
    // cannot keep the main thread here.
    t_draining = true;
    struct EndDrain {
        ~EndDrain() { t_draining = false; }
    } end;
    for (;;) {
        if (batch.empty()) {
            std::lock_guard guard(q.lock);
            if (q.drainTail.empty()) return;
            batch.swap(q.drainTail);
        }
        Listener<> action(std::move(batch.front()), "Invoke");
        batch.pop_front();
        try {
            ListenerControlExtensions::SafeInvoke(action);
        } catch (...) {
            // The guard passed the failure on (debug build): what is left waits for the next frame.
            std::lock_guard guard(q.lock);
            for (auto& rest : q.drainTail) batch.push_back(std::move(rest));
            q.drainTail.clear();
            for (auto it = batch.rbegin(); it != batch.rend(); ++it) q.ExecutionQueue.push_front(std::move(*it));
            throw;
        }
    }
}

std::size_t MainThreadDispatcher::Pending() {
    Queue& q = TheQueue();
    std::lock_guard guard(q.lock);
    return q.ExecutionQueue.size() + q.drainTail.size();
}

void MainThreadDispatcher::Reset() {
    Queue& q = TheQueue();
    std::lock_guard guard(q.lock);
    q.ExecutionQueue.clear();
    q.drainTail.clear();
}

}  // namespace Quenor::Ostrel
