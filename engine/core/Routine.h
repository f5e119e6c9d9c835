// Frame-spanning routines on C++20 coroutines, resumed by the frame loop.
//
//   Engine::Routine Blink(Engine::GameObject* go) {
//       for (;;) { go->SetActive(!go->ActiveSelf()); co_await Engine::WaitForSeconds{0.5f}; }
//   }
//   auto handle = Engine::Routines::Start(Blink(go), owner);   // runs to its first wait now
//
// Ordering rules, all kept by the scheduler in Routine.cpp:
// - Start runs the first step at once; a routine started while the scheduler runs a pass is next
//   resumed in a later pass, never in the pass that started it.
// - Waits resume in the frame loop's Routines phase (EndOfFrame in its EndOfFrame phase), at most
//   once per pass, in the order the routines were started. NextFrame, WaitForSeconds and
//   WaitUntil always let at least one frame pass; WaitForRoutine and co_await on a Task continue
//   at once when the other one is already done.
// - A routine whose owner has expired is stopped before it would be resumed (and its condition is
//   not asked again). Stop is safe anywhere, also from inside the routine itself (it then ends at
//   its next wait) or from another routine during a pass.
// - An exception that leaves a Routine is written with Debug::LogException and ends only that
//   routine; one that leaves a Task is kept in the task and rethrown to whoever awaits it.
//   Stopping a task (Routines::Stop(task.Handle())) fails it with std::runtime_error("Task stopped").
// - Timed waits count a time within a microsecond of their end as reached (0.1f is a hair above 0.1).
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

namespace Engine {

class RoutineHandle;

namespace Detail {

template <class State> class TaskCore;

enum class WaitKind { None, NextFrame, ScaledTime, RealTime, Condition, Other, EndOfFrame };

struct RoutineState {
    virtual ~RoutineState();
    std::coroutine_handle<> frame;
    bool isTask = false;
    bool started = false;
    bool finished = false;   // ended, failed or stopped
    bool stopped = false;
    bool running = false;
    bool stopRequested = false;
    bool hasOwner = false;
    std::weak_ptr<void> owner;
    std::exception_ptr error;
    // The current wait.
    WaitKind wait = WaitKind::None;
    long long waitFrame = 0;   // frame count when the wait began
    double waitUntil = 0;
    std::function<bool()> condition;
    std::shared_ptr<RoutineState> other;

    void DestroyFrame();
};

template <class T> struct TaskState : RoutineState {
    std::optional<T> result;
};
template <> struct TaskState<void> : RoutineState {};

// Registers a running task with the scheduler (tasks start themselves).
void AdoptTask(std::shared_ptr<RoutineState> state);
// Sets the routine's current wait (the awaitables call these).
void BeginWait(RoutineState& state, WaitKind kind);

struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P> void await_suspend(std::coroutine_handle<P> h) const noexcept { h.promise().state->finished = true; }
    void await_resume() const noexcept {}
};

struct PromiseBase {
    RoutineState* state = nullptr;
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { state->error = std::current_exception(); }
};

// Makes an awaitable usable from a Routine or a Task: Ready() and Suspend(state) do the work.
template <class Derived> struct Awaiter {
    bool await_ready() const { return static_cast<const Derived&>(*this).Ready(); }
    template <class P> void await_suspend(std::coroutine_handle<P> h) const {
        static_cast<const Derived&>(*this).Suspend(*h.promise().state);
    }
    void await_resume() const noexcept {}
};

}  // namespace Detail

// A started routine, or an empty handle. Done once the routine ended, failed or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsDone() const;
    bool Valid() const { return static_cast<bool>(_state); }
    explicit operator bool() const { return Valid(); }
    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) { return a._state == b._state; }

private:
    friend class Routines;
    friend class WaitForRoutine;
    template <class State> friend class Detail::TaskCore;
    explicit RoutineHandle(std::shared_ptr<Detail::RoutineState> s) : _state(std::move(s)) {}
    std::shared_ptr<Detail::RoutineState> _state;
};

// The return type of a routine coroutine. Does nothing until handed to Routines::Start.
class [[nodiscard]] Routine {
public:
    struct promise_type : Detail::PromiseBase {
        Routine get_return_object();
        std::suspend_always initial_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
    };
    Routine(Routine&&) noexcept = default;
    Routine& operator=(Routine&&) noexcept = default;
    ~Routine() = default;

private:
    friend class Routines;
    explicit Routine(std::shared_ptr<Detail::RoutineState> s) : _state(std::move(s)) {}
    std::shared_ptr<Detail::RoutineState> _state;   // destroys the frame if never started
};

class Routines {
public:
    // Runs the routine's first step now; the routine ends early when `owner` (if given) expires.
    static RoutineHandle Start(Routine routine, std::weak_ptr<void> owner = {});
    static void Stop(const RoutineHandle& handle);
    // Stops every routine started with this owner.
    static void StopAll(const std::weak_ptr<void>& owner);
    // Routines and tasks not yet done.
    static std::size_t ActiveCount();
    // Seconds until some routine may resume: 0 when one waits for the next frame or polls a
    // condition, the nearest timed wait otherwise (a scaled one never while the time scale is 0),
    // infinity when none waits.
    static double SecondsUntilDue();

    // The scheduler's passes, run by the frame loop (Routines and EndOfFrame phases).
    static void Tick();
    static void TickEndOfFrame();
    // Destroys every routine and task without resuming them; for tests.
    static void Reset();
};

