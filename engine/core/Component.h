// Base of everything that lives on a scene object and receives the engine's lifecycle calls.
//
// Lifecycle (driven by the scene manager from the frame loop and the application's listeners):
//   Awake       once, when the object is first active in the hierarchy (even if the component is disabled);
//   OnEnable    each time the component becomes enabled on an object active in the hierarchy;
//   Start       once, before the first Update of an enabled component;
//   Update, LateUpdate   every frame while active and enabled (Update phase, then LateUpdate phase);
//   OnDisable   each time it stops being enabled and active in the hierarchy (also before OnDestroy);
//   OnDestroy   once, when destroyed, if Awake ran.
// Objects still being built (scene builders, template builders) get Awake/OnEnable only when the build ends.
// A callback that throws is logged and the others still run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/TypeDeclare.h"

namespace Engine {

class Routine;
class RoutineHandle;

class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Engine::GameObject* GameObject() const { return _gameObject; }
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, awake and on an object active in the hierarchy.
    bool IsActiveAndEnabled() const { return _enableDelivered; }
    bool IsDestroyed() const { return _destroyed; }
    std::weak_ptr<Component> WeakHandle() { return weak_from_this(); }

    // Runs a routine owned by this component: it stops when the component is destroyed or its object
    // leaves the active hierarchy. The first step runs inside this call.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The object's rectangle changed size (sent by the UI layer through GameObject).
    virtual void OnRectTransformDimensionsChange() {}
    // The object (or one of its ancestors) got a new parent; the object's list of children changed.
    virtual void OnTransformParentChanged() {}
    virtual void OnTransformChildrenChanged() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Engine::GameObject;
    friend struct ObjectWorld;

    Engine::GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enableDelivered = false;   // OnEnable delivered and no OnDisable since
    bool _started = false;
    bool _destroyed = false;
    bool _destroyPending = false;
    std::size_t _slot = SIZE_MAX;   // place in the engine's list of live components
};

LEXORA_DECLARE_TYPE(Component);

}  // namespace Engine
