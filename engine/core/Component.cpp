/*
 * Passes a component's changes on to the object world and the routine scheduler, which do the
 * actual work. Destroyed components ignore enabling and refuse routines.
 */
#include "engine/core/Component.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectWorld.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {

Component::~Component() {
    // SIZE_MAX marks a component that holds no slot in the live list, so there is nothing to
    // unregister.
    if (_slot != SIZE_MAX) ObjectWorld::Unregister(*this);
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled || _destroyed) return;
    _enabled = enabled;
    // Without an object only the flag is recorded.
    if (!_gameObject) return;
    DispatchScope scope;
    ObjectWorld::SyncComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (_destroyed || !_gameObject || !_gameObject->ActiveInHierarchy()) {
        Debug::LogWarning("A routine cannot be started on an inactive or destroyed object.");
        return {};
    }
    // The weak handle names the owner without keeping it alive; StopAllRoutines passes the same
    // handle to find its routines.
    return Routines::Start(std::move(routine), std::weak_ptr<void>(weak_from_this()));
}

void Component::StopAllRoutines() { Routines::StopAll(std::weak_ptr<void>(weak_from_this())); }

}  // namespace Engine

// Type descriptions of Component.h.
namespace Engine {
LEXORA_TYPE(Component, "Engine.Component") { t.Module("Engine").NoFactory(); }
}  // namespace Engine
