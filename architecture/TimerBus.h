// Timer bus: at most one active timer per timer type, checked once per frame by the owning context.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "architecture/Bus.h"
#include "architecture/Timer.h"

namespace Quenor::Kelvar {

class TimerBus : public Bus<Timer, ITimer> {
public:
    // Returns the clock service, or null when there is none.
    using ProviderResolver = std::function<std::shared_ptr<ITimerProvider>()>;

    explicit TimerBus(ProviderResolver providerResolver = {});
    ~TimerBus() override;

    // Throws TimerAlreadyStartedException while a timer of the type is active.
    template <class T> void Start(std::shared_ptr<T> timer) {
        static_assert(std::is_base_of_v<Timer, T>, "not a timer type");
        Start(Engine::TypeOf<T>(), std::shared_ptr<Timer>(std::move(timer)));
    }
    void Start(const Engine::TypeInfo& type, std::shared_ptr<Timer> timer);
    // The active timer leaves without calling its followers.
    void Stop(const Engine::TypeInfo& type);
    void Pause(const Engine::TypeInfo& type);
    void Unpause(const Engine::TypeInfo& type);
    // Per frame: fires every due timer that is not paused and forgets completed ones.
    void Refresh();
    // The bus's clock, chosen at the first start: the provider's Now, else the local wall clock.
    Timer::NowFunc ResolveNowFunc();

    std::shared_ptr<Timer> GetActiveTimer(const Engine::TypeInfo& type) const;
    std::size_t ActiveCount() const { return _activeTimers.size(); }

private:
    std::vector<std::pair<Type, std::shared_ptr<Timer>>> _activeTimers;   // in start order
    ProviderResolver _providerResolver;
    Timer::NowFunc _nowFunc;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace Quenor::Kelvar
