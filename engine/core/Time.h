// Frame time: real time since start, scaled and unscaled frame time, time scale, frame count.
//
// The values other than RealtimeSinceStartup() change only when the frame loop begins a frame.
// The real-time source is an IClock; tests install a ManualClock and drive it with Tick().
#pragma once

#include <memory>

namespace Engine {

// A monotonic source of seconds.
class IClock {
public:
    virtual ~IClock() = default;
    virtual double Now() const = 0;
    // Whether Now() follows the wall: the frame loop paces itself only then.
    virtual bool IsReal() const { return false; }
};

// The process's steady clock.
class SteadyClock final : public IClock {
public:
    double Now() const override;
    bool IsReal() const override { return true; }
};

// A clock that moves only when told; for tests. Safe to tick from any thread.
class ManualClock final : public IClock {
public:
    explicit ManualClock(double start = 0.0);
    double Now() const override;
    void Tick(double seconds);
    void Set(double now);

private:
    struct State;
    std::shared_ptr<State> _state;
};

// A static facade; a namespace so that Time::Time() can keep its name.
namespace Time {

// Seconds since start (or since the last UseClock/Reset), unaffected by the time scale; live, not per frame.
double RealtimeSinceStartup();
// Scaled seconds since start, as of the current frame.
double Time();
// Unscaled seconds since start, as of the current frame.
double UnscaledTime();
// The same as a float, the type the UI's timers keep.
inline float UnscaledSeconds() { return static_cast<float>(UnscaledTime()); }
// Scaled and unscaled length of the current frame in seconds.
float DeltaTime();
float UnscaledDeltaTime();
float TimeScale();
// Negative and non-finite scales are refused (the scale is left unchanged).
void SetTimeScale(float scale);
// Frames begun so far; 1 during the first frame.
long long FrameCount();

// Installs a clock and restarts the time base (null: the steady clock).
void UseClock(std::shared_ptr<IClock> clock);
std::shared_ptr<IClock> Clock();
// Back to the steady clock, frame 0, scale 1.
void Reset();

// Called by the frame loop at the start of each frame: delta = clock now - previous frame's now.
void BeginFrame();

}  // namespace Time
}  // namespace Engine
