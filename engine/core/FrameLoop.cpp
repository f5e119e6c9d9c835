/*
 * Runs frames one at a time through Step or in a loop through Run. A frame starts its time, polls
 * the backend, runs the routines and hooks phase by phase, then presents. Under
 * RedrawPolicy::WhenChanged, Run asks SecondsUntilNextFrame after a frame and, when the answer is
 * positive, waits in the backend until an event, a Wake or the end of that time. Requests for
 * frames and redraws feed that answer through the state in Impl. Wake may come from other threads,
 * so the backend pointer is swapped under a lock.
 */
#include "engine/core/FrameLoop.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Routine.h"
#include "engine/core/StartupTrace.h"
#include "engine/core/Time.h"

namespace Engine {

namespace {

// Held by shared_ptr because a running phase works on a copy of the list; alive tells that copy
// that a hook was removed meanwhile.
struct Hook {
    FrameLoop::HookId id;
    FramePhase phase;
    int order;
    std::function<void()> fn;
    bool alive = true;
};

constexpr FramePhase Phases[] = {FramePhase::Input, FramePhase::Update, FramePhase::Routines, FramePhase::LateUpdate,
                                 FramePhase::EndOfFrame};

// Logs what fn throws instead of passing it on, so one failing hook stops neither the later hooks
// nor the end of the frame.
template <class Fn> void Guarded(Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Debug::LogException(e);
    } catch (...) {
        Debug::LogError("A frame hook threw a non-standard exception");
    }
}

constexpr double Never = std::numeric_limits<double>::infinity();
// Only a safety net: what waits for a time asks for its own frame.
constexpr double DefaultIdleInterval = 5.0;

}  // namespace

struct IFrameBackend::WakeSignal {
    std::mutex lock;
    std::condition_variable changed;
    bool woken = false;
};

IFrameBackend::IFrameBackend() : _wake(std::make_shared<WakeSignal>()) {}

// Returns true when woken and false when the time ran out. A manual clock is moved forward by the
// whole wait instead of sleeping, so 5 idle seconds pass at once.
bool IFrameBackend::WaitForEvents(double seconds) {
    std::unique_lock hold(_wake->lock);
    // The flag stays set until taken, so a Wake that came before the wait ends it at once instead
    // of being lost.
    if (std::exchange(_wake->woken, false)) return true;
    if (!(seconds > 0)) return false;
    auto clock = Time::Clock();
    if (auto manual = std::dynamic_pointer_cast<ManualClock>(clock)) {
        manual->Tick(seconds);
    } else if (clock->IsReal()) {
        // The predicate ignores spurious wakeups, and the lock is released while sleeping so that
        // Wake can set the flag.
        _wake->changed.wait_for(hold, std::chrono::duration<double>(seconds), [&] { return _wake->woken; });
        return std::exchange(_wake->woken, false);
    }
    return false;
}

void IFrameBackend::Wake() {
    {
        std::lock_guard hold(_wake->lock);
        _wake->woken = true;
    }
    _wake->changed.notify_all();
}

struct FrameLoop::Impl {
    std::vector<std::shared_ptr<Hook>> hooks;   // sorted by phase, then order, then age
    HookId nextId = 1;
    bool inFrame = false;
    std::shared_ptr<IFrameBackend> backend = std::make_shared<HeadlessBackend>();
    std::mutex backendLock;   // Wake reads `backend` from other threads

    // Idle frames (real time of Time::RealtimeSinceStartup).
    RedrawPolicy policy = RedrawPolicy::Always;
    bool requestedThisFrame = false;
    // Minus infinity puts the last request infinitely long ago, so no linger applies before the
    // first one.
    double lastRequest = -Never;
    double dueAt = Never;
    std::atomic<bool> redraw{false};
    bool followsWait = false;
    bool waitRanOut = false;   // no event or wake ended the last wait
    bool due = false;          // this frame ran for a due time: a requested one, or the wait's end
    double idleInterval = DefaultIdleInterval;
    double linger = 0.25;
    double lastWork = 0;   // steady-clock seconds of the last finished frame's work

    void ResetIdleState() {
        policy = RedrawPolicy::Always;
        requestedThisFrame = false;
        lastRequest = -Never;
        dueAt = Never;
        redraw = false;
        followsWait = false;
        waitRanOut = false;
        due = false;
        idleInterval = DefaultIdleInterval;
        linger = 0.25;
    }
};

FrameLoop::FrameLoop() : _impl(std::make_unique<Impl>()) {}
FrameLoop::~FrameLoop() = default;

FrameLoop& FrameLoop::Instance() {
    static FrameLoop* loop = new FrameLoop();   // hooks may hold objects that outlive static destruction
    return *loop;
}

