/*
 * Publishes frame time values derived from a replaceable clock. BeginFrame, run by one thread,
 * reads the clock and stores the results in atomics that other threads read without a lock. The
 * clock and its start reading sit behind a mutex because they must change as a pair.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>

namespace Engine {

double SteadyClock::Now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Held by shared_ptr, so copies of a ManualClock move together.
struct ManualClock::State {
    mutable std::mutex mutex;
    double now = 0.0;
};

ManualClock::ManualClock(double start) : _state(std::make_shared<State>()) { _state->now = start; }

double ManualClock::Now() const {
    std::lock_guard lock(_state->mutex);
    return _state->now;
}

void ManualClock::Tick(double seconds) {
    std::lock_guard lock(_state->mutex);
    _state->now += seconds;
}

void ManualClock::Set(double now) {
    std::lock_guard lock(_state->mutex);
    _state->now = now;
}

namespace {

struct TimeState {
    std::mutex mutex;   // guards clock and start: RealtimeSinceStartup may be read from any thread
    std::shared_ptr<IClock> clock = std::make_shared<SteadyClock>();
    // Member order matters: start reads clock, and previousNow is initialised from start.
    double start = clock->Now();
    // Frame values: written by the main thread, readable anywhere.
    std::atomic<double> previousNow{start};
    std::atomic<double> time{0.0};
    std::atomic<double> unscaledTime{0.0};
    std::atomic<float> deltaTime{0.0f};
    std::atomic<float> unscaledDeltaTime{0.0f};
    std::atomic<float> timeScale{1.0f};
    std::atomic<long long> frameCount{0};
};

TimeState& S() {
    static TimeState state;
    return state;
}

// Copies both under one lock so that a clock is never paired with another clock's start; the
// shared_ptr keeps it alive if UseClock replaces it meanwhile.
std::pair<std::shared_ptr<IClock>, double> ClockAndStart() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    return {s.clock, s.start};
}

}  // namespace

namespace Time {

double RealtimeSinceStartup() {
    auto [clock, start] = ClockAndStart();
    return clock->Now() - start;
}

double Time() { return S().time.load(std::memory_order_relaxed); }
double UnscaledTime() { return S().unscaledTime.load(std::memory_order_relaxed); }
float DeltaTime() { return S().deltaTime.load(std::memory_order_relaxed); }
float UnscaledDeltaTime() { return S().unscaledDeltaTime.load(std::memory_order_relaxed); }
float TimeScale() { return S().timeScale.load(std::memory_order_relaxed); }
long long FrameCount() { return S().frameCount.load(std::memory_order_relaxed); }

void SetTimeScale(float scale) {
    // Zero passes and freezes scaled time; a new scale counts from the next BeginFrame.
    if (!std::isfinite(scale) || scale < 0.0f) return;
    S().timeScale.store(scale, std::memory_order_relaxed);
}

void UseClock(std::shared_ptr<IClock> clock) {
    auto& s = S();
    if (!clock) clock = std::make_shared<SteadyClock>();
    double now = clock->Now();
    {
        std::lock_guard lock(s.mutex);
        s.clock = std::move(clock);
        s.start = now;
    }
    // Makes the first frame's delta start at the new clock's own reading instead of spanning two
    // unrelated clocks.
    s.previousNow = now;
    s.time = 0.0;
    s.unscaledTime = 0.0;
    s.deltaTime = 0.0f;
    s.unscaledDeltaTime = 0.0f;
    s.frameCount = 0;
}

std::shared_ptr<IClock> Clock() { return ClockAndStart().first; }

void Reset() {
    UseClock(nullptr);
    S().timeScale = 1.0f;
}

// With previousNow 10.0, now 10.5 and scale 0.5, the frame lasts 0.5 unscaled and 0.25 scaled
// seconds.
void BeginFrame() {
    auto& s = S();
    auto [clock, start] = ClockAndStart();
    double now = clock->Now();
    double delta = now - s.previousNow.load();
    if (delta < 0.0) delta = 0.0;   // a clock set backwards must not run time backwards
    s.previousNow = now;
    float scale = s.timeScale.load();
    s.unscaledDeltaTime = static_cast<float>(delta);
    s.deltaTime = static_cast<float>(delta * scale);
    // After a backward set this holds its value until the clock passes it again.
    s.unscaledTime = std::max(s.unscaledTime.load(), now - start);
    s.time = s.time.load() + delta * scale;
    // A separate load and store, which is enough only with a single writing thread.
    s.frameCount = s.frameCount.load() + 1;
}

}  // namespace Time
}  // namespace Engine
