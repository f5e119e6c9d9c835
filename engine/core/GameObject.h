// A scene object: a named node of a scene's tree with a placement and a list of components.
//
// Objects are owned by their parent, or by their scene at the top (template originals by the template
// store); callers keep raw pointers for the moment or weak handles (WeakHandle(), Engine::WeakOf) across
// frames. Create(name) with no parent puts the object at the top of the active scene (or of the scene
// being built).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {

class Scene;
class TypeInfo;

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // The first active object of the loaded scenes (the kept scene included) with this name.
    static GameObject* Find(std::string_view name);

    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    bool IsDestroyed() const { return _destroyed; }
    std::weak_ptr<GameObject> WeakHandle() { return weak_from_this(); }
    // The scene the object belongs to; null for a template's original.
    Engine::Scene* Scene() const { return _scene; }

    // Hierarchy.
    GameObject* Parent() const { return _parent; }
    GameObject* Root();
    std::vector<GameObject*> Children() const;
    std::size_t ChildCount() const { return _children.size(); }
    GameObject* GetChild(std::size_t index) const;
    // A descendant by a path of names ("A/B"), inactive ones included.
    GameObject* FindChild(std::string_view path) const;
    // True for the object itself and for objects below `ancestor`.
    bool IsChildOf(const GameObject* ancestor) const;
    // keepWorld keeps the world placement; otherwise the local placement is kept. Null moves the object
    // to the top of its scene. A parent below the object itself, or one in the template store while
    // the object lives in a scene (or the reverse), is refused with an error line.
    void SetParent(GameObject* parent, bool keepWorld = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    // Destroys every child now (used to clear lists before rebuilding them).
    void DestroyChildrenImmediate();

    // Placement, relative to the parent.
    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p) { _localPosition = p; }
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion r) { _localRotation = r; }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 s) { _localScale = s; }
    // World placement.
    Vector3 Position() const;
    void SetPosition(Vector3 p);
    Quaternion Rotation() const;
    void SetRotation(Quaternion r);
    Vector3 LossyScale() const;
    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 p) const { return LocalToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return WorldToLocalMatrix().MultiplyPoint3x4(p); }

    // Components. T may be any class or interface a component derives from.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        return Attach(std::move(c)) ? raw : nullptr;
    }
    // A component of a run-time type described in the type registry (null when it is no Component or
    // cannot be made without arguments).
    Component* AddComponent(const TypeInfo& type);

    template <class T> T* GetComponent() const {
        for (auto& c : _components)
            if (!c->IsDestroyed())
                if (auto* p = dynamic_cast<T*>(c.get())) return p;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        CollectOwn(out);
        return out;
    }
    // The first component of `type` (a registered class or interface) as a pointer to that type, or null.
    void* GetComponent(const TypeInfo& type) const;
    // Every live component, in the order they were added.
    std::vector<Component*> Components() const;

    // Depth first, this object first; inactive objects and their trees are skipped unless asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* p = GetComponent<T>()) return p;
        for (auto& ch : _children)
            if (T* p = ch->GetComponentInChildren<T>(includeInactive)) return p;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // This object first, then its ancestors.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* o = this; o; o = o->_parent)
            if (includeInactive || o->_activeInHierarchy)
                if (T* p = o->GetComponent<T>()) return p;
        return nullptr;
    }

    // Tells the object's active components that its rectangle changed size.
    void SendRectTransformDimensionsChange();
    // The component that gives the object its rectangle, or none, as the UI layer last found it (the
    // layout looks it up more than anything else); forgotten when a component comes or that one is
    // destroyed.
    bool RectComponentCached() const { return _rectCached; }
    Component* CachedRectComponent() const { return _rectComponent; }
    void CacheRectComponent(Component* c) const {
        _rectComponent = c;
        _rectCached = true;
    }

private:
    friend struct ObjectWorld;
    friend class Component;
    friend class SceneManager;
    friend class Templates;

    explicit GameObject(std::string name) : _name(std::move(name)) {}
    bool Attach(std::shared_ptr<Component> c);

    template <class T> void CollectOwn(std::vector<T*>& out) const {
        for (auto& c : _components)
            if (!c->IsDestroyed())
                if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
    }
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        CollectOwn(out);
        for (auto& ch : _children) ch->CollectInChildren(out, includeInactive);
    }

    std::string _name;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyed = false;
    bool _destroyPending = false;
    bool _syncPending = false;
    Engine::Scene* _scene = nullptr;
    GameObject* _parent = nullptr;
    std::vector<std::shared_ptr<GameObject>> _children;
    std::vector<std::shared_ptr<Component>> _components;
    mutable Component* _rectComponent = nullptr;
    mutable bool _rectCached = false;
    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::One();
    std::string _templateName;   // set on a template's original, so copies can be made of it
};

}  // namespace Engine
