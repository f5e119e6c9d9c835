/*
 * Steps coroutines through the frames from one shared list, S().states, kept in start order. Start
 * and AdoptTask add to the list; a co_await records what the routine waits for through BeginWait,
 * and Pass, run by Tick and TickEndOfFrame, checks those waits and resumes the routines that are
 * due. A routine ends through Finish when its body ended or failed, and through Kill when it is
 * stopped. Its entry then stays in the list, marked finished, until a pass or Reset removes it.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace Engine {

namespace Detail {

RoutineState::~RoutineState() { DestroyFrame(); }

void RoutineState::DestroyFrame() {
    // Cleared first: destroying the frame runs the routine's destructors, which may reach the scheduler.
    auto f = std::exchange(frame, {});
    condition = nullptr;
    other.reset();
    if (f) f.destroy();
}

}  // namespace Detail

namespace {

using Detail::RoutineState;
using Detail::WaitKind;
using StatePtr = std::shared_ptr<RoutineState>;

struct Scheduler {
    std::vector<StatePtr> states;   // in start order
    int passDepth = 0;
};

Scheduler& S() {
    static Scheduler* scheduler = new Scheduler();   // kept past exit: frames may outlive static destruction order
    return *scheduler;
}

// An empty weak_ptr also reports expired, so hasOwner keeps ownerless routines from counting as
// expired.
bool OwnerExpired(const RoutineState& s) { return s.hasOwner && s.owner.expired(); }

void Finish(RoutineState& s) {
    s.finished = true;
    if (s.error && !s.isTask) Debug::LogException(s.error);
    s.DestroyFrame();
}

// Marks the state finished before the frame goes, so a destructor that stops the same routine
// again returns at the first line. A stopped task gets an error because ThrowUnlessSucceeded would
// otherwise let Result read an empty optional.
void Kill(RoutineState& s) {
    if (s.finished) return;
    s.finished = true;
    s.stopped = true;
    if (s.isTask && !s.error) s.error = std::make_exception_ptr(std::runtime_error("Task stopped"));
    s.DestroyFrame();
}

void Fail(RoutineState& s, std::exception_ptr e) {
    s.error = std::move(e);
    Finish(s);
}

void Resume(const StatePtr& keep) {
    RoutineState& s = *keep;
    if (s.finished || !s.frame) return;
    s.wait = WaitKind::None;
    s.condition = nullptr;
    s.other.reset();
    s.running = true;
    s.frame.resume();
    s.running = false;
    // A body that reached its end has only been marked by FinalAwaiter and still has its frame,
    // which Finish destroys. This is tested before stopRequested, so a task that completes after a
    // stop request keeps its result.
    if (s.finished) Finish(s);
    else if (s.stopRequested) Kill(s);
}

bool OtherDone(const RoutineState& s) { return !s.other || s.other->finished || OwnerExpired(*s.other); }

// Float seconds such as 0.1f lie a hair above the decimal value: count a microsecond short as reached.
constexpr double TimeSlack = 1e-6;

bool Ready(RoutineState& s, long long frame) {
    bool laterFrame = frame > s.waitFrame;
    switch (s.wait) {
        case WaitKind::NextFrame: return laterFrame;
        // With a wait of 0.1f begun at time 2, waitUntil is about 2.1000000015; at time 2.1 the
        // slack gives 2.100001, so the wait ends.
        case WaitKind::ScaledTime: return laterFrame && Time::Time() + TimeSlack >= s.waitUntil;
        case WaitKind::RealTime: return laterFrame && Time::RealtimeSinceStartup() + TimeSlack >= s.waitUntil;
        case WaitKind::Condition: return laterFrame && (!s.condition || s.condition());
        // No later frame is needed here: a routine that waits for one started before it goes on in
        // the same pass that finishes the other.
        case WaitKind::Other: return OtherDone(s);
        case WaitKind::EndOfFrame:
        case WaitKind::None: return false;
    }
    return false;
}

void Pass(bool endOfFrame) {
    auto& sch = S();
    if (sch.passDepth > 0) return;   // no pass inside a pass
    ++sch.passDepth;
    long long frame = Time::FrameCount();
    // Routines started during the pass are not in the copy: they wait for the next pass.
    std::vector<StatePtr> pass = sch.states;
    for (auto& s : pass) {
        // A routine in its first step is running and already listed, so a Tick made from inside it
        // must not resume it again.
        if (s->finished || s->running) continue;
        if (OwnerExpired(*s)) {
            Kill(*s);
            continue;
        }
        if ((s->wait == WaitKind::EndOfFrame) != endOfFrame) continue;
        bool ready = endOfFrame;
        if (!endOfFrame) {
            try {
                ready = Ready(*s, frame);
            } catch (...) {
                Fail(*s, std::current_exception());   // a throwing condition ends its routine
                continue;
            }
        }
        if (ready) Resume(s);
    }
    --sch.passDepth;
    std::erase_if(sch.states, [](const StatePtr& s) {
        if (!s->finished) return false;
        // A task that ended in its first step never went through Resume, so its frame is still
        // there to destroy.
        s->DestroyFrame();
        return true;
    });
}

}  // namespace

namespace Detail {

// Called before the task's first step. The list shares ownership, so the task goes on when its
// Task object is dropped.
void AdoptTask(std::shared_ptr<RoutineState> state) { S().states.push_back(std::move(state)); }

// Callers set waitUntil, condition or other after this call, since it clears the last two.
void BeginWait(RoutineState& state, WaitKind kind) {
    state.wait = kind;
    state.waitFrame = Time::FrameCount();
    state.condition = nullptr;
    state.other.reset();
}

}  // namespace Detail

Routine Routine::promise_type::get_return_object() {
    auto s = std::make_shared<RoutineState>();
    s->frame = std::coroutine_handle<promise_type>::from_promise(*this);
    state = s.get();
    return Routine(std::move(s));
}

bool RoutineHandle::IsDone() const { return !_state || _state->finished || OwnerExpired(*_state); }

RoutineHandle Routines::Start(Routine routine, std::weak_ptr<void> owner) {
    StatePtr s = std::move(routine._state);
    if (!s || s->started) return {};
    s->started = true;
    static const std::weak_ptr<void> none;
    // owner_before compares control blocks, so an expired owner still differs from the empty none.
    // This must run before owner is moved from.
    s->hasOwner = owner.owner_before(none) || none.owner_before(owner);   // given, even if already expired
    s->owner = std::move(owner);
    if (OwnerExpired(*s)) {
        Kill(*s);
        return RoutineHandle(s);
    }
    S().states.push_back(s);
    Resume(s);
    return RoutineHandle(s);
}

void Routines::Stop(const RoutineHandle& handle) {
    auto& s = handle._state;
    if (!s || s->finished) return;
    if (s->running) s->stopRequested = true;   // it ends at its next wait
    else Kill(*s);
}

void Routines::StopAll(const std::weak_ptr<void>& owner) {
    std::vector<StatePtr> copy = S().states;
    for (auto& s : copy)
        if (s->hasOwner && !s->owner.owner_before(owner) && !owner.owner_before(s->owner))
            Stop(RoutineHandle(s));
}

std::size_t Routines::ActiveCount() {
    auto& states = S().states;
    return static_cast<std::size_t>(std::count_if(states.begin(), states.end(), [](const StatePtr& s) {
        return !s->finished && !OwnerExpired(*s);
    }));
}

double Routines::SecondsUntilDue() {
    double due = std::numeric_limits<double>::infinity();
    const float scale = Time::TimeScale();
    for (const auto& s : S().states) {
        if (s->finished || OwnerExpired(*s)) continue;
        switch (s->wait) {
            case WaitKind::NextFrame:
            case WaitKind::EndOfFrame:
            case WaitKind::Condition:
            case WaitKind::None: return 0;
            case WaitKind::ScaledTime:
                // Game seconds become real seconds: 2 left at scale 0.5 gives 4.
                if (scale > 0) due = std::min(due, (s->waitUntil - Time::Time()) / scale);
                break;
            case WaitKind::RealTime: due = std::min(due, s->waitUntil - Time::RealtimeSinceStartup()); break;
            case WaitKind::Other: break;   // resumes with the other one
        }
    }
    return std::max(0.0, due);
}

void Routines::Tick() { Pass(false); }
void Routines::TickEndOfFrame() { Pass(true); }

void Routines::Reset() {
    // The list is detached first, so routines started by a destructor go into the new list and
    // don't disturb this loop.
    auto all = std::move(S().states);
    S().states.clear();
    for (auto& s : all) {
        if (s->running) {   // reset from inside a routine: it ends at its next wait
            s->stopRequested = true;
            continue;
        }
        if (!s->finished) {
            s->finished = true;
            s->stopped = true;
            if (s->isTask && !s->error) s->error = std::make_exception_ptr(std::runtime_error("Task stopped"));
        }
        s->DestroyFrame();
    }
}

void WaitForSeconds::Suspend(Detail::RoutineState& s) const {
    Detail::BeginWait(s, WaitKind::ScaledTime);
    s.waitUntil = Time::Time() + _seconds;
}

void WaitForSecondsRealtime::Suspend(Detail::RoutineState& s) const {
    Detail::BeginWait(s, WaitKind::RealTime);
    s.waitUntil = Time::RealtimeSinceStartup() + _seconds;
}

void WaitUntil::Suspend(Detail::RoutineState& s) const {
    Detail::BeginWait(s, WaitKind::Condition);
    s.condition = _condition;
}

void WaitForRoutine::Suspend(Detail::RoutineState& s) const {
    Detail::BeginWait(s, WaitKind::Other);
    s.other = _handle._state;
}

}  // namespace Engine
