// The root contexts: the bootstrap context made at start, the project context made when the
// framework's loading hold ends; and the scene contexts a scene brings along.
#pragma once

#include <memory>

#include "architecture/Context.h"
#include "engine/core/Component.h"

namespace Engine {
class GameObject;
}

namespace Quenor::Kelvar {

class RootContextCreator {
public:
    // App start-up calls this once, before the first scene loads: makes, registers and initialises the
    // bootstrap context, and hands the framework a loader-hold listener that makes the project context
    // (its parent is the bootstrap context, which does not hold it as a child) when the loading hold
    // ends, or at once when it has already ended or no framework bridge is linked in. Later calls make
    // nothing and hand no second listener.
    static void LoadContexts();
    // Each makes its context when it is missing.
    static Context* BootstrapContext();
    // Logs a "CTX" error when this makes the context before the loading hold has ended.
    static Context* ProjectContext();
    // True when the context was made now.
    static bool TryCreateBootstrapContext();
    static bool TryCreateProjectContext();
    // Tests: forgets both contexts and the loader-hold listener.
    static void Reset();
};

enum class BoundContext { None = 0, Bootstrap = 1, Project = 2 };

// Placed in a scene: copies its context template under itself and ties it to a root context.
class SceneContextCreator : public Engine::Component {
public:
    const Engine::GameObject* contextPrefab = nullptr;   // a template's original
    BoundContext boundContext = BoundContext::Project;

    // Copies the template and registers the copy (once per component).
    void Initialize();
    // The context the last initialised creator made (initialising a creator of the loaded scenes when none).
    static Context* sceneContext();

    void Awake() override;

private:
    void RegisterSceneContext();
    bool _isInitialized = false;
};

}  // namespace Quenor::Kelvar
