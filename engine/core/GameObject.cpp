/*
 * Keeps the tree of GameObjects with their components and turns changes in it into component
 * callbacks. A change of activity or parent first rewrites the active flags of the subtree, then
 * compares what each component was last told with what now holds, and runs Awake, OnEnable or
 * OnDisable where they differ. Between BeginBuild and EndBuild those callbacks wait, so a
 * half-built tree does not wake. Destroying runs the callbacks and unlinks the object at once, but
 * its memory is handed to DispatchScope and released when the outermost scope closes. All this
 * rests on one shared World without locks, so calls belong on one thread.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "engine/core/Debug.h"
#include "engine/core/ObjectWorld.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StartupTrace.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {

namespace {

// A component's start-up work shorter than this is left out of the start-up trace.
constexpr double kTraceKeepFrom = 0.0005;

// The component must be attached, since its object's name is read. A type missing from the
// registry falls back to the name from typeid, whose form depends on the toolchain.
std::string TraceName(const Component& c, const char* what) {
    const TypeInfo* type = TypeRegistry::Find(std::type_index(typeid(c)));
    return (type ? type->FullName() : std::string(typeid(c).name())) + " on " + c.GameObject()->Name() + what;
}

// An entry fills one of the two handles. They are weak, so a target freed before its turn fails to
// lock and is skipped.
struct PendingDestroy {
    std::weak_ptr<GameObject> object;
    std::weak_ptr<Component> component;
};

struct World {
    // Every attached component in attach order; destroyed ones leave a hole until the next compaction.
    std::vector<Component*> live;
    // Count of null entries in live; Compact weighs it against the list's size.
    std::size_t holes = 0;
    // Nesting depth of ForEachLive. While it is above zero the list must not be compacted, because
    // the walks go by index.
    int iterating = 0;
    // Nesting depth of BeginBuild; callbacks from syncing wait until it is back at zero.
    int buildDepth = 0;
    std::vector<std::weak_ptr<GameObject>> pendingSync;
    std::vector<PendingDestroy> pendingDestroy;
    // Number of open DispatchScopes, the frame scope included.
    int dispatchDepth = 0;
    // Last owners of destroyed objects, held so that code still running inside them does not lose
    // its object.
    std::vector<std::shared_ptr<void>> retired;
    // A scope that outlives a single call: while it is set, dispatchDepth stays at one or more and
    // retired objects pile up until CloseFrameScope.
    std::optional<DispatchScope> frameScope;
};

// Never destroyed: objects still alive at exit are freed by nobody rather than after the world is gone.
World& W() {
    static World* w = new World();
    return *w;
}

// Stops exceptions at the callback, so one that throws does not cut short the walk or the flag
// changes that follow it.
template <class F>
void Guarded(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogException(e);
    } catch (...) {
        Debug::LogError("A component callback threw a non-standard exception.");
    }
}

}  // namespace

// ---- dispatch scope ---------------------------------------------------------------------------------

DispatchScope::DispatchScope() { ++W().dispatchDepth; }

DispatchScope::~DispatchScope() {
    auto& w = W();
    // An inner scope leaves the freeing to the outermost one, whose callers no longer hold
    // references into the retired objects.
    if (--w.dispatchDepth > 0) return;
    // Freeing may run destructors that retire more objects; loop until nothing is left.
    while (!w.retired.empty()) {
        auto batch = std::move(w.retired);
        w.retired.clear();
        // With the depth raised, a scope opened by a destructor does not start this drain again,
        // and what it retires lands in the list for the next turn of the loop.
        ++w.dispatchDepth;
        batch.clear();
        --w.dispatchDepth;
    }
}

void DispatchScope::Retire(std::shared_ptr<void> obj) {
    auto& w = W();
    // With no scope open the pointer is not stored, and this reference to the object ends with the
    // call.
    if (w.dispatchDepth > 0) w.retired.push_back(std::move(obj));
}

// ---- the world --------------------------------------------------------------------------------------

// Friend access to Component and GameObject internals goes through ObjectWorld's static members.
void ObjectWorld::Compact() {
    auto& w = W();
    // Compacts once at least half the entries are holes: with 10 entries, 4 holes return here (8 <
    // 10) and 5 go on. This keeps the average cost of a removal low.
    if (w.iterating > 0 || w.holes == 0 || w.holes * 2 < w.live.size()) return;
    std::erase(w.live, nullptr);
    // Every survivor may have moved, and Unregister finds a component by its slot, so the slots
    // are written anew.
    for (std::size_t i = 0; i < w.live.size(); ++i) w.live[i]->_slot = i;
    w.holes = 0;
}

bool ObjectWorld::Building() { return W().buildDepth > 0; }

// Each call needs its EndBuild; pairs may nest, and the last EndBuild delivers what was put off.
void ObjectWorld::BeginBuild() { ++W().buildDepth; }

void ObjectWorld::EndBuild() {
    auto& w = W();
    if (--w.buildDepth > 0) return;
    // Callbacks below may open a build of their own; its objects then go into a fresh list and not
    // into the one being walked.
    auto list = std::move(w.pendingSync);
    w.pendingSync.clear();
    DispatchScope scope;
    for (auto& weak : list) {
        auto o = weak.lock();
        // An entry whose flag is already clear was reached through an ancestor handled earlier in
        // this loop.
        if (!o || !o->_syncPending || o->_destroyed) continue;
        // Starts from the highest pending ancestor so that parents wake before their children. The
        // climb goes on past ancestors that are not pending: if an object and its grandparent are
        // pending but its parent is not, the grandparent is chosen.
        GameObject* top = o.get();
        for (GameObject* p = o->_parent; p; p = p->_parent)
            if (p->_syncPending) top = p;
        UpdateFlags(*top);
        SyncTree(*top);
    }
}

// The flag keeps an object from entering the list twice, however often it changes during a build.
void ObjectWorld::MarkPending(GameObject& o) {
    if (o._syncPending) return;
    o._syncPending = true;
    W().pendingSync.push_back(o.weak_from_this());
}

// The parent's flag must already be right, as it is read and not recomputed. Runs no callbacks, so
// the whole subtree is consistent before any component hears of the change.
void ObjectWorld::UpdateFlags(GameObject& o) {
    o._activeInHierarchy = !o._destroyed && o._activeSelf && (!o._parent || o._parent->_activeInHierarchy);
    for (auto& ch : o._children) UpdateFlags(*ch);
}

// Brings one component into line with its object's state. Calling it again without a change does
// nothing, since _awoken and _enableDelivered record what was delivered. The caller must keep the
// component alive during the call.
void ObjectWorld::SyncComponent(Component& c) {
    if (c._destroyed) return;
    GameObject& o = *c._gameObject;
    if (W().buildDepth > 0) {
        MarkPending(o);
        return;
    }
    // A lambda and not a stored value: Awake may deactivate or destroy the object, so the answer
    // is worked out again afterwards.
    auto live = [&] { return o._scene != nullptr && o._activeInHierarchy && !o._destroyed; };
    if (live() && !c._awoken) {
        // Set before the call, so that a sync set off from inside Awake does not run Awake a
        // second time.
        c._awoken = true;
        std::optional<StartupTrace::Scope> traced;
        if (StartupTrace::Recording()) traced.emplace(TraceName(c, " awake"), kTraceKeepFrom);
        Guarded([&] { c.Awake(); });
        if (c._destroyed) return;
    }
    // _enabled counts here but not for Awake: a disabled component on an active object still
    // wakes, and gets OnEnable when it is enabled later.
    bool want = c._awoken && c._enabled && live();
    if (want && !c._enableDelivered) {
        c._enableDelivered = true;
        Guarded([&] { c.OnEnable(); });
    } else if (!want && c._enableDelivered) {
        c._enableDelivered = false;
        // Routines stop when the object goes inactive or is destroyed. Turning off just the
        // component leaves them running.
        if (!o._activeInHierarchy || o._destroyed) c.StopAllRoutines();
        Guarded([&] { c.OnDisable(); });
    }
}

void ObjectWorld::SyncTree(GameObject& o) {
    if (o._destroyed) return;
    o._syncPending = false;
    // A callback may drop the last other owner of the object; this reference keeps it valid to the
    // end of the walk.
    auto keep = o.shared_from_this();
    // Walks a copy because callbacks may add or remove components; the owner check below skips
    // those that no longer belong here.
    auto comps = o._components;
    for (auto& c : comps)
        if (c->_gameObject == &o) SyncComponent(*c);
    // Copied after the components ran, so children they made are included. Those were already
    // synced when created, and a second sync finds nothing to do.
    auto kids = o._children;
    for (auto& k : kids)
        if (k->_parent == &o) SyncTree(*k);
}

// Reaches components whose OnEnable was delivered and not yet undone. Callers open a DispatchScope
// first, so what a hook destroys stays in memory until the walk is over.
void ObjectWorld::Notify(GameObject& o, void (Component::*hook)()) {
    auto comps = o._components;
    for (auto& c : comps)
        if (c->_enableDelivered && !c->_destroyed) Guarded([&] { ((*c).*hook)(); });
}

void ObjectWorld::NotifyTree(GameObject& o, void (Component::*hook)()) {
    if (o._destroyed) return;
    Notify(o, hook);
    auto kids = o._children;
    for (auto& k : kids)
        if (k->_parent == &o) NotifyTree(*k, hook);
}


// Takes the object out of its parent's children or its scene's roots; returns the owning pointer.
std::shared_ptr<GameObject> ObjectWorld::Detach(GameObject& o) {
    // Taken before the erase, as the list may hold the last owner. _parent and _scene keep their
    // old values for the caller to change; an object with neither is in no list and is just
    // returned.
    auto self = o.shared_from_this();
    std::vector<std::shared_ptr<GameObject>>* list = nullptr;
    if (o._parent) list = &o._parent->_children;
    else if (o._scene) list = &o._scene->_roots;
    if (list) std::erase(*list, self);
    return self;
}

void ObjectWorld::Unregister(Component& c) {
    auto& w = W();
    // A second call for the same component fails the bounds test, because its slot is SIZE_MAX by
    // then.
    if (c._slot < w.live.size() && w.live[c._slot] == &c) {
        // Leaves a hole instead of erasing, so that the indexes of a running ForEachLive stay
        // valid.
        w.live[c._slot] = nullptr;
        ++w.holes;
    }
    c._slot = SIZE_MAX;
    Compact();
}

template <class F>
void ObjectWorld::ForEachLive(F&& f) {
    auto& w = W();
    DispatchScope scope;
    ++w.iterating;
    // The count is fixed at the start, so components attached by f wait for the next walk. The
    // second bound in the loop covers a list made shorter meanwhile, as Clear does.
    const std::size_t n = w.live.size();
    for (std::size_t i = 0; i < n && i < w.live.size(); ++i) {
        // Read by index each time, since a component attached by f can make the vector reallocate.
        Component* c = w.live[i];
        if (c && !c->_destroyed) f(*c);
    }
    --w.iterating;
    Compact();
}

void ObjectWorld::AddLive(Component& c) {
    auto& w = W();
    c._slot = w.live.size();
    w.live.push_back(&c);
}

// The flags change at once even during a build, so active state reads correctly there; just the
// callbacks wait.
void ObjectWorld::Refresh(GameObject& obj) {
    UpdateFlags(obj);
    if (W().buildDepth > 0) {
        MarkPending(obj);
        return;
    }
    DispatchScope scope;
    SyncTree(obj);
}

// Rewrites the scene pointers alone; moving the root between lists of roots is up to the caller.
void ObjectWorld::SetSceneOfTree(GameObject& obj, Scene* scene) {
    obj._scene = scene;
    for (auto& ch : obj._children) SetSceneOfTree(*ch, scene);
}

void ObjectWorld::DestroyTree(GameObject& root) {
    if (root._destroyed) return;
    DispatchScope scope;
    std::vector<std::shared_ptr<GameObject>> nodes;
    nodes.push_back(root.shared_from_this());
    // Collects the tree level by level, each parent ahead of its children. The list grows while it
    // is walked, hence the index.
    for (std::size_t i = 0; i < nodes.size(); ++i)
        for (auto& ch : nodes[i]->_children) nodes.push_back(ch);
    // The whole tree is marked before the first callback, so no callback sees part of it as alive,
    // and a nested DestroyTree on any of these objects returns at once.
    for (auto& n : nodes) n->_destroyed = true;
    // Disable pass, parent first.
    for (auto& n : nodes) {
        n->_activeInHierarchy = false;
        auto comps = n->_components;
        for (auto& c : comps) {
            if (!c->_enableDelivered) continue;
            c->_enableDelivered = false;
            c->StopAllRoutines();
            Guarded([&] { c->OnDisable(); });
        }
    }
    // Destroy pass, parent first.
    for (auto& n : nodes) {
        auto comps = n->_components;
        for (auto& c : comps) {
            if (c->_destroyed) continue;
            c->_destroyed = true;
            // Stopped again, as a callback may have started routines since the disable pass.
            c->StopAllRoutines();
            // A component that never woke gets no OnDestroy, so OnDestroy can count on Awake
            // having been called.
            if (c->_awoken) Guarded([&] { c->OnDestroy(); });
            Unregister(*c);
        }
    }
    GameObject* parent = root._parent;
    // Must come before the pointers are cleared, because Detach finds the list through _parent or
    // _scene. Just the root is taken out; the objects below stay owned by their parents' child
    // lists and go with it.
    auto owner = Detach(root);
    for (auto& n : nodes) {
        n->_scene = nullptr;
        n->_parent = nullptr;
    }
    if (parent && !parent->_destroyed) Notify(*parent, &Component::OnTransformChildrenChanged);
    DispatchScope::Retire(std::move(owner));
}

void ObjectWorld::DestroyComponent(Component& c) {
    if (c._destroyed) return;
    DispatchScope scope;
    // Erasing from _components below may drop the last other owner while c is still in use.
    auto keep = c.shared_from_this();
    if (c._enableDelivered) {
        c._enableDelivered = false;
        c.StopAllRoutines();
        Guarded([&] { c.OnDisable(); });
    }
    // OnDisable may have destroyed this same component; the nested call then did the rest.
    if (c._destroyed) return;
    c._destroyed = true;
    c.StopAllRoutines();
    if (c._awoken) Guarded([&] { c.OnDestroy(); });
    Unregister(c);
    if (GameObject* o = c._gameObject) {
        // The object keeps a plain pointer to its rectangle component, which would dangle once the
        // component is freed.
        if (o->_rectComponent == &c) {
            o->_rectComponent = nullptr;
            o->_rectCached = false;
        }
        std::erase(o->_components, keep);
    }
    DispatchScope::Retire(std::move(keep));
}

void ObjectWorld::RunStartAndUpdate() {
    // All pending Starts of the frame run before any Update; a component enabled meanwhile starts next frame.
    ForEachLive([](Component& c) {
        if (c._enableDelivered && !c._started) {
            // Set before the call, so a Start that throws is not tried again next frame.
            c._started = true;
            std::optional<StartupTrace::Scope> traced;
            if (StartupTrace::Recording()) traced.emplace(TraceName(c, " start"), kTraceKeepFrom);
            Guarded([&] { c.Start(); });
        }
    });
    // This second walk takes a new count and so also meets components attached during the Starts;
    // _started is still false for them, which holds them back a frame.
    ForEachLive([](Component& c) {
        if (c._enableDelivered && c._started) Guarded([&] { c.Update(); });
    });
}

void ObjectWorld::RunLateUpdate() {
    ForEachLive([](Component& c) {
        if (c._enableDelivered && c._started) Guarded([&] { c.LateUpdate(); });
    });
}

void ObjectWorld::RunPendingDestroys() {
    auto& w = W();
    DispatchScope scope;
    // Callbacks may queue more destroys; the loop handles them in this same call, until the queue
    // stays empty.
    while (!w.pendingDestroy.empty()) {
        auto batch = std::move(w.pendingDestroy);
        w.pendingDestroy.clear();
        for (auto& p : batch) {
            if (auto o = p.object.lock()) DestroyTree(*o);
            else if (auto c = p.component.lock()) DestroyComponent(*c);
        }
    }
}

// Unlike Update, the three broadcasts do not ask for _started, so an enabled component may hear
// one before its Start.
void ObjectWorld::BroadcastPause(bool paused) {
    ForEachLive([paused](Component& c) {
        if (c._enableDelivered) Guarded([&] { c.OnApplicationPause(paused); });
    });
}

void ObjectWorld::BroadcastFocus(bool focused) {
    ForEachLive([focused](Component& c) {
        if (c._enableDelivered) Guarded([&] { c.OnApplicationFocus(focused); });
    });
}

void ObjectWorld::BroadcastQuit() {
    ForEachLive([](Component& c) {
        if (c._enableDelivered) Guarded([&] { c.OnApplicationQuit(); });
    });
}

void ObjectWorld::OpenFrameScope() {
    auto& w = W();
    // Opening twice without a close adds no second scope, so one CloseFrameScope is enough.
    if (!w.frameScope) w.frameScope.emplace();
}

void ObjectWorld::CloseFrameScope() { W().frameScope.reset(); }

// Drops queued syncs and destroys without running them. Live components stay registered and are
// renumbered.
void ObjectWorld::Clear() {
    auto& w = W();
    w.pendingDestroy.clear();
    w.pendingSync.clear();
    std::erase(w.live, nullptr);
    for (std::size_t i = 0; i < w.live.size(); ++i) w.live[i]->_slot = i;
    w.holes = 0;
}

// ---- free functions ---------------------------------------------------------------------------------

void ObjectWorld::QueueDestroy(GameObject* obj, Component* c) {
    if (obj) {
        if (obj->_destroyed || obj->_destroyPending) return;
        // Makes repeated Destroy calls queue one entry. The object works on as usual until
        // RunPendingDestroys reaches it.
        obj->_destroyPending = true;
        EnsureHooks();
        W().pendingDestroy.push_back({obj->weak_from_this(), {}});
    } else if (c) {
        if (c->_destroyed || c->_destroyPending) return;
        c->_destroyPending = true;
        EnsureHooks();
        W().pendingDestroy.push_back({{}, c->weak_from_this()});
    }
}

void ObjectWorld::KeepAcrossLoads(GameObject& obj) {
    if (obj._destroyed || !obj._scene) return;
    if (obj._parent) {
        Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    Scene& kept = SceneManager::KeptScene();
    if (obj._scene == &kept) return;
    // Detach looks in the old scene's roots, so it must run before the scene pointers change. The
    // object goes from one scene to another and its activity stays the same, so no sync is needed.
    auto self = Detach(obj);
    kept._roots.push_back(self);
    SetSceneOfTree(obj, &kept);
}

void Destroy(GameObject* obj) { ObjectWorld::QueueDestroy(obj, nullptr); }
void Destroy(Component* component) { ObjectWorld::QueueDestroy(nullptr, component); }

// Callbacks run before this returns, unlike Destroy. Inside an open DispatchScope the memory still
// outlives the call.
void DestroyImmediate(GameObject* obj) {
    if (obj) ObjectWorld::DestroyTree(*obj);
}

void DestroyImmediate(Component* component) {
    if (component) ObjectWorld::DestroyComponent(*component);
}

void DontDestroyOnLoad(GameObject* obj) {
    if (obj) ObjectWorld::KeepAcrossLoads(*obj);
}

// Moves the whole object the component sits on, with everything below it.
void DontDestroyOnLoad(Component* component) {
    if (component) DontDestroyOnLoad(component->GameObject());
}

// A destroyed object may still be in memory while a scope holds it; the check gives an empty
// handle for it all the same.
std::weak_ptr<GameObject> WeakOf(GameObject* obj) {
    if (!obj || obj->IsDestroyed()) return {};
    return obj->WeakHandle();
}

std::weak_ptr<Component> WeakOfComponent(Component* component) {
    if (!component || component->IsDestroyed()) return {};
    return component->WeakHandle();
}

// Answers for null, but otherwise reads the object, so the pointer must not be to one already
// freed. Keep a weak handle where that can happen.
bool IsAlive(const GameObject* obj) { return obj && !obj->IsDestroyed(); }
bool IsAlive(const Component* component) { return component && !component->IsDestroyed(); }

// ---- GameObject -------------------------------------------------------------------------------------

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    ObjectWorld::EnsureHooks();
    auto sp = std::shared_ptr<GameObject>(new GameObject(std::move(name)));
    if (parent && parent->_destroyed) {
        Debug::LogError("GameObject '" + sp->_name + "' was created under a destroyed parent; it goes to the top of the scene.");
        parent = nullptr;
    }
    if (parent) {
        sp->_parent = parent;
        // A child takes its parent's scene, even a null one; without a scene its components do not
        // wake.
        sp->_scene = parent->_scene;
        parent->_children.push_back(sp);
    } else {
        Engine::Scene& scene = SceneManager::TargetScene();
        sp->_scene = &scene;
        scene._roots.push_back(sp);
    }
    ObjectWorld::Refresh(*sp);
    if (parent && W().buildDepth == 0) {
        DispatchScope scope;
        ObjectWorld::Notify(*parent, &Component::OnTransformChildrenChanged);
    }
    // The pointer does not own: the parent's children or the scene's roots hold the object.
    return sp.get();
}

GameObject* GameObject::Find(std::string_view name) {
    struct Walk {
        static GameObject* Go(GameObject* o, std::string_view name) {
            // An inactive object hides its whole subtree from the search. The walk is depth first,
            // so a match deep under an early root wins over a later root.
            if (!o->_activeInHierarchy) return nullptr;
            if (o->_name == name) return o;
            for (auto& ch : o->_children)
                if (GameObject* f = Go(ch.get(), name)) return f;
            return nullptr;
        }
    };
    for (GameObject* root : SceneManager::AllRoots())
        if (GameObject* f = Walk::Go(root, name)) return f;
    return nullptr;
}

GameObject::~GameObject() {
    // A component kept alive by a handle must not point at the freed object.
    for (auto& c : _components) {
        // A slot still set means the component was not destroyed first; without this the live list
        // would keep a pointer to it.
        if (c->_slot != SIZE_MAX) ObjectWorld::Unregister(*c);
        c->_gameObject = nullptr;
    }
}

void GameObject::SetActive(bool active) {
    if (_destroyed || _activeSelf == active) return;
    _activeSelf = active;
    // Under an inactive parent the object stays inactive in the hierarchy, so switching it on
    // there runs no callbacks until the parent is active too.
    ObjectWorld::Refresh(*this);
}

GameObject* GameObject::Root() {
    GameObject* o = this;
    while (o->_parent) o = o->_parent;
    return o;
}

std::vector<GameObject*> GameObject::Children() const {
    std::vector<GameObject*> out;
    out.reserve(_children.size());
    for (auto& ch : _children) out.push_back(ch.get());
    return out;
}

GameObject* GameObject::GetChild(std::size_t index) const {
    return index < _children.size() ? _children[index].get() : nullptr;
}

// Follows names separated by slashes, one level each: "a/b" takes part "a" and leaves "b", then
// looks for "b" among the children of that "a". The first child with a matching name is taken
// without going back, so a later sibling also named "a" is not tried.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* o = this;
    while (o && !path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const GameObject* next = nullptr;
        for (auto& ch : o->_children)
            if (ch->_name == part) {
                next = ch.get();
                break;
            }
        o = next;
    }
    // o is still this object just when the path was empty, which counts as not found.
    return const_cast<GameObject*>(o == this ? nullptr : o);
}

// An object counts as its own child here. SetParent relies on that to refuse itself as well as its
// descendants, which would close the tree into a loop.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = this; o; o = o->_parent)
        if (o == ancestor) return true;
    return false;
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
    if (_destroyed || parent == _parent) return;
    if (parent && parent->_destroyed) {
        Debug::LogError("Cannot parent '" + _name + "' to a destroyed object.");
        return;
    }
    if (parent && parent->IsChildOf(this)) {
        Debug::LogError("Cannot parent '" + _name + "' to itself or to an object below it.");
        return;
    }
    if (!_parent && !_scene) {
        Debug::LogError("The root of a template's original '" + _name + "' cannot be moved.");
        return;
    }
    // A null scene marks a template's original; both sides must have a scene or both must lack
    // one.
    if (parent && (parent->_scene == nullptr) != (_scene == nullptr)) {
        Debug::LogError("Cannot parent '" + _name + "' across a template's original and a scene.");
        return;
    }
    // Read before relinking, because world values are worked out through the current _parent.
    const Vector3 worldPos = Position();
    const Quaternion worldRot = Rotation();
    const Vector3 worldScale = LossyScale();

    GameObject* oldParent = _parent;
    auto self = ObjectWorld::Detach(*this);
    _parent = parent;
    // Without a new parent the object becomes a root of the scene it is already in.
    Engine::Scene* scene = parent ? parent->_scene : _scene;
    if (parent) parent->_children.push_back(self);
    else scene->_roots.push_back(self);
    if (scene != _scene) ObjectWorld::SetSceneOfTree(*this, scene);

    // Without keepWorld the local values stay as they are, so the object takes its place relative
    // to the new parent.
    if (keepWorld) {
        if (parent) {
            _localPosition = parent->InverseTransformPoint(worldPos);
            _localRotation = parent->Rotation().Inverse() * worldRot;
            const Vector3 ps = parent->LossyScale();
            // World scale 6 under a parent scale of 2 gives local 3. A parent axis of scale 0
            // can't reproduce any size, so the local value becomes 0 instead of infinity.
            auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
            _localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        } else {
            _localPosition = worldPos;
            _localRotation = worldRot;
            _localScale = worldScale;
        }
    }
    ObjectWorld::Refresh(*this);
    // The callbacks run by Refresh may have destroyed this object. During a build the notices
    // below are dropped, not queued.
    if (W().buildDepth > 0 || _destroyed) return;
    DispatchScope scope;
    ObjectWorld::NotifyTree(*this, &Component::OnTransformParentChanged);
    if (oldParent && !oldParent->_destroyed) ObjectWorld::Notify(*oldParent, &Component::OnTransformChildrenChanged);
    if (parent && !parent->_destroyed) ObjectWorld::Notify(*parent, &Component::OnTransformChildrenChanged);
}

int GameObject::SiblingIndex() const {
    const auto* list = _parent ? &_parent->_children : (_scene ? &_scene->_roots : nullptr);
    if (!list) return 0;
    for (std::size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    auto* list = _parent ? &_parent->_children : (_scene ? &_scene->_roots : nullptr);
    if (!list || _destroyed) return;
    auto it = std::find_if(list->begin(), list->end(), [this](auto& p) { return p.get() == this; });
    if (it == list->end()) return;
    // Holds the object through the erase, as the list may be its last owner.
    auto self = *it;
    list->erase(it);
    // The index counts in the list without this object: moving A to 1 in [A, B, C] inserts into
    // [B, C] and gives [B, A, C]. A negative index or one past the end puts it last.
    const auto pos = (index < 0 || static_cast<std::size_t>(index) >= list->size()) ? list->size()
                                                                                      : static_cast<std::size_t>(index);
    list->insert(list->begin() + static_cast<std::ptrdiff_t>(pos), std::move(self));
    if (_parent && W().buildDepth == 0) {
        DispatchScope scope;
        ObjectWorld::Notify(*_parent, &Component::OnTransformChildrenChanged);
    }
}

void GameObject::DestroyChildrenImmediate() {
    // DestroyTree erases each child from _children, so the loop needs its own copy.
    auto kids = _children;
    for (auto& k : kids) ObjectWorld::DestroyTree(*k);
}

// World values are not cached: each read climbs to the root, so its cost grows with depth.
Vector3 GameObject::Position() const { return _parent ? _parent->TransformPoint(_localPosition) : _localPosition; }

void GameObject::SetPosition(Vector3 p) { _localPosition = _parent ? _parent->InverseTransformPoint(p) : p; }

Quaternion GameObject::Rotation() const { return _parent ? _parent->Rotation() * _localRotation : _localRotation; }

// World rotation is parent times local, so the parent's inverse goes on the left; quaternion
// products depend on the order.
void GameObject::SetRotation(Quaternion r) { _localRotation = _parent ? _parent->Rotation().Inverse() * r : r; }

// Multiplies axis by axis and ignores rotation, so under a rotated parent with uneven scale it can
// differ from what the matrix does.
Vector3 GameObject::LossyScale() const {
    return _parent ? Vector3::Scale(_parent->LossyScale(), _localScale) : _localScale;
}

Matrix4x4 GameObject::LocalToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
    return _parent ? _parent->LocalToWorldMatrix() * local : local;
}

Matrix4x4 GameObject::WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

bool GameObject::Attach(std::shared_ptr<Component> c) {
    if (_destroyed) {
        Debug::LogError("Cannot add a component to the destroyed object '" + _name + "'.");
        return false;
    }
    ObjectWorld::EnsureHooks();
    DispatchScope scope;
    c->_gameObject = this;
    _components.push_back(c);
    // Forgets a cached answer of "no rectangle", but keeps one that names a component.
    _rectCached = _rectCached && _rectComponent;   // a first rectangle may have come
    // Registered before the sync, so that a component destroying itself in Awake is found and
    // taken out of the list.
    ObjectWorld::AddLive(*c);
    ObjectWorld::SyncComponent(*c);
    // False when the component's own Awake or OnEnable destroyed it; callers must then not hand
    // out the pointer.
    return !c->_destroyed;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    const TypeInfo& base = TypeOf<Component>();
    if (!type.IsA(base) || !type.CanCreate()) {
        Debug::LogError("Cannot add a component of type '" + type.FullName() + "'.");
        return nullptr;
    }
    std::shared_ptr<void> made = type.Create();
    auto* raw = static_cast<Component*>(type.Upcast(made.get(), base));
    if (!raw) return nullptr;
    // Shares ownership with made but points at the Component part, which may lie at another
    // address than the whole object. Freeing still goes through the deleter that made holds.
    std::shared_ptr<Component> c(made, raw);
    return Attach(std::move(c)) ? raw : nullptr;
}

void* GameObject::GetComponent(const TypeInfo& type) const {
    for (auto& c : _components) {
        if (c->IsDestroyed()) continue;
        const Component& component = *c;
        const TypeInfo* dyn = TypeRegistry::Find(std::type_index(typeid(component)));
        if (!dyn) continue;
        // Gives the start of the complete object, which is the address the upcast from its dynamic
        // type has to begin at.
        void* most = dynamic_cast<void*>(c.get());
        // The address is already adjusted to the asked type, so the caller must cast the void
        // pointer to exactly that type. The first match in attach order wins.
        if (void* p = dyn->Upcast(most, type)) return p;
    }
    return nullptr;
}

std::vector<Component*> GameObject::Components() const {
    std::vector<Component*> out;
    for (auto& c : _components)
        if (!c->IsDestroyed()) out.push_back(c.get());
    return out;
}

void GameObject::SendRectTransformDimensionsChange() {
    // During a build the notice is dropped, not kept for EndBuild.
    if (_destroyed || W().buildDepth > 0) return;
    DispatchScope scope;
    ObjectWorld::Notify(*this, &Component::OnRectTransformDimensionsChange);
}

// A snapshot of plain pointers: later changes to the roots do not show in it, and it keeps no
// object alive.
std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    out.reserve(_roots.size());
    for (auto& r : _roots) out.push_back(r.get());
    return out;
}

}  // namespace Engine
