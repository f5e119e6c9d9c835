#include "game/ui/text/EngagedTimer.h"

#include "engine/core/Time.h"

EngagedTimer::~EngagedTimer() {
    if (_running) _monoActionService.RemoveApplicationPauseListener(Handler());
}

void EngagedTimer::Start() {
    _enterTime = Engine::Time::UnscaledSeconds();
    _accumulated = 0;
    if (_running) return;
    _running = true;
    _monoActionService.AddApplicationPauseListener(Handler());
}

void EngagedTimer::OnApplicationPause(bool paused) {
    if (!_running) return;
    if (paused)
        _accumulated += Engine::Time::UnscaledSeconds() - _enterTime;
    else
        _enterTime = Engine::Time::UnscaledSeconds();
}

float EngagedTimer::ElapsedSeconds() const { return _accumulated + (_running ? Engine::Time::UnscaledSeconds() - _enterTime : 0.0f); }

float EngagedTimer::StopAndTake() {
    _running = false;
    _accumulated += Engine::Time::UnscaledSeconds() - _enterTime;
    _monoActionService.RemoveApplicationPauseListener(Handler());
    return _accumulated;
}

int EngagedTimer::Stop() { return _running ? static_cast<int>(StopAndTake()) : 0; }

int EngagedTimer::StopMs() { return _running ? static_cast<int>(static_cast<double>(StopAndTake()) * 1000.0) : 0; }

int EngagedTimer::LapAndRestart() {
    if (!_running) return 0;
    const float taken = _accumulated + Engine::Time::UnscaledSeconds() - _enterTime;
    _enterTime = Engine::Time::UnscaledSeconds();
    _accumulated = 0;
    return static_cast<int>(taken);
}
