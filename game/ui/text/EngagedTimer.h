// A stopwatch of unscaled time that does not count the stretches the application spends paused.
// It only holds the relay weakly: a screen's controller may outlive the scene that held the relay.
#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "game/core/services/MonoActionService.h"

class EngagedTimer {
public:
    explicit EngagedTimer(MonoActionService& monoActionService) : _monoActionService(Engine::WeakOf(&monoActionService)) {}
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
    MonoActionService::PauseAction Handler() {
        return MonoActionService::PauseAction(this, &EngagedTimer::OnApplicationPause, "OnApplicationPause");
    }

    std::weak_ptr<MonoActionService> _monoActionService;
    float _enterTime = 0;
    float _accumulated = 0;
    bool _running = false;
};