void FrameLoop::Reset() {
    auto& impl = *Instance()._impl;
    // A frame in progress may still hold these hooks in its copied list; marking them dead makes
    // it skip the rest. nextId is left alone, so an id from before the reset cannot remove a newer
    // hook.
    for (auto& h : impl.hooks) h->alive = false;
    impl.hooks.clear();
    std::shared_ptr<IFrameBackend> old = std::make_shared<HeadlessBackend>();
    {
        std::lock_guard hold(impl.backendLock);
        impl.backend.swap(old);
    }
    impl.ResetIdleState();
}

FrameLoop::HookId FrameLoop::AddHook(FramePhase phase, int order, std::function<void()> hook) {
    auto h = std::make_shared<Hook>(Hook{_impl->nextId++, phase, order, std::move(hook)});
    // upper_bound inserts after equal keys, so hooks of the same phase and order run in the order
    // they were added: orders 0, 10, 0 run as first, third, second.
    auto pos = std::upper_bound(_impl->hooks.begin(), _impl->hooks.end(), h, [](const auto& a, const auto& b) {
        return std::pair(a->phase, a->order) < std::pair(b->phase, b->order);
    });
    _impl->hooks.insert(pos, h);
    return h->id;
}

void FrameLoop::RemoveHook(HookId id) {
    auto& hooks = _impl->hooks;
    auto it = std::find_if(hooks.begin(), hooks.end(), [id](const auto& h) { return h->id == id; });
    if (it == hooks.end()) return;
    (*it)->alive = false;
    hooks.erase(it);
}

void FrameLoop::Step() { RunFrame(true); }

double FrameLoop::LastFrameWorkSeconds() const { return _impl->lastWork; }

void FrameLoop::RunFrame(bool pollEvents) {
    if (_impl->inFrame) {
        Debug::LogError("FrameLoop::Step called inside a frame; ignored");
        return;
    }
    _impl->inFrame = true;
    std::optional<StartupTrace::Scope> traced;
    if (StartupTrace::Recording()) traced.emplace("frame " + std::to_string(Time::FrameCount() + 1));
    const auto workStart = std::chrono::steady_clock::now();
    Time::BeginFrame();
    _impl->requestedThisFrame = false;
    // A due time is used up by the frame that reaches it. It is cleared before any hook runs, so a
    // hook can ask for the next one.
    const bool reachedDue = _impl->dueAt <= Time::RealtimeSinceStartup();
    // The exchange stands left of the || so that waitRanOut is cleared even when reachedDue is
    // true.
    _impl->due = std::exchange(_impl->waitRanOut, false) || reachedDue;
    if (reachedDue) _impl->dueAt = Never;
    // The copy keeps this backend alive, and the frame polling and presenting on the same one,
    // even if a hook calls SetBackend.
    auto backend = _impl->backend;
    if (pollEvents) Guarded([&] { backend->PollEvents(); });
    static constexpr const char* kPhaseNames[] = {"input", "update", "routines", "late update", "end of frame"};
    for (FramePhase phase : Phases) {
        std::optional<StartupTrace::Scope> tracedPhase;
        if (traced) tracedPhase.emplace(kPhaseNames[static_cast<int>(phase)]);
        // Routines run ahead of the hooks of their phase, here and at the end of the frame.
        if (phase == FramePhase::Routines) Guarded([] { Routines::Tick(); });
        if (phase == FramePhase::EndOfFrame) Guarded([] { Routines::TickEndOfFrame(); });
        // Hooks may add or remove hooks while running, which would invalidate iteration over the
        // real list. One added to the current phase first runs in the next frame.
        std::vector<std::shared_ptr<Hook>> run;
        for (auto& h : _impl->hooks)
            if (h->phase == phase) run.push_back(h);
        for (auto& h : run) {
            if (!h->alive) continue;
            std::optional<StartupTrace::Scope> tracedHook;
            if (traced) tracedHook.emplace("hook " + std::to_string(h->order), 0.0005);
            Guarded(h->fn);
        }
    }
    Guarded([&] {
        StartupTrace::Scope present("present");
        backend->Present();
    });
    _impl->lastWork = std::chrono::duration<double>(std::chrono::steady_clock::now() - workStart).count();
    // Cleared only now, so that FrameFollowsWait holds for the whole frame after a wait.
    _impl->followsWait = false;
    _impl->inFrame = false;
}

