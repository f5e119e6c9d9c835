/*
 * Makes the bootstrap and project contexts on demand and hangs a scene's context under one of
 * them, or under none. LoadContexts makes the bootstrap context at once and leaves the project
 * context to a listener for the end of the loader hold. Registering the project context asks for
 * the bootstrap one, so the parent exists first. The handles sit in one shared record, and each
 * context is registered with its parent before it is initialized.
 */
#include "architecture/RootContextCreator.h"

#include "architecture/BridgeFacades.h"
#include "architecture/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StartupTrace.h"
#include "engine/core/Templates.h"

namespace Quenor::Kelvar {

namespace {

// Weak pointers, so this record keeps no context alive; once a root context has expired, its
// TryCreate call makes a new one.
struct Roots {
    std::weak_ptr<Context> bootstrap;
    std::weak_ptr<Context> project;
    std::weak_ptr<Context> scene;
    bool listenerGiven = false;
};
Roots& R() {
    static auto* roots = new Roots();
    return *roots;
}

// A copy of the named context template, else a new object of that name with a bare context.
Context* MakeRootContext(const char* name) {
    Engine::GameObject* object = Engine::Templates::Exists(name) ? Engine::Templates::Instantiate(name) : nullptr;
    if (!object) object = Engine::GameObject::Create(name);
    // A template copy without a Context gets one here too, so both paths end with one.
    Context* context = object->GetComponent<Context>();
    if (!context) context = object->AddComponent<Context>();
    return context;
}

void OnLoaderHoldCompleted() { RootContextCreator::TryCreateProjectContext(); }

}  // namespace

void RootContextCreator::LoadContexts() {
    TryCreateBootstrapContext();
    // Repeated calls add the listener once, until Reset clears the flag.
    if (R().listenerGiven) return;
    R().listenerGiven = true;
    Ostrel::Initializer::AddLoaderHoldCompletedListener(Callback<>(&OnLoaderHoldCompleted, "TryCreateProjectContext"));
}

bool RootContextCreator::TryCreateBootstrapContext() {
    if (!R().bootstrap.expired()) return false;
    Context* context = MakeRootContext("BootstrapContext");
    // Stored before it registers: a failure leaves it stored and incomplete, and it is not made again.
    R().bootstrap = Engine::WeakOf(context);
    context->Register(nullptr);
    context->Initialize();
    context->CheckPersistence();
    Engine::DontDestroyOnLoad(context->GameObject());
    return true;
}

bool RootContextCreator::TryCreateProjectContext() {
    if (!R().project.expired()) return false;
    Engine::StartupTrace::Scope traced("project context");
    Context* context = MakeRootContext("ProjectContext");
    R().project = Engine::WeakOf(context);
    // The bootstrap context is its parent but does not hold it as a child.
    context->Register(BootstrapContext());
    context->Initialize();
    context->CheckPersistence();
    Engine::DontDestroyOnLoad(context->GameObject());
    return true;
}

Context* RootContextCreator::BootstrapContext() {
    TryCreateBootstrapContext();
    return R().bootstrap.lock().get();
}

Context* RootContextCreator::ProjectContext() {
    // True means this call had to make the context itself, ahead of the listener; that is logged,
    // and the context is still returned.
    if (TryCreateProjectContext())
        Ostrel::Log::Error("CTX",
                           "ProjectContext was created sooner than expected. This could mean a dangerous violation in "
                           "production environment. Please wait until LoaderHoldRequired is false.");
    return R().project.lock().get();
}

// Forgets the contexts without destroying them; the next LoadContexts starts from the beginning.
void RootContextCreator::Reset() {
    R().bootstrap.reset();
    R().project.reset();
    R().scene.reset();
    R().listenerGiven = false;
}

void SceneContextCreator::Awake() {
    Initialize();
    RegisterSceneContext();
}

// Reached from Awake or earlier through sceneContext; whichever comes first makes the copy, and
// the later call returns at once.
void SceneContextCreator::Initialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    if (!contextPrefab || !Engine::Templates::IsTemplate(contextPrefab)) throw SceneContextCreationException::Create();
    Engine::GameObject* copy = Engine::Templates::Instantiate(contextPrefab, GameObject());
    Context* context = copy ? copy->GetComponent<Context>() : nullptr;
    if (!context)
        throw ServiceNotFoundInPrefabException::Create(contextPrefab->Name(), &Engine::TypeOf<Context>());
    R().scene = Engine::WeakOf(context);
    switch (boundContext) {
        // Asking for the parent also makes it if it does not exist yet.
        case BoundContext::Project: context->Register(RootContextCreator::ProjectContext()); break;
        case BoundContext::Bootstrap: context->Register(RootContextCreator::BootstrapContext()); break;
        case BoundContext::None: context->Register(nullptr); break;
    }
}

void SceneContextCreator::RegisterSceneContext() {
    if (auto context = R().scene.lock()) context->Initialize();
}

// Can be asked before Awake has run: the creator is then found and makes a registered context,
// whose own Initialize still waits for Awake. Null when there is neither a context nor a creator.
Context* SceneContextCreator::sceneContext() {
    auto context = R().scene.lock();
    if (!context || context->IsDestroyed()) {
        if (auto* creator = Engine::SceneManager::FindObjectOfType<SceneContextCreator>()) creator->Initialize();
        context = R().scene.lock();
    }
    return context.get();
}

}  // namespace Quenor::Kelvar
