/*
 * Passes engine callbacks on to framework listeners through one hub component. Adding a listener
 * first makes sure a hub exists: a game object that outlives scene loads, carrying the class
 * ReflectionHelper picks for BaseEngineHub. The component's callbacks then invoke the matching
 * delegate. The delegates live in static state and not in the component, so if the hub is
 * destroyed, the next Add call creates another that serves the same listeners.
 */
#include "framework/core/EngineHub.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/core/ReflectionHelper.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {

struct HubState {
    Kelvar::Delegate<> update;
    Kelvar::Delegate<bool> pause;
    Kelvar::Delegate<bool> focus;
    Kelvar::Delegate<> quit;
    std::weak_ptr<BaseEngineHub> instance;
};

HubState& State() {
    // Never freed: objects that outlive every scene (the remote-configuration back-end, held by a
    // static) take their listeners off in their destructors while the program exits.
    static auto* s = new HubState();
    return *s;
}

}  // namespace

BaseEngineHub* BaseEngineHub::Instance() {
    auto live = State().instance.lock();
    // The weak reference does not keep the hub alive, and locking it can still succeed for an
    // object the engine already counts as destroyed, hence the second check.
    return live && Engine::IsAlive(live.get()) ? live.get() : nullptr;
}

void BaseEngineHub::CreateInstance() {
    if (Instance()) return;
    const Engine::TypeInfo& hubType = Engine::TypeOf<BaseEngineHub>();
    Engine::GameObject* go = Engine::GameObject::Create(hubType.FullName());
    Engine::Component* component = go->AddComponent(ReflectionHelper::GetServiceType(hubType));
    auto* hub = dynamic_cast<BaseEngineHub*>(component);
    if (!hub) {
        // The object is removed before the throw, so a wrongly chosen class leaves no stray object
        // behind, and the instance stays unset.
        Engine::DestroyImmediate(go);
        throw std::runtime_error("The engine hub's class is not a BaseEngineHub component");
    }
    State().instance = Engine::WeakOf(hub);
    Engine::DontDestroyOnLoad(go);
}

void BaseEngineHub::AddUpdateListener(Listener<> listener) {
    // The hub comes first: if creating it throws, the listener is not stored.
    CreateInstance();
    State().update.Add(std::move(listener));
}
// Removing creates no hub, unlike adding, so a destructor running at program exit does not bring a
// new object into being.
void BaseEngineHub::RemoveUpdateListener(const Listener<>& listener) { State().update.Remove(listener); }
void BaseEngineHub::AddPauseListener(Listener<bool> listener) {
    CreateInstance();
    State().pause.Add(std::move(listener));
}
void BaseEngineHub::RemovePauseListener(const Listener<bool>& listener) { State().pause.Remove(listener); }
void BaseEngineHub::AddFocusListener(Listener<bool> listener) {
    CreateInstance();
    State().focus.Add(std::move(listener));
}
void BaseEngineHub::RemoveFocusListener(const Listener<bool>& listener) { State().focus.Remove(listener); }
void BaseEngineHub::AddQuitListener(Listener<> listener) {
    CreateInstance();
    State().quit.Add(std::move(listener));
}
void BaseEngineHub::RemoveQuitListener(const Listener<>& listener) { State().quit.Remove(listener); }

void BaseEngineHub::Reset() { State() = HubState{}; }

void BaseEngineHub::Update() { ListenerControlExtensions::SafeInvoke(State().update); }
void BaseEngineHub::OnApplicationFocus(bool focused) { ListenerControlExtensions::SafeInvoke(State().focus, focused); }
void BaseEngineHub::OnApplicationQuit() { ListenerControlExtensions::SafeInvoke(State().quit); }
// The base class does not handle the pause callback itself; a subclass decides which pause reports
// count and passes those on through here.
void BaseEngineHub::RaisePause(bool paused) { ListenerControlExtensions::SafeInvoke(State().pause, paused); }

void EngineHubPlaceholder::OnApplicationPause(bool paused) {
    // Resume reports that arrive before the first real pause are dropped. The sequence false,
    // true, false reaches the listeners as true, false; from the first true onward each report is
    // passed on.
    if (!firstPauseCompleted) {
        if (!paused) return;
        firstPauseCompleted = true;
    }
    RaisePause(paused);
}

}  // namespace Quenor::Ostrel

// Type descriptions of EngineHub.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(BaseEngineHub, "Quenor.Ostrel.Core.BaseEngineHub") { t.Module("Quenor.Ostrel").Base<Engine::Component>(); }
LEXORA_TYPE(EngineHubPlaceholder, "Quenor.Ostrel.Core.EngineHubPlaceholder") { t.Module("Quenor.Ostrel").Base<BaseEngineHub>(); }
}  // namespace Quenor::Ostrel
