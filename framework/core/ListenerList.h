// A service's two listener lists for one kind of notification: the plain list, emptied whenever a
// scene is unloaded (so listeners of a scene's objects do not outlive it), and the persistent list,
// kept for the run. Notifying calls the plain list first, then the persistent one, each guarded.
#pragma once

#include <functional>

#include "framework/core/ListenerControlExtensions.h"

namespace Quenor::Ostrel {

namespace Detail {
// Runs `clear` after every scene unload while the returned id is registered.
int AddSceneUnloadClear(std::function<void()> clear);
void RemoveSceneUnloadClear(int id);
// Installs the scene-unload hook again if the scene manager has dropped it.
void EnsureSceneUnloadHook();
}  // namespace Detail

template <class... Args>
class ListenerList {
public:
    using Entry = Kelvar::Callback<Args...>;

    ListenerList() = default;
    ~ListenerList() {
        if (_clearId) Detail::RemoveSceneUnloadClear(_clearId);
    }
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;

    void AddListener(Entry listener) {
        if (!_clearId) _clearId = Detail::AddSceneUnloadClear([this] { _plain.Clear(); });
        else Detail::EnsureSceneUnloadHook();
        _plain.Add(std::move(listener));
    }
    void RemoveListener(const Entry& listener) { _plain.Remove(listener); }
    void AddPersistentListener(Entry listener) { _persistent.Add(std::move(listener)); }
    void RemovePersistentListener(const Entry& listener) { _persistent.Remove(listener); }

    template <class... P> void Invoke(const P&... args) const {
        auto plain = _plain;
        auto persistent = _persistent;
        ListenerControlExtensions::SafeInvoke(plain, args...);
        ListenerControlExtensions::SafeInvoke(persistent, args...);
    }

    const Kelvar::Delegate<Args...>& Plain() const { return _plain; }
    const Kelvar::Delegate<Args...>& Persistent() const { return _persistent; }
    void Clear() {
        _plain.Clear();
        _persistent.Clear();
    }

private:
    Kelvar::Delegate<Args...> _plain;
    Kelvar::Delegate<Args...> _persistent;
    int _clearId = 0;
};

}  // namespace Quenor::Ostrel
