// A task with a bool result that any thread may complete, fail or cancel, and any thread may watch.
//
// Copies share one state. A routine can co_await it (resumed in the first frame after it ended);
// ContinueWith runs on the thread that ends the task (at once if it already ended).
#pragma once

#include <chrono>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

#include "engine/core/Routine.h"

namespace Quenor::Ostrel {

class AsyncTask {
public:
    enum class Status { Running, Succeeded, Failed, Cancelled };

    // A new running task (the completion side and the watching side are the same object).
    AsyncTask();

    // Each returns false when the task had already ended.
    bool TrySetResult();
    bool TrySetException(std::exception_ptr exception);
    bool TrySetCanceled();

    Status GetStatus() const;
    bool IsDone() const { return GetStatus() != Status::Running; }
    bool IsFaulted() const { return GetStatus() == Status::Failed; }
    bool IsCanceled() const { return GetStatus() == Status::Cancelled; }
    std::exception_ptr Exception() const;
    // True once succeeded; rethrows the failure; std::logic_error while running or when cancelled.
    bool Result() const;
    bool Wait(std::chrono::milliseconds timeout) const;
    void ContinueWith(std::function<void(const AsyncTask&)> continuation) const;

    bool await_ready() const { return IsDone(); }
    template <class P> void await_suspend(std::coroutine_handle<P> h) const {
        auto self = *this;
        Engine::WaitUntil([self] { return self.IsDone(); }).Suspend(*h.promise().state);
    }
    bool await_resume() const { return Result(); }

    struct State;

private:
    std::shared_ptr<State> _state;
};

}  // namespace Quenor::Ostrel
