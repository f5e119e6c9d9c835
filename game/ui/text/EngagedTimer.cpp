/*
 * Time is kept in two parts: the seconds banked in _accumulated and the stretch open since
 * _enterTime. Start registers a pause listener on the relay, pausing banks the open stretch, and
 * resuming opens a new one.
 */
#include "game/ui/text/EngagedTimer.h"

#include "engine/core/Time.h"

EngagedTimer::~EngagedTimer() {
    // The listener is bound to this object, so a timer destroyed while running must take it off a
    // relay that still lives.
    if (auto relay = _monoActionService.lock(); _running && relay) relay->RemoveApplicationPauseListener(Handler());
}

void EngagedTimer::Start() {
    _enterTime = Engine::Time::UnscaledSeconds();
    _accumulated = 0;
    // A restart while running keeps the listener it already has; adding it again would register it
    // twice.
    if (_running) return;
    _running = true;
    if (auto relay = _monoActionService.lock()) relay->AddApplicationPauseListener(Handler());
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
    if (auto relay = _monoActionService.lock()) relay->RemoveApplicationPauseListener(Handler());
    return _accumulated;
}

int EngagedTimer::Stop() { return _running ? static_cast<int>(StopAndTake()) : 0; }

int EngagedTimer::StopMs() { return _running ? static_cast<int>(static_cast<double>(StopAndTake()) * 1000.0) : 0; }

int EngagedTimer::LapAndRestart() {
    if (!_running) return 0;
    const float taken = _accumulated + Engine::Time::UnscaledSeconds() - _enterTime;
    _enterTime = Engine::Time::UnscaledSeconds();
    _accumulated = 0;
    // The fraction is dropped, not carried over: a lap of 2.7 s returns 2.
    return static_cast<int>(taken);
}
