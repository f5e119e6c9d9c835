// Templates: named builders of object trees, our stand-in for prefabs.
//
// Instantiate makes a root object named after the template, runs the builder on it, and only then gives
// the new tree Awake/OnEnable (so a component's Awake sees the whole tree). Get returns the template's
// original: a tree built once by the same builder that belongs to no scene and never receives lifecycle
// calls; copies are made from it by rebuilding. IsTemplate tells such an original from an object of a
// loaded scene.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"

namespace Engine {

class Templates {
public:
    using Builder = std::function<void(GameObject& root)>;

    // Registers (or replaces) a template.
    static void Register(std::string name, Builder build);
    static bool Exists(std::string_view name);

    // A new copy under `parent` (at the top of the active scene when null); null (with an error line)
    // for an unknown name.
    static GameObject* Instantiate(std::string_view name, GameObject* parent = nullptr);
    // The same, placed at a world position and rotation before its Awake.
    static GameObject* Instantiate(std::string_view name, Vector3 position, Quaternion rotation,
                                   GameObject* parent = nullptr);
    // A copy of a template's original. A scene object cannot be copied: null with an error line.
    static GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);
    static GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                                   GameObject* parent = nullptr);
    // A copy of the original that holds `component`; returns the matching component of the copy.
    template <class T>
        requires std::is_base_of_v<Component, T>
    static T* Instantiate(const T* component, GameObject* parent = nullptr) {
        const Component* c = component;
        return dynamic_cast<T*>(InstantiateComponent(c, parent));
    }

    // The template's original, built on first use; null for an unknown name.
    static GameObject* Get(std::string_view name);
    // True for an object of a template's original tree, false for an object of a loaded scene.
    static bool IsTemplate(const GameObject* obj);
    // The name of the template whose original holds `obj` ("" for a scene object).
    static std::string NameOf(const GameObject* obj);

    // Tests: forgets every template and destroys the originals.
    static void Reset();

private:
    friend class SceneManager;
    static Component* InstantiateComponent(const Component* component, GameObject* parent);
    // A copy of the template's tree, or of the part of it at `path` (child indices from the root).
    struct Placement {
        Vector3 position;
        Quaternion rotation;
    };
    static GameObject* Copy(const std::string& name, const std::vector<std::size_t>& path, GameObject* parent,
                            const Placement* placement = nullptr);
    static GameObject* CopyOf(const GameObject* original, GameObject* parent, const Placement* placement);
    // Destroys the originals (they are built again on the next Get).
    static void DestroyOriginals();
};

}  // namespace Engine
