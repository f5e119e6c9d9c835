/*
 * Keeps a timer's end time and decides when its followers are called. Setup comes first and works
 * once; Invoke then calls the followers through InvokeAction and marks the timer completed at its
 * end. An updating timer also plans its next tick, either from the current time or by stepping
 * through each missed one. The clock is nowFunc, the wall clock until another is set.
 */
#include "architecture/Timer.h"

#include <stdexcept>

namespace Quenor::Kelvar {

namespace {
Engine::TimeSpan Milliseconds(std::int64_t ms) { return Engine::TimeSpan(ms * Engine::TimeSpan::TicksPerMillisecond); }
}  // namespace

Timer::Timer() : nowFunc([] { return Engine::WallClock::Now(); }) {}

void Timer::Setup(Engine::DateTime end) {
    if (_setupCompleted) throw std::logic_error("This timer has already completed setting up.");
    endTime = end;
    _setupCompleted = true;
}

void Timer::Invoke(const TimerFollowers& followers) {
    RunInvokeAction(followers);
    // Set after the followers have run, so they still see IsCompleted as false.
    isCompleted = true;
}

void Timer::Pause() {
    // A second pause would forget the span already paused.
    if (_isPaused) return;
    _isPaused = true;
    _pausedTime = Now();
}

void Timer::Unpause() {
    // Without a pause there is no paused span to add.
    if (!_isPaused) return;
    // With an end at 12:00, a pause at 11:50 and an unpause at 11:55, the end moves to 12:05 and
    // ten minutes are left, as before.
    endTime = endTime + (Now() - _pausedTime);
    _isPaused = false;
}

void UpdatingTimer::Setup(Engine::DateTime end) {
    Timer::Setup(end);
    _updateType = UpdateType::Secondly;
    _skipMissedInvocations = true;
}

void UpdatingTimer::Setup(Engine::DateTime end, UpdateType updateType, bool skipMissedInvocations) {
    Timer::Setup(end);
    _updateType = updateType;
    _skipMissedInvocations = skipMissedInvocations;
    TimeLeftRounded = end - Now();
}

void UpdatingTimer::Setup(Engine::DateTime end, std::int64_t intervalMilliseconds, bool skipMissedInvocations) {
    Timer::Setup(end);
    _updateType = UpdateType::CustomInterval;
    _intervalMilliseconds = intervalMilliseconds;
    _skipMissedInvocations = skipMissedInvocations;
    TimeLeftRounded = end - Now();
}

std::int64_t UpdatingTimer::IntervalMilliseconds(UpdateType type, Engine::TimeSpan left, std::int64_t custom) {
    switch (type) {
        case UpdateType::Secondly: return 1000;
        case UpdateType::Minutely: return 60000;
        // The limit is strict: with exactly 24 hours left the interval is one second, not one
        // hour.
        case UpdateType::DayCappedSecondly: return left.TotalHours() > 24 ? 3600000 : 1000;
        case UpdateType::TwoMostSignificant:
            if (left.TotalHours() > 24) return 3600000;
            if (left.TotalMinutes() > 60) return 60000;
            return 1000;
        case UpdateType::CustomInterval: return custom;
    }
    return -1;
}

void UpdatingTimer::Invoke(const TimerFollowers& followers) {
    const Engine::DateTime now = Now();
    const bool ends = endTime < now;
    // Capped at the end time, so the time left given to followers does not go below zero.
    const Engine::DateTime limit = ends ? endTime : now;
    const int typeValue = static_cast<int>(_updateType);
    const bool known = typeValue >= 0 && typeValue <= 4;

    if (_skipMissedInvocations) {
        if (known) {
            const Engine::TimeSpan left = endTime - limit;
            const std::int64_t interval = IntervalMilliseconds(_updateType, left, _intervalMilliseconds);
            const Engine::TimeSpan rounded(left.Ticks() / Engine::TimeSpan::TicksPerMillisecond *
                                           Engine::TimeSpan::TicksPerMillisecond);
            TimeLeftRounded = rounded;
            // With 3400.7 ms left and an interval of 1000, rounded is 3400 ms and the next tick
            // falls 2400 ms before the end.
            _nextUpdateTime = (endTime - rounded) + Milliseconds(interval);
            _scheduled = true;
        }
        RunInvokeAction(followers);
    } else if (known) {
        // The schedule starts at the first tick; from the zero date it would replay every interval since.
        if (!_scheduled) {
            _nextUpdateTime = limit;
            _scheduled = true;
        }
        // With a 1000 ms interval and a due time 3500 ms ago, this ticks four times, at 0, 1000,
        // 2000 and 3000 ms, and leaves the next at 4000.
        while (_nextUpdateTime <= limit) {
            const Engine::TimeSpan left = endTime - _nextUpdateTime;
            const std::int64_t interval = IntervalMilliseconds(_updateType, left, _intervalMilliseconds);
            TimeLeftRounded = left;
            if (interval <= 0) {
                // No interval to step by: one tick, as skip mode does, instead of an endless loop.
                _nextUpdateTime = limit;
                RunInvokeAction(followers);
                break;
            }
            // Moved on before the followers run, so NextUpdateTime already gives them the coming
            // tick.
            _nextUpdateTime = _nextUpdateTime + Milliseconds(interval);
            RunInvokeAction(followers);
        }
    }
    // Completion depends on neither the mode nor the update type, so a timer with an unknown type
    // still ends.
    if (ends) isCompleted = true;
}

}  // namespace Quenor::Kelvar
