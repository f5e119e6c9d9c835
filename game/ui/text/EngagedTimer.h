// A stopwatch of unscaled time that does not count the stretches the application spends paused.
#pragma once

#include "architecture/Delegate.h"

// Where the timer hears of application pauses (true: paused), with the engine-callback relay's
// (MonoActionService's) two operations; tests give their own.
class IApplicationPauseSource {
public:
    using PauseAction = Quenor::Kelvar::Callback<bool>;
    virtual ~IApplicationPauseSource() = default;
    virtual void AddApplicationPauseListener(const PauseAction& action) = 0;
    virtual void RemoveApplicationPauseListener(const PauseAction& action) = 0;
};

class EngagedTimer {
public:
    explicit EngagedTimer(IApplicationPauseSource& monoActionService) : _monoActionService(monoActionService) {}
    ~EngagedTimer();
    EngagedTimer(const EngagedTimer&) = delete;
    EngagedTimer& operator=(const EngagedTimer&) = delete;

    // Starts counting from 0 (again, when running).
    void Start();
    // Whole seconds counted; 0 when not running.
    int Stop();
    int StopMs();
    // The whole seconds so far; counting restarts from 0 and goes on.
    int LapAndRestart();
    float ElapsedSeconds() const;
    bool Running() const { return _running; }

    void OnApplicationPause(bool paused);

private:
    float StopAndTake();
    IApplicationPauseSource::PauseAction Handler() {
        return IApplicationPauseSource::PauseAction(this, &EngagedTimer::OnApplicationPause, "OnApplicationPause");
    }

    IApplicationPauseSource& _monoActionService;
    float _enterTime = 0;
    float _accumulated = 0;
    bool _running = false;
};
