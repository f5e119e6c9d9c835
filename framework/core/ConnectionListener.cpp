/*
 * Keeps the last known reachability and tells listeners when it changes. Init loads the interval,
 * takes a first reading, announces it and registers PeriodicCheck with PeriodicUpdater. Each check
 * hands a fresh device reading to CompareStatus, which stores and announces it only if it differs.
 * The static methods share one State held inside S().
 */
#include "framework/core/ConnectionListener.h"

#include "engine/core/Application.h"
#include "framework/core/ListenerList.h"
#include "framework/core/PeriodicUpdater.h"
#include "framework/core/RemoteConfigManager.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {

struct State {
    ConnectionListener::ConnectionParams params;
    ListenerList<bool> listeners;
    bool reachable = false;
    bool initialised = false;
};
State& S() {
    static State s;
    return s;
}

bool DeviceReachable() {
    return Engine::Application::InternetReachability() != Engine::NetworkReachability::NotReachable;
}

// Init and Reset both use this one object, so the listener taken off is the one that was put on.
const Listener<float>& CheckListener() {
    static const Listener<float> listener(&ConnectionListener::PeriodicCheck, "PeriodicCheck");
    return listener;
}

}  // namespace

void ConnectionListener::Init() {
    State& s = S();
    auto params = RemoteConfigManager::GetJsonClass<ConnectionParams>(PARAMS_KEY, std::make_shared<ConnectionParams>());
    // A null result falls back to the built-in interval of 5 seconds.
    s.params = params ? *params : ConnectionParams{};
    s.reachable = DeviceReachable();
    s.initialised = true;
    // Announced without comparing, so listeners added before Init get a first value even when it
    // is false. The state is stored beforehand, so a listener that calls Reachable() reads the
    // value it was just given.
    s.listeners.Invoke(s.reachable);
    PeriodicUpdater::AddPeriodicUpdateListener(CheckListener(), static_cast<float>(s.params.interval), true, PauseReason::All);
}

bool ConnectionListener::Reachable() { return S().initialised ? S().reachable : DeviceReachable(); }
const ConnectionListener::ConnectionParams& ConnectionListener::Params() { return S().params; }

void ConnectionListener::AddListener(Listener<bool> listener) { S().listeners.AddListener(std::move(listener)); }
void ConnectionListener::RemoveListener(const Listener<bool>& listener) { S().listeners.RemoveListener(listener); }
void ConnectionListener::AddPersistentListener(Listener<bool> listener) { S().listeners.AddPersistentListener(std::move(listener)); }
void ConnectionListener::RemovePersistentListener(const Listener<bool>& listener) { S().listeners.RemovePersistentListener(listener); }

void ConnectionListener::PeriodicCheck(float) { CompareStatus(DeviceReachable()); }

void ConnectionListener::CompareStatus(bool reachable) {
    State& s = S();
    if (reachable == s.reachable) return;
    s.reachable = reachable;
    s.listeners.Invoke(reachable);
}

void ConnectionListener::Reset() {
    State& s = S();
    // Before Init no periodic check has been registered, so there is none to take off.
    if (s.initialised) PeriodicUpdater::RemovePeriodicUpdateListener(CheckListener());
    s.listeners.Clear();
    s.params = {};
    s.reachable = false;
    s.initialised = false;
}

}  // namespace Quenor::Ostrel

// Type descriptions of ConnectionListener.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(ConnectionListener::ConnectionParams, "Quenor.Ostrel.ConnectionListener+ConnectionParams") {
    t.Module("Quenor.Ostrel").Mark(JsonSerializable{});
    LEXORA_FIELD(interval);
}
}  // namespace Quenor::Ostrel
