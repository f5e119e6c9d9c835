/*
 * Implements a completion state shared by copies of a task and guarded by one mutex. The three
 * TrySet methods go through End, where the first to find the status Running wins and later ones
 * get false. Wait sleeps on the condition variable that End notifies, while continuations wait in
 * a list that End empties and runs.
 */
#include "framework/core/AsyncTask.h"

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace Quenor::Ostrel {

struct AsyncTask::State {
    mutable std::mutex mutex;
    mutable std::condition_variable ended;
    Status status = Status::Running;
    std::exception_ptr error;
    std::vector<std::function<void(const AsyncTask&)>> continuations;
};

namespace {
template <class Fn> bool End(const std::shared_ptr<AsyncTask::State>& s, const AsyncTask& task, Fn&& set) {
    std::vector<std::function<void(const AsyncTask&)>> run;
    {
        // Check and change share one lock, so two threads cannot both end the task.
        std::lock_guard lock(s->mutex);
        if (s->status != AsyncTask::Status::Running) return false;
        set(*s);
        run.swap(s->continuations);
    }
    s->ended.notify_all();
    // Runs outside the lock: a continuation that asks the task for its status would otherwise lock
    // the same mutex twice and hang.
    for (auto& c : run) c(task);
    return true;
}
}  // namespace

AsyncTask::AsyncTask() : _state(std::make_shared<State>()) {}

bool AsyncTask::TrySetResult() {
    return End(_state, *this, [](State& s) { s.status = Status::Succeeded; });
}

bool AsyncTask::TrySetException(std::exception_ptr exception) {
    return End(_state, *this, [&](State& s) {
        s.status = Status::Failed;
        // A null pointer is replaced because Result rethrows this one, and rethrowing null is
        // undefined.
        s.error = exception ? exception : std::make_exception_ptr(std::runtime_error("Task failed"));
    });
}

bool AsyncTask::TrySetCanceled() {
    return End(_state, *this, [](State& s) { s.status = Status::Cancelled; });
}

AsyncTask::Status AsyncTask::GetStatus() const {
    std::lock_guard lock(_state->mutex);
    return _state->status;
}

std::exception_ptr AsyncTask::Exception() const {
    std::lock_guard lock(_state->mutex);
    return _state->error;
}

bool AsyncTask::Result() const {
    std::lock_guard lock(_state->mutex);
    switch (_state->status) {
        case Status::Succeeded: return true;
        case Status::Failed: std::rethrow_exception(_state->error);
        case Status::Cancelled: throw std::logic_error("Task was cancelled");
        default: throw std::logic_error("Task is not done");
    }
}

bool AsyncTask::Wait(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(_state->mutex);
    // The condition covers a task that has already ended and spurious wake-ups; false means the
    // timeout passed first.
    return _state->ended.wait_for(lock, timeout, [&] { return _state->status != Status::Running; });
}

void AsyncTask::ContinueWith(std::function<void(const AsyncTask&)> continuation) const {
    {
        std::lock_guard lock(_state->mutex);
        if (_state->status == Status::Running) {
            _state->continuations.push_back(std::move(continuation));
            return;
        }
    }
    // Already ended: the lock is released by now, and the continuation runs on the caller's
    // thread.
    continuation(*this);
}

}  // namespace Quenor::Ostrel
