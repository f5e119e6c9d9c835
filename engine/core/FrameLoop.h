// The frame loop: one Step() is one frame.
//
// A frame: the time facade advances; the backend polls events; then the hooks of each phase run in
// ascending order (equal orders in the order they were added): Input, Update, Routines (the routine
// scheduler's pass first), LateUpdate, EndOfFrame (end-of-frame routines first); then the backend
// presents. Hooks added during a frame run from their phase's next start; removed hooks do not run
// again. A hook that throws is logged and the frame goes on.
//
// Idle frames: under RedrawPolicy::WhenChanged the backend draws only frames whose picture changed,
// and Run waits between frames while nothing moves: until an event, a Wake() from another thread,
// the next due routine or requested time, or at most IdleInterval() (a safety net: per-frame logic
// that waits for a time asks for its frame with RequestFrameIn). Whatever animates asks for the next
// frame with RequestFrame (tweens, particles, per-frame animations while they play), and the loop
// keeps the full rate for LingerTime() after the last such request. A frame that drew (FrameDrawn)
// counts as such a request, so that what changes in steps without asking still moves; but not a due
// frame (one that reached a time asked with RequestFrameIn, or ended a wait that ran out) in which
// nothing asked for a frame: a countdown's turn costs one frame, and the loop sleeps again until the
// next due time. What animates from a due frame on therefore asks for its frames itself.
// Woken by an event after a wait, Run first runs a frame without polling, so the time waited passes
// in a frame of its own and the event's frame is a short one (a tween started by a tap does not jump).
#pragma once

#include <functional>
#include <memory>
#include <optional>

namespace Engine {

enum class FramePhase { Input = 0, Update, Routines, LateUpdate, EndOfFrame };

// Always: every frame draws and presents, and Run paces every frame (tests, --frames, screenshots).
// WhenChanged: a frame draws only when its picture changed, and Run waits while nothing moves.
enum class RedrawPolicy { Always, WhenChanged };

// Where the frame loop meets a window: headless by default.
class IFrameBackend {
public:
    IFrameBackend();
    virtual ~IFrameBackend() = default;
    virtual void PollEvents() = 0;
    virtual void Present() = 0;
    virtual bool Headless() const = 0;
    // Blocks up to `seconds` until an event is waiting; true when one is (it stays queued for the
    // next PollEvents). The default has no events: it sleeps on a real clock, moves a manual clock
    // on by `seconds`, and answers false; a Wake() ends it early (answering true).
    virtual bool WaitForEvents(double seconds);
    // Ends a running or the next WaitForEvents early; safe from any thread.
    virtual void Wake();

private:
    struct WakeSignal;
    std::shared_ptr<WakeSignal> _wake;
};

class HeadlessBackend final : public IFrameBackend {
public:
    void PollEvents() override {}
    void Present() override {}
    bool Headless() const override { return true; }
};

class FrameLoop {
public:
    using HookId = int;

    static FrameLoop& Instance();
    // Drops every hook and restores the headless backend; for tests.
    static void Reset();

    HookId AddHook(FramePhase phase, int order, std::function<void()> hook);
    void RemoveHook(HookId id);

    void Step();
    // Steps until Application::Quit() is asked (checked after each frame) or `maxFrames` frames ran;
    // paces to Application::TargetFrameRate() on a real clock. Under WhenChanged it waits while
    // nothing is due, and on a manual clock it moves the clock by each wait and each frame's pace
    // instead of sleeping. Returns the frames run (a catch-up frame after a wait counts).
    int Run(std::optional<int> maxFrames = std::nullopt);
    bool InFrame() const;
    // Wall-clock seconds the last finished frame worked, from its start through its present (0 before
    // the first); waits between frames are not counted.
    double LastFrameWorkSeconds() const;

    // Back to Always by Reset.
    void SetRedrawPolicy(RedrawPolicy policy);
    RedrawPolicy GetRedrawPolicy() const;
    // Something moves: the next frame should follow at the full rate.
    void RequestFrame();
    // The backend drew this frame: RequestFrame, unless the frame ran only for a due time (see above).
    void FrameDrawn();
    // Work for the main thread came in (a queued action, a worker's result): ends the wait between
    // frames. Safe from any thread.
    void Wake();
    // A frame is due in `seconds` (real time).
    void RequestFrameIn(double seconds);
    // The next presented frame draws in full, also when its draw list looks unchanged (a window
    // exposed, a render texture drawn into). Implies RequestFrame.
    void RequestRedraw();
    // Whether a redraw was asked since the last call; clears it (the backend, when it presents).
    bool TakeRedrawRequest();
    // After a frame: 0 when the next should follow at the full rate, else the seconds until one is
    // due (a routine's timed wait, a requested time, at most IdleInterval()).
    double SecondsUntilNextFrame() const;
    // Whether this frame is the first after Run waited (its delta holds the wait, not frame work).
    bool FrameFollowsWait() const;
    // The longest wait while nothing is due (default 5 s), and how long the full rate lasts after
    // the last RequestFrame (default 0.25 s).
    void SetIdleInterval(double seconds);
    double IdleInterval() const;
    void SetLingerTime(double seconds);
    double LingerTime() const;

    void SetBackend(std::shared_ptr<IFrameBackend> backend);   // null: headless
    IFrameBackend& Backend() const;

    ~FrameLoop();

private:
    FrameLoop();
    void RunFrame(bool pollEvents);
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Engine
