/*
 * Keeps the registered scene builders and replaces the active scene when one is loaded. LoadScene
 * only notes the name; the Update hook that EnsureHooks installs then calls RunPendingLoad, while
 * LoadSceneImmediate builds inside the call. Both end in LoadRegistered, which destroys the old
 * objects, tells the unloaded listeners, builds the new scene and tells the loaded listeners. The
 * kept scene is left alone by loads. All of this shares the one State behind S(), which Reset
 * returns to an unnamed active scene with nothing registered.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/ObjectWorld.h"
#include "engine/core/StartupTrace.h"
#include "engine/core/Templates.h"

namespace Engine {

namespace {

struct Registered {
    std::string name;
    int buildIndex;
    SceneManager::Builder builder;
};

struct ListenerEntry {
    int id;
    bool loaded;   // loaded list, else unloaded list
    SceneManager::Listener fn;
};

// Each installed hook holds a token; a token that expired means the frame loop or the application
// dropped our hooks (their test resets do), so they are installed again on the next use.
struct Token {};
struct Hooks {
    std::weak_ptr<Token> frameToken;
    std::weak_ptr<Token> appToken;
    std::vector<FrameLoop::HookId> frameHooks;
    std::vector<Application::ListenerId> appListeners;
};

struct State {
    std::vector<Registered> registered;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> kept;
    Scene* building = nullptr;
    bool startupScene = true;   // `active` is the unnamed scene of objects made before the first load
    // Holds one request at most: LoadScene for A and then for B before the next Update builds only
    // B.
    std::optional<std::string> pendingLoad;
    std::vector<ListenerEntry> listeners;
    int nextId = 1;
    std::uint64_t loads = 0;   // never reset: a count only ever compared with an earlier reading
    Hooks hooks;
};

// Never destroyed, like the frame loop: objects alive at exit are not torn down during static destruction.
State& S() {
    static State* s = [] {
        auto* st = new State();
        st->active = std::make_unique<Scene>("", -1);
        st->kept = std::make_unique<Scene>(SceneManager::KeptSceneName, -1);
        return st;
    }();
    return *s;
}

const Registered* FindScene(std::string_view name) {
    for (auto& r : S().registered)
        if (r.name == name) return &r;
    return nullptr;
}

// Calls a copy of the matching listeners, so a callback may add or remove listeners: one added now
// waits for the next raise, and one removed by an earlier callback is still called this time.
void Raise(bool loaded, const std::string& name, int buildIndex) {
    std::vector<ListenerEntry> copy;
    for (auto& l : S().listeners)
        if (l.loaded == loaded) copy.push_back(l);
    for (auto& l : copy) {
        try {
            l.fn(name, buildIndex);
        } catch (const std::exception& e) {
            Debug::LogException(e);
        } catch (...) {
            Debug::LogError("A scene listener threw a non-standard exception.");
        }
    }
}

}  // namespace

void SceneManager::Register(std::string name, int buildIndex, Builder builder) {
    auto& s = S();
    // A known name is replaced in place, so names stay unique; build indexes may repeat, and
    // LoadScene by index takes the first match.
    for (auto& r : s.registered)
        if (r.name == name) {
            r.buildIndex = buildIndex;
            r.builder = std::move(builder);
            return;
        }
    s.registered.push_back({std::move(name), buildIndex, std::move(builder)});
}

bool SceneManager::Exists(std::string_view name) { return FindScene(name) != nullptr; }

bool SceneManager::LoadScene(std::string_view name) {
    if (!FindScene(name)) {
        Debug::LogError("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered.");
        return false;
    }
    ObjectWorld::EnsureHooks();
    S().pendingLoad = std::string(name);
    FrameLoop::Instance().RequestFrame();   // the load runs in the next frame: no idle wait before it
    return true;
}

bool SceneManager::LoadScene(int buildIndex) {
    for (auto& r : S().registered)
        if (r.buildIndex == buildIndex) return LoadScene(r.name);
    Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded because it has not been registered.");
    return false;
}

bool SceneManager::LoadSceneImmediate(std::string_view name) {
    const Registered* r = FindScene(name);
    if (!r) {
        Debug::LogError("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered.");
        return false;
    }
    ObjectWorld::EnsureHooks();
    // A load queued earlier would otherwise replace this scene at the next Update. Clearing it
    // before the build keeps a LoadScene made by the builder itself.
    S().pendingLoad.reset();
    LoadRegistered(r->name, r->buildIndex, r->builder);
    return true;
}

bool SceneManager::IsLoading() { return S().pendingLoad.has_value(); }

void SceneManager::RunPendingLoad() {
    auto& s = S();
    if (!s.pendingLoad) return;
    std::string name = std::move(*s.pendingLoad);
    // Cleared before the load runs, so a LoadScene called by the builder or a listener stays
    // queued for the next Update.
    s.pendingLoad.reset();
    // LoadRegistered takes its arguments by value, so the builder may call Register without
    // pulling the running function away.
    if (const Registered* r = FindScene(name)) LoadRegistered(r->name, r->buildIndex, r->builder);
}

Scene& SceneManager::ActiveScene() { return *S().active; }
Scene& SceneManager::KeptScene() { return *S().kept; }

Scene& SceneManager::TargetScene() {
    auto& s = S();
    return s.building ? *s.building : *s.active;
}

std::vector<GameObject*> SceneManager::AllRoots() {
    std::vector<GameObject*> out = S().kept->RootObjects();
    for (GameObject* r : S().active->RootObjects()) out.push_back(r);
    return out;
}

int SceneManager::AddSceneLoadedListener(Listener listener) {
    auto& s = S();
    // Both kinds share one id counter, which Reset leaves as it is, so an old id does not match a
    // new listener.
    s.listeners.push_back({s.nextId, true, std::move(listener)});
    return s.nextId++;
}

int SceneManager::AddSceneUnloadedListener(Listener listener) {
    auto& s = S();
    s.listeners.push_back({s.nextId, false, std::move(listener)});
    return s.nextId++;
}

void SceneManager::RemoveListener(int id) {
    std::erase_if(S().listeners, [id](const ListenerEntry& l) { return l.id == id; });
}

void SceneManager::DestroyRoots(Scene& scene) {
    auto roots = scene._roots;
    for (auto& r : roots) ObjectWorld::DestroyTree(*r);
}

// Single mode: the current scene's objects are destroyed; objects made before the first load (or made
// while the old scene unloaded) move into the new scene.
void SceneManager::LoadRegistered(std::string name, int buildIndex, Builder builder) {
    StartupTrace::Scope traced("scene " + name);
    auto& s = S();
    DispatchScope scope;
    Scene* old = s.active.get();
    // The first load skips this block: the unnamed scene has its objects carried over, and no
    // unload is raised for it.
    if (!s.startupScene) {
        DestroyRoots(*old);
        old->_loaded = false;
        Raise(false, old->Name(), old->BuildIndex());
    }
    s.startupScene = false;
    ++s.loads;
    auto next = std::make_unique<Scene>(name, buildIndex);
    // Must come before active is replaced below, which frees the old scene the trees would still
    // point to.
    for (auto& r : old->_roots) ObjectWorld::SetSceneOfTree(*r, next.get());
    next->_roots = std::move(old->_roots);
    s.active = std::move(next);
    Scene* scene = s.active.get();
    s.building = scene;
    ObjectWorld::BeginBuild();
    try {
        builder(*scene);
    } catch (const std::exception& e) {
        Debug::LogException(e);
    } catch (...) {
        Debug::LogError("The builder of scene '" + name + "' threw a non-standard exception.");
    }
    // Also reached after a throwing builder: the partly built scene stays active, the loaded
    // listeners are still told and LoadSceneImmediate returns true.
    s.building = nullptr;
    ObjectWorld::EndBuild();
    FrameLoop::Instance().RequestRedraw();
    Raise(true, scene->Name(), scene->BuildIndex());
}

std::uint64_t SceneManager::LoadCount() { return S().loads; }

void SceneManager::Reset() {
    auto& s = S();
    {
        DispatchScope scope;
        DestroyRoots(*s.active);
        DestroyRoots(*s.kept);
        Templates::DestroyOriginals();
    }
    ObjectWorld::CloseFrameScope();
    ObjectWorld::Clear();
    // The ids mean something only while the hooks are installed; after the loop dropped them, the
    // expired token skips the removal.
    if (!s.hooks.frameToken.expired())
        for (auto id : s.hooks.frameHooks) FrameLoop::Instance().RemoveHook(id);
    if (!s.hooks.appToken.expired())
        for (auto id : s.hooks.appListeners) Application::RemoveListener(id);
    s.hooks = {};
    s.registered.clear();
    s.listeners.clear();
    s.pendingLoad.reset();
    s.building = nullptr;
    s.startupScene = true;
    s.active = std::make_unique<Scene>("", -1);
    s.kept = std::make_unique<Scene>(KeptSceneName, -1);
}

// May be called before every load: while the hooks hold their tokens it changes nothing. The local
// shared_ptr ends with its block, so only the lambdas' captures keep a token alive, and it expires
// once the last of them is dropped.
void ObjectWorld::EnsureHooks() {
    auto& h = S().hooks;
    if (h.frameToken.expired()) {
        auto token = std::make_shared<Token>();
        h.frameToken = token;
        h.frameHooks.clear();
        CloseFrameScope();   // a reset in the middle of a frame never reached its end
        auto& loop = FrameLoop::Instance();
        h.frameHooks.push_back(loop.AddHook(FramePhase::Input, std::numeric_limits<int>::min(), [token] { OpenFrameScope(); }));
        // The load runs first, so the new scene is in place for this frame's RunStartAndUpdate.
        h.frameHooks.push_back(loop.AddHook(FramePhase::Update, 0, [token] {
            SceneManager::RunPendingLoad();
            RunStartAndUpdate();
        }));
        h.frameHooks.push_back(loop.AddHook(FramePhase::LateUpdate, 0, [token] { RunLateUpdate(); }));
        // The largest order pairs with the smallest one on the Input hook, so the frame scope
        // spans the hooks in between; pending destroys run before it closes.
        h.frameHooks.push_back(loop.AddHook(FramePhase::EndOfFrame, std::numeric_limits<int>::max(), [token] {
            RunPendingDestroys();
            CloseFrameScope();
        }));
    }
    if (h.appToken.expired()) {
        auto token = std::make_shared<Token>();
        h.appToken = token;
        h.appListeners.clear();
        h.appListeners.push_back(Application::AddPauseListener([token](bool paused) { BroadcastPause(paused); }));
        h.appListeners.push_back(Application::AddFocusListener([token](bool focused) { BroadcastFocus(focused); }));
        h.appListeners.push_back(Application::AddQuitListener([token] { BroadcastQuit(); }));
    }
}

}  // namespace Engine
