// Operations on scene objects and components that are not members: destroy, keep across scenes, weak handles.
//
// Destroy order (deferred and immediate alike): the whole tree first gets OnDisable (parent's components
// before children's, each object's components in the order they were added), then OnDestroy in the same
// order; only components that have had Awake get OnDestroy. A destroyed object leaves its parent at once;
// its memory is freed at the end of the frame (outside a frame: once no engine callback runs), so raw
// pointers stay safe to test with IsAlive until then and weak handles expire before the next frame.
#pragma once

#include <memory>
#include <type_traits>

namespace Engine {

class GameObject;
class Component;

// Destroys the object (and its tree) at the end of the current frame.
void Destroy(GameObject* obj);
// Removes the component at the end of the current frame.
void Destroy(Component* component);
// Destroys now: callbacks run before this returns.
void DestroyImmediate(GameObject* obj);
void DestroyImmediate(Component* component);
// Moves a top-level object to the kept scene, where it survives scene loads. Logs a warning for a child object.
void DontDestroyOnLoad(GameObject* obj);
void DontDestroyOnLoad(Component* component);

// A weak handle to a scene object or component: lock() is empty once it is destroyed.
std::weak_ptr<GameObject> WeakOf(GameObject* obj);
std::weak_ptr<Component> WeakOfComponent(Component* component);
template <class T>
std::weak_ptr<T> WeakOf(T* component) requires(std::is_base_of_v<Component, T>) {
    std::shared_ptr<Component> sp = WeakOfComponent(component).lock();
    if (!sp) return {};
    return std::shared_ptr<T>(sp, component);
}

// Whether the object or component exists and is not destroyed (null counts as not alive).
bool IsAlive(const GameObject* obj);
bool IsAlive(const Component* component);
template <class T>
bool IsAlive(const std::weak_ptr<T>& handle) {
    auto sp = handle.lock();
    return sp && IsAlive(sp.get());
}

}  // namespace Engine
