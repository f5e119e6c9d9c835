#include "framework/core/MainThreadDispatcher.h"

#include <deque>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "framework/core/EngineHub.h"
#include "framework/core/ListenerControlExtensions.h"
#include "framework/core/RoutineRunner.h"

namespace Quenor::Ostrel {

namespace {

struct Queue {
    std::mutex lock;
    std::deque<std::function<void()>> ExecutionQueue;
};

Queue& TheQueue() {
    static Queue* q = new Queue();   // workers may still enqueue while the program exits
    return *q;
}

}  // namespace

void MainThreadDispatcher::Init() {
    BaseEngineHub::AddUpdateListener(Listener<>(&MainThreadDispatcher::OnUpdate, "OnUpdate"));
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    if (!action) return;
    Queue& q = TheQueue();
    std::lock_guard guard(q.lock);
    q.ExecutionQueue.push_back(std::move(action));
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
    for (;;) {
        std::deque<std::function<void()>> batch;
        {
            std::lock_guard guard(q.lock);
            if (q.ExecutionQueue.empty()) return;
            batch.swap(q.ExecutionQueue);
        }
        while (!batch.empty()) {
            Listener<> action(std::move(batch.front()), "Invoke");
            batch.pop_front();
            try {
                ListenerControlExtensions::SafeInvoke(action);
            } catch (...) {
                // The guard passed the failure on (debug build): keep what is left for the next frame.
                std::lock_guard guard(q.lock);
                for (auto it = batch.rbegin(); it != batch.rend(); ++it) q.ExecutionQueue.push_front(std::move(*it));
                throw;
            }
        }
    }
}

std::size_t MainThreadDispatcher::Pending() {
    Queue& q = TheQueue();
    std::lock_guard guard(q.lock);
    return q.ExecutionQueue.size();
}

void MainThreadDispatcher::Reset() {
    Queue& q = TheQueue();
    std::lock_guard guard(q.lock);
    q.ExecutionQueue.clear();
}

}  // namespace Quenor::Ostrel