int FrameLoop::Run(std::optional<int> maxFrames) {
    using clock = std::chrono::steady_clock;
    int frames = 0;
    auto next = clock::now();
    bool catchUp = false;   // woken by an event: this frame runs without polling
    while (!Application::QuitRequested() && (!maxFrames || frames < *maxFrames)) {
        // A wait ended by an event or wake is followed by two frames without a pause: the first
        // skips polling, the second polls. Both count towards maxFrames.
        RunFrame(!catchUp);
        ++frames;
        const bool afterCatchUp = std::exchange(catchUp, false);
        if (Application::QuitRequested()) break;
        if (afterCatchUp) continue;   // the event's own frame follows at once
        if (_impl->policy == RedrawPolicy::WhenChanged) {
            const double wait = SecondsUntilNextFrame();
            if (wait > 0) {
                auto backend = _impl->backend;
                catchUp = backend->WaitForEvents(wait);
                _impl->followsWait = true;
                _impl->waitRanOut = !catchUp;
                // Restarts the pacing from here, so the time spent waiting is not taken for lag.
                next = clock::now();
                continue;
            }
        }
        int fps = Application::TargetFrameRate();
        if (fps > 0 && Time::Clock()->IsReal()) {
            // Counts from the previous target rather than from now, so small oversleeps do not add
            // up. At 50 fps targets lie 20 ms apart, and a frame that takes 5 ms sleeps for about
            // 15.
            next += std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
            auto now = clock::now();
            if (next < now) next = now;   // fell behind: do not rush to catch up
            else std::this_thread::sleep_until(next);
        } else if (fps > 0 && _impl->policy == RedrawPolicy::WhenChanged) {
            // On a manual clock a waiting run moves the clock (see WaitForEvents): its frames do too.
            if (auto manual = std::dynamic_pointer_cast<ManualClock>(Time::Clock())) manual->Tick(1.0 / fps);
        }
    }
    return frames;
}

bool FrameLoop::InFrame() const { return _impl->inFrame; }

void FrameLoop::SetBackend(std::shared_ptr<IFrameBackend> backend) {
    // The stored backend is thus never null, which lets Wake, Backend and the frame use it
    // unchecked.
    if (!backend) backend = std::make_shared<HeadlessBackend>();
    std::lock_guard hold(_impl->backendLock);
    std::swap(_impl->backend, backend);   // the old one goes after the lock, on this thread
}

void FrameLoop::Wake() {
    // Under the lock, without a copy: a worker must never hold a backend's last reference.
    std::lock_guard hold(_impl->backendLock);
    _impl->backend->Wake();
}

// The reference does not keep the backend alive: do not hold it across SetBackend or Reset.
IFrameBackend& FrameLoop::Backend() const { return *_impl->backend; }

void FrameLoop::SetRedrawPolicy(RedrawPolicy policy) {
    _impl->policy = policy;
    RequestRedraw();
}

RedrawPolicy FrameLoop::GetRedrawPolicy() const { return _impl->policy; }

// The flag makes another frame follow the current one; the time stamp starts the linger period and
// survives the clearing of the flag at the next frame's start.
void FrameLoop::RequestFrame() {
    _impl->requestedThisFrame = true;
    _impl->lastRequest = Time::RealtimeSinceStartup();
}

void FrameLoop::FrameDrawn() {
    // A due frame's own change (a countdown's turn) is drawn whole; lingering would only run frames
    // that draw nothing until the next due time.
    if (_impl->due && !_impl->requestedThisFrame) return;
    RequestFrame();
}

void FrameLoop::RequestFrameIn(double seconds) {
    // Without this check max(0.0, NaN) would give 0 and ask for a frame at once.
    if (std::isnan(seconds)) return;
    // The earliest due time wins: with 12 pending at time 10, asking for 5 seconds leaves 12,
    // while asking for 1 makes it 11.
    _impl->dueAt = std::min(_impl->dueAt, Time::RealtimeSinceStartup() + std::max(0.0, seconds));
}

void FrameLoop::RequestRedraw() {
    _impl->redraw = true;
    RequestFrame();
}

// Reads and clears in one atomic step, so a request arriving at the same moment is either taken
// now or kept for the next call.
bool FrameLoop::TakeRedrawRequest() { return _impl->redraw.exchange(false); }

double FrameLoop::SecondsUntilNextFrame() const {
    const Impl& s = *_impl;
    if (s.requestedThisFrame) return 0;   // RequestRedraw asks for a frame too
    const double now = Time::RealtimeSinceStartup();
    // With a linger of 0.25, a request 0.1 seconds ago still means no wait.
    if (now - s.lastRequest < s.linger) return 0;
    // The nearest reason to run wins: idle interval 5, due in 2 and a routine in 3 give 2. An
    // overdue time is negative and becomes 0.
    double wait = std::min({s.idleInterval, s.dueAt - now, Routines::SecondsUntilDue()});
    return std::max(0.0, wait);
}

bool FrameLoop::FrameFollowsWait() const { return _impl->followsWait; }

void FrameLoop::SetIdleInterval(double seconds) {
    // Zero, negative, infinite and NaN values are ignored and the old interval stays. Zero would
    // leave Run no time to wait.
    if (seconds > 0 && std::isfinite(seconds)) _impl->idleInterval = seconds;
}
double FrameLoop::IdleInterval() const { return _impl->idleInterval; }

void FrameLoop::SetLingerTime(double seconds) {
    // Unlike the idle interval, zero is accepted: it turns lingering off.
    if (seconds >= 0 && std::isfinite(seconds)) _impl->linger = seconds;
}
double FrameLoop::LingerTime() const { return _impl->linger; }

}  // namespace Engine
