// Timers: an end time checked every frame by the timer bus; an updating timer also ticks at intervals.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "architecture/Bus.h"
#include "engine/core/DateTime.h"

namespace Quenor::Kelvar {

class ITimer {
public:
    virtual ~ITimer() = default;
    virtual Engine::TimeSpan TimeLeftExact() const = 0;
};

// A clock service (a server clock, for example); the timer bus reads only Now.
class ITimerProvider {
public:
    virtual ~ITimerProvider() = default;
    virtual Engine::DateTime Now() = 0;
    virtual bool IsServerTime() = 0;
};

enum class UpdateType { Secondly = 0, Minutely = 1, DayCappedSecondly = 2, TwoMostSignificant = 3, CustomInterval = 4 };

class Timer;
using TimerFollowers = std::vector<std::pair<std::int64_t, Follower<Timer>>>;

// Base of every timer; fires once, at its end.
class Timer : public ITimer {
public:
    using NowFunc = std::function<Engine::DateTime()>;

    // Calls the followers; set by the bus when the timer is started.
    std::function<void(const TimerFollowers&)> InvokeAction;

    Engine::TimeSpan TimeLeftExact() const override { return endTime - Now(); }
    // A timer is set up once; a second call throws std::logic_error.
    virtual void Setup(Engine::DateTime endTime);
    virtual bool IsReady() const { return endTime <= Now(); }
    virtual void Invoke(const TimerFollowers& followers);

    void SetNowFunc(NowFunc now) {
        if (now) nowFunc = std::move(now);
    }
    // Pausing moves the end time by the paused span when unpaused; repeated calls change nothing.
    void Pause();
    void Unpause();
    bool IsPaused() const { return _isPaused; }
    bool IsCompleted() const { return isCompleted; }
    Engine::DateTime EndTime() const { return endTime; }

protected:
    Timer();
    Engine::DateTime Now() const { return nowFunc(); }
    void RunInvokeAction(const TimerFollowers& followers) {
        if (InvokeAction) InvokeAction(followers);
    }

    bool isCompleted = false;
    bool _isPaused = false;
    bool _setupCompleted = false;
    Engine::DateTime endTime;
    Engine::DateTime _pausedTime;
    NowFunc nowFunc;
};

// A timer that also ticks before its end, so a countdown can be refreshed.
class UpdatingTimer : public Timer {
public:
    // Time left as of the last tick, truncated to whole milliseconds in skip mode.
    Engine::TimeSpan TimeLeftRounded;

    // Secondly, skipping missed ticks.
    void Setup(Engine::DateTime endTime) override;
    void Setup(Engine::DateTime endTime, UpdateType updateType, bool skipMissedInvocations = true);
    void Setup(Engine::DateTime endTime, std::int64_t intervalMilliseconds, bool skipMissedInvocations = true);
    bool IsReady() const override { return _nextUpdateTime <= Now(); }
    // One tick (skip mode) or every tick due up to now (catch-up mode); completes once the end passed.
    void Invoke(const TimerFollowers& followers) override;

    // The tick interval in milliseconds for a remaining time; -1 for an unknown update type.
    static std::int64_t IntervalMilliseconds(UpdateType type, Engine::TimeSpan left, std::int64_t custom);

    UpdateType GetUpdateType() const { return _updateType; }
    Engine::DateTime NextUpdateTime() const { return _nextUpdateTime; }

protected:
    UpdatingTimer() = default;

private:
    UpdateType _updateType = UpdateType::Secondly;
    bool _skipMissedInvocations = true;
    bool _scheduled = false;   // whether _nextUpdateTime has been set by a tick
    Engine::DateTime _nextUpdateTime;
    std::int64_t _intervalMilliseconds = 0;
};

}  // namespace Quenor::Kelvar
