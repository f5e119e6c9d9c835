// The way back to the main thread: any thread enqueues actions, the main thread runs them in order
// once per frame (from the engine hub's update).
//
// The drain takes the queued actions out under the lock and runs them outside it, so producers never
// wait for actions and an action may block on a worker that enqueues. An action that a running
// action enqueues runs in the same drain, after the ones before it; what other threads enqueue
// meanwhile runs in the next drain.
#pragma once

#include <functional>

#include "engine/core/Routine.h"
#include "framework/core/AsyncTask.h"

namespace Quenor::Ostrel {

class MainThreadDispatcher {
public:
    // Subscribes the drain to the engine hub; actions queued before wait for it.
    static void Init();

    // Any thread.
    static void Enqueue(std::function<void()> action);
    // On the main thread, starts the routine on the routine runner.
    static void Enqueue(Engine::Routine routine);
    // Completes when the action has run on the main thread; an exception fails the task instead of
    // being logged.
    static AsyncTask EnqueueAsync(std::function<void()> action);
    // Completes when `task` has ended: failed with its exception, otherwise (cancelled too) successfully.
    static AsyncTask EnqueueAsync(AsyncTask task);

    // The drain; each action guarded. In a debug build a failure stops it and leaves the rest queued.
    static void OnUpdate();

    static std::size_t Pending();
    static void Reset();   // tests: drop the queue
};

}  // namespace Quenor::Ostrel