// Awaitables. Each may be kept and awaited again (one wait object reused across a loop).
// They have constructors on purpose: GCC 12 destroys an aggregate temporary in a co_await
// expression twice, so never co_await a braced aggregate with members that own anything.
// The same bug hits a temporary wait built from a lambda that captures something it owns
// (`co_await WaitUntil([op] { ... })`): make the wait a named variable first, then co_await it.
class NextFrame : public Detail::Awaiter<NextFrame> {
public:
    NextFrame() {}
    bool Ready() const { return false; }
    void Suspend(Detail::RoutineState& s) const { Detail::BeginWait(s, Detail::WaitKind::NextFrame); }
};

// Resumes in the frame loop's EndOfFrame phase.
class EndOfFrame : public Detail::Awaiter<EndOfFrame> {
public:
    EndOfFrame() {}
    bool Ready() const { return false; }
    void Suspend(Detail::RoutineState& s) const { Detail::BeginWait(s, Detail::WaitKind::EndOfFrame); }
};

// Seconds of scaled game time (Time::Time()).
class WaitForSeconds : public Detail::Awaiter<WaitForSeconds> {
public:
    explicit WaitForSeconds(double seconds) : _seconds(seconds) {}
    bool Ready() const { return false; }
    void Suspend(Detail::RoutineState& s) const;

private:
    double _seconds;
};

// Seconds of real time (Time::RealtimeSinceStartup()), whatever the time scale.
class WaitForSecondsRealtime : public Detail::Awaiter<WaitForSecondsRealtime> {
public:
    explicit WaitForSecondsRealtime(double seconds) : _seconds(seconds) {}
    bool Ready() const { return false; }
    void Suspend(Detail::RoutineState& s) const;

private:
    double _seconds;
};

// Asked once per frame, from the next frame on; resumes in the first frame it returns true.
class WaitUntil : public Detail::Awaiter<WaitUntil> {
public:
    explicit WaitUntil(std::function<bool()> condition) : _condition(std::move(condition)) {}
    bool Ready() const { return false; }
    void Suspend(Detail::RoutineState& s) const;

private:
    std::function<bool()> _condition;
};

class WaitForRoutine : public Detail::Awaiter<WaitForRoutine> {
public:
    explicit WaitForRoutine(RoutineHandle handle) : _handle(std::move(handle)) {}
    bool Ready() const { return !_handle.Valid() || _handle.IsDone(); }
    void Suspend(Detail::RoutineState& s) const;

private:
    RoutineHandle _handle;
};

namespace Detail {

// What Task<T> and Task<void> share: the started state, its polls and the wait on it.
template <class State> class TaskCore {
public:
    bool IsDone() const { return _state && _state->finished; }
    bool IsFaulted() const { return _state && _state->finished && _state->error; }
    std::exception_ptr Exception() const { return _state ? _state->error : nullptr; }
    RoutineHandle Handle() const { return RoutineHandle(_state); }

    bool await_ready() const noexcept { return !_state || _state->finished; }
    template <class P> void await_suspend(std::coroutine_handle<P> h) const {
        BeginWait(*h.promise().state, WaitKind::Other);
        h.promise().state->other = _state;
    }

protected:
    TaskCore() = default;
    explicit TaskCore(std::shared_ptr<State> s) : _state(std::move(s)) {}
    // A task runs from its creation: the scheduler adopts it at once.
    static std::shared_ptr<State> Begin(PromiseBase& promise, std::coroutine_handle<> frame) {
        auto s = std::make_shared<State>();
        s->isTask = true;
        s->started = true;
        s->frame = frame;
        promise.state = s.get();
        AdoptTask(s);
        return s;
    }
    // Rethrows the task's exception; logic_error while not done.
    void ThrowUnlessSucceeded() const {
        if (!IsDone()) throw std::logic_error("Task is not done");
        if (_state->error) std::rethrow_exception(_state->error);
    }

    std::shared_ptr<State> _state;
};

}  // namespace Detail

// Async work with a result. Starts at once (its first step runs inside the call) and goes on on
// the scheduler; co_await it from a Routine or Task, or poll IsDone() and read Result().
template <class T = void> class [[nodiscard]] Task : public Detail::TaskCore<Detail::TaskState<T>> {
    using Core = Detail::TaskCore<Detail::TaskState<T>>;

public:
    struct promise_type : Detail::PromiseBase {
        Task get_return_object() { return Task(Core::Begin(*this, std::coroutine_handle<promise_type>::from_promise(*this))); }
        std::suspend_never initial_suspend() const noexcept { return {}; }
        template <class U> void return_value(U&& value) {
            static_cast<Detail::TaskState<T>*>(state)->result.emplace(std::forward<U>(value));
        }
    };

    Task() = default;
    // The result; rethrows the task's exception; logic_error while not done.
    T& Result() const {
        this->ThrowUnlessSucceeded();
        return *this->_state->result;
    }
    T await_resume() const { return std::move(Result()); }

private:
    explicit Task(std::shared_ptr<Detail::TaskState<T>> s) : Core(std::move(s)) {}
};

template <> class [[nodiscard]] Task<void> : public Detail::TaskCore<Detail::TaskState<void>> {
    using Core = Detail::TaskCore<Detail::TaskState<void>>;

public:
    struct promise_type : Detail::PromiseBase {
        Task get_return_object() { return Task(Core::Begin(*this, std::coroutine_handle<promise_type>::from_promise(*this))); }
        std::suspend_never initial_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
    };

    Task() = default;
    void Result() const { ThrowUnlessSucceeded(); }
    void await_resume() const { Result(); }

private:
    explicit Task(std::shared_ptr<Detail::TaskState<void>> s) : Core(std::move(s)) {}
};

}  // namespace Engine
