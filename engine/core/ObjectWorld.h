// Internal to engine/core: the shared state behind objects, components, scenes and templates.
#pragma once

#include <functional>
#include <memory>

namespace Engine {

class Component;
class GameObject;
class Scene;

struct ObjectWorld {
    // While a build runs (any depth), new objects get no lifecycle calls; when the outermost build
    // ends, every tree touched meanwhile is brought up to date.
    static void BeginBuild();
    static void EndBuild();
    // Recomputes active-in-hierarchy below `obj` and delivers Awake/OnEnable/OnDisable as due.
    static void Refresh(GameObject& obj);
    // Destroys a tree now (disable pass, then destroy pass) and detaches it.
    static void DestroyTree(GameObject& obj);
    static void DestroyComponent(Component& c);
    // Moves a tree into `scene` (null: the template store), fixing the scene of every object below.
    static void SetSceneOfTree(GameObject& obj, Scene* scene);

    // Frame passes.
    static void RunStartAndUpdate();
    static void RunLateUpdate();
    static void RunPendingDestroys();
    static void BroadcastPause(bool paused);
    static void BroadcastFocus(bool focused);
    static void BroadcastQuit();

    // A dispatch scope that spans a whole frame (opened in the Input phase, closed after the end-of-frame
    // destroys), so that memory of objects destroyed during a frame stays valid until the frame ends.
    static void OpenFrameScope();
    static void CloseFrameScope();

    // Attaches the scene manager to the frame loop and the application (again after their resets).
    static void EnsureHooks();
    // Forgets pending destroys and the live list (after every object is gone).
    static void Clear();

    // Building blocks (GameObject.cpp).
    static void MarkPending(GameObject& o);
    static void UpdateFlags(GameObject& o);
    static void SyncComponent(Component& c);
    static void SyncTree(GameObject& o);
    static void Notify(GameObject& o, void (Component::*hook)());
    static void NotifyTree(GameObject& o, void (Component::*hook)());
    static std::shared_ptr<GameObject> Detach(GameObject& o);
    static void AddLive(Component& c);
    static void Unregister(Component& c);
    static void Compact();
    static void QueueDestroy(GameObject* obj, Component* c);
    static void KeepAcrossLoads(GameObject& obj);
    static bool Building();
    template <class F> static void ForEachLive(F&& f);
};

// Runs callbacks with the freeing of destroyed objects held back until the outermost scope ends.
class DispatchScope {
public:
    DispatchScope();
    ~DispatchScope();
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;
    // Keeps `obj` alive until the outermost scope ends (or frees it now when no scope is open).
    static void Retire(std::shared_ptr<void> obj);
};

}  // namespace Engine
