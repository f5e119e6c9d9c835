// Scenes: registered builders loaded by name (one scene at a time) and the kept scene of survivors.
//
// LoadScene completes on the next frame step, at the start of the Update phase: the current scene's
// objects are destroyed (the kept scene's are not), the unloaded listeners run, the new scene is built,
// its objects get Awake/OnEnable, it becomes the active scene and the loaded listeners run.
//
// Frame-loop hooks (installed on first use, again after a frame-loop or application reset):
//   Update order 0: a pending load, then every due Start, then every Update;
//   LateUpdate order 0: LateUpdate;  EndOfFrame, last: the deferred destroys.
// Components are called in the order they were added. Pause, focus and quit go to every active and
// enabled component.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace Engine {

class Scene {
public:
    // Made by the scene manager.
    Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}
    const std::string& Name() const { return _name; }
    int BuildIndex() const { return _buildIndex; }
    bool IsLoaded() const { return _loaded; }
    std::vector<GameObject*> RootObjects() const;
    std::size_t RootCount() const { return _roots.size(); }

private:
    friend class SceneManager;
    friend class GameObject;
    friend struct ObjectWorld;

    std::string _name;
    int _buildIndex;
    bool _loaded = true;
    std::vector<std::shared_ptr<GameObject>> _roots;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    using Listener = std::function<void(const std::string& name, int buildIndex)>;

    // Name of the scene that holds objects kept across loads.
    static constexpr const char* KeptSceneName = "DontDestroyOnLoad";

    static void Register(std::string name, int buildIndex, Builder builder);
    static bool Exists(std::string_view name);

    // Schedules a load for the next frame step; false (with an error line) for an unknown scene.
    static bool LoadScene(std::string_view name);
    static bool LoadScene(int buildIndex);
    // Loads at once.
    static bool LoadSceneImmediate(std::string_view name);
    // Whether a load waits for the next frame step.
    static bool IsLoading();
    // Scene loads completed since the process started (a reset does not go back).
    static std::uint64_t LoadCount();

    // The loaded scene; before any load, an unnamed start-up scene (build index -1).
    static Scene& ActiveScene();
    static Scene& KeptScene();
    // Loaded scenes, the kept scene not counted.
    static int SceneCount() { return 1; }

    // Listeners get the scene's name and build index. Ids are shared by both lists.
    static int AddSceneLoadedListener(Listener listener);
    static int AddSceneUnloadedListener(Listener listener);
    static void RemoveListener(int id);

    // The first component of type T on the objects of the loaded scenes (kept scene first), depth first.
    template <class T> static T* FindObjectOfType(bool includeInactive = false) {
        for (GameObject* root : AllRoots())
            if (T* p = root->GetComponentInChildren<T>(includeInactive)) return p;
        return nullptr;
    }
    template <class T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        for (GameObject* root : AllRoots())
            for (T* p : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(p);
        return out;
    }
    // Top-level objects of the kept scene, then of the active scene.
    static std::vector<GameObject*> AllRoots();

    // Tests: destroys every object (template originals included), forgets scenes, listeners and pending
    // work, and detaches from the frame loop and the application until the next use.
    static void Reset();

private:
    friend class GameObject;
    friend struct ObjectWorld;
    // Where a new top-level object goes: the scene being built, else the active scene.
    static Scene& TargetScene();
    static void RunPendingLoad();
    static void DestroyRoots(Scene& scene);
    static void LoadRegistered(std::string name, int buildIndex, Builder builder);
};

template <class T> T* FindObjectOfType(bool includeInactive = false) {
    return SceneManager::FindObjectOfType<T>(includeInactive);
}

}  // namespace Engine
