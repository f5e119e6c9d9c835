// A stopwatch of unscaled time that does not count the stretches the application spends paused.
#pragma once

#include <functional>

// Where the timer hears of application pauses (true: paused). The engine-callback relay
// (MonoActionService) is the game's source; tests give their own.
class IApplicationPauseSource {
public:
    virtual ~IApplicationPauseSource() = default;
    virtual int AddApplicationPauseListener(std::function<void(bool)> listener) = 0;
    virtual void RemoveApplicationPauseListener(int id) = 0;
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

    IApplicationPauseSource& _monoActionService;
    float _enterTime = 0;
    float _accumulated = 0;
    bool _running = false;
    int _listenerId = -1;
};
