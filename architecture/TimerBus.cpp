/*
 * Keeps at most one active timer per type and drives them from Refresh. Start hands the timer the
 * bus clock and an action that calls its followers; Refresh invokes those that are ready and not
 * paused, and removes the completed ones.
 */
#include "architecture/TimerBus.h"

#include <algorithm>

namespace Quenor::Kelvar {

namespace Detail {
[[noreturn]] void ThrowTimerAlreadyStarted(const Engine::TypeInfo& type);
}

TimerBus::TimerBus(ProviderResolver providerResolver) : _providerResolver(std::move(providerResolver)) {}
TimerBus::~TimerBus() = default;

void TimerBus::Start(const Engine::TypeInfo& type, std::shared_ptr<Timer> timer) {
    if (!timer) return;
    if (GetActiveTimer(type)) Detail::ThrowTimerAlreadyStarted(type);
    timer->SetNowFunc(ResolveNowFunc());
    Timer* self = timer.get();   // the timer owns its action: no shared handle to itself
    timer->InvokeAction = [self](const TimerFollowers& followers) {
        for (const auto& [key, follower] : followers) Call(follower, *self);
    };
    _activeTimers.emplace_back(&type, std::move(timer));
}

void TimerBus::Stop(const Engine::TypeInfo& type) {
    std::erase_if(_activeTimers, [&](const auto& e) { return e.first == &type; });
}

void TimerBus::Pause(const Engine::TypeInfo& type) {
    if (auto timer = GetActiveTimer(type)) timer->Pause();
}

void TimerBus::Unpause(const Engine::TypeInfo& type) {
    if (auto timer = GetActiveTimer(type)) timer->Unpause();
}

void TimerBus::Refresh() {
    if (_activeTimers.empty()) return;
    // Timers started during this pass wait for the next one; timers stopped during it are skipped.
    const auto pass = _activeTimers;
    // A follower may destroy the bus, after which no member may be touched; the local copy of the
    // list keeps the timers alive until the return.
    std::weak_ptr<int> alive = _alive;
    for (const auto& [type, timer] : pass) {
        if (GetActiveTimer(*type) != timer) continue;
        if (!timer->IsPaused() && timer->IsReady()) {
            const auto followers = SortedFollowers(*type);
            timer->Invoke(*followers);
            if (alive.expired()) return;   // a follower tore the bus down
        }
        // A follower may have stopped this timer and started another of the same type. Stop erases
        // by type, so without the comparison it would remove the new one.
        if (timer->IsCompleted() && GetActiveTimer(*type) == timer) Stop(*type);
    }
}

Timer::NowFunc TimerBus::ResolveNowFunc() {
    // The clock is chosen once and kept, the wall clock fallback included, so a provider that
    // appears later is not picked up.
    if (_nowFunc) return _nowFunc;
    std::shared_ptr<ITimerProvider> provider = _providerResolver ? _providerResolver() : nullptr;
    if (provider)
        _nowFunc = [provider] { return provider->Now(); };
    else
        _nowFunc = [] { return Engine::WallClock::Now(); };
    return _nowFunc;
}

std::shared_ptr<Timer> TimerBus::GetActiveTimer(const Engine::TypeInfo& type) const {
    for (const auto& [t, timer] : _activeTimers)
        if (t == &type) return timer;
    return nullptr;
}

}  // namespace Quenor::Kelvar
