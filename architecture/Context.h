// A node of the service tree: runs its installers, makes, injects and initialises its services,
// refreshes them every frame and dismisses them when it is destroyed.
//
// Lifecycle: Register(parent) links the context and runs its installers (class, component, template,
// data-asset installers, then the viewer; then registrations close), then registers its declared
// children depth first. Initialize() makes the eager services in registration order, then initialises
// the children; event sending stays paused for the whole process. A key is resolved in the context
// itself (including keys its children expose), then up through the parents.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "architecture/Bus.h"
#include "architecture/Delegate.h"
#include "architecture/FactoryPoolInitializers.h"
#include "architecture/Installer.h"
#include "architecture/ServiceInitializers.h"
#include "architecture/ServiceLocator.h"
#include "architecture/ServiceObject.h"
#include "architecture/ServiceType.h"
#include "engine/core/Component.h"

namespace Quenor::Kelvar {

class Event;
class EventBus;
class Stream;
class StreamBus;
class Timer;
class TimerBus;

class Context : public Engine::Component {
    LEXORA_REFLECT(Context)

public:
    Context();
    ~Context() override;

    // ---- Set-up, before Register (what a scene or template gives the context) ----
    void AddInstaller(ClassTypeReference installer) { _installers.push_back(std::move(installer)); }
    void AddMonoInstaller(MonoInstaller* installer) { _monoInstallers.push_back(installer); }
    // An installer on a template's original; a copy is made under the context's object at registration.
    void AddPrefabInstaller(const MonoInstaller* installerTemplate) { _prefabInstallers.push_back(installerTemplate); }
    void AddDataAssetInstaller(std::shared_ptr<DataAssetInstaller> installer) {
        _dataAssetInstallers.push_back(std::move(installer));
    }
    void SetHasViewer(bool hasViewer) { _hasViewer = hasViewer; }
    bool HasViewer() const { return _hasViewer; }
    // Registers a context's own viewer (set by the view module); run when the context has a viewer.
    static void SetViewerInstaller(std::function<void(Context&)> install);

    // ---- Lifecycle (library-internal) ----
    void Register(Context* parent = nullptr);
    void Initialize();
    // Takes a context made at run time as a child, registers and initialises it.
    void LateRegisterContext(Context* context);
    // Root contexts: keeps the top-level children across scene loads.
    void CheckPersistence();
    // The per-frame pass: each refreshable service (guarded, in the order made), then the timers.
    void Refresh();
    void CheckRefresh(const ServiceObject& service);
    // Injects the object from this context, registers its admin members, calls its Initialize.
    template <class T> void FulfillDependencies(T* object) { FulfillDependencies(ServiceObject::Of<T>(object)); }
    void FulfillDependencies(const ServiceObject& object);
    void FulfillAdminDependencies(const ServiceObject& object);
    // Empties the object's injected references (and lazy handles), so services that inject each other
    // do not keep each other alive once their context is gone.
    void ReleaseInjections(const ServiceObject& object);

    // ---- Registration ----
    template <class TService>
    IncompleteServiceInitializer<TService>& Register(ServiceId id = ServiceType::DEFAULT_ID) {
        return AddRegistration(std::make_shared<IncompleteServiceInitializer<TService>>(),
                               ServiceType::Of<TService>(std::move(id)));
    }
    // The shared path of every service, factory and pool registration: guard, then the tables.
    template <class TInit>
    TInit& AddRegistration(std::shared_ptr<TInit> initializer, const ServiceType& key) {
        return _serviceLocator->Add(std::move(initializer), key);
    }
    // Declares a child context; the installer completes it with FromInstance or FromPrefab.
    IncompleteContextInitializer& RegisterContext();

    // ---- Resolution (from here, then up through the parents) ----
    template <class TService>
    std::shared_ptr<TService> Resolve(const Engine::TypeInfo* resolverType = nullptr, ServiceId id = ServiceType::DEFAULT_ID,
                                      bool throwIfNotFound = true) {
        return std::static_pointer_cast<TService>(
            Resolve(ServiceType::Of<TService>(std::move(id)), resolverType, throwIfNotFound));
    }
    // The object as the key's type, or null (ServiceResolutionException with throwIfNotFound).
    std::shared_ptr<void> Resolve(const ServiceType& key, const Engine::TypeInfo* resolverType, bool throwIfNotFound);

    // ---- State ----
    const std::string& ObjectName() const { return objectName; }
    Context* ParentContext() const { return _parentContext; }
    bool HasParent() const { return _hasParent; }
    const std::vector<Context*>& ChildContexts() const { return _childContexts; }
    bool IsRegistered() const { return _serviceLocator != nullptr; }
    bool IsInitialized() const { return _serviceLocator && _serviceLocator->IsInitialized(); }
    ServiceLocator* Locator() const { return _serviceLocator.get(); }
    const std::shared_ptr<ServiceLocator>& SharedLocator() const { return _serviceLocator; }

    // ---- Process-wide ----
    // Raised when a context is destroyed and when a context has registered an object's admin members.
    static Delegate<Context*>& OnContextChange();
    // The contexts that have registered and are not destroyed, in the order they registered.
    static const std::vector<Context*>& ActiveContexts();
    // Objects whose Initialize a context is running now, mapped to that context.
    static std::unordered_map<const void*, Context*>& TempDependentObjects();
    // The context owning the object as a service instance, else the one initialising it now;
    // ServiceNotFoundException otherwise. Looked up in an index, not by scanning the contexts.
    template <class T> static Context* GetContextForObject(const T* object) {
        const Engine::TypeInfo* type = &Engine::TypeOf<std::remove_cv_t<T>>();
        if constexpr (std::is_polymorphic_v<T>)
            if (object)
                if (auto* dyn = Engine::TypeRegistry::Find(std::type_index(typeid(*object)))) type = dyn;
        return GetContextForObject(IdentityOf(object), type);
    }
    static Context* GetContextForObject(const void* identity, const Engine::TypeInfo* type);
    // Registers the admin members of the components of every active context.
    static void AdjustAllAdminAttributes();
    // Depth of context initialisations running now (event sending is paused while it is above zero).
    static int InitializationDepth();

    // Engine hooks.
    void Update() override;
    void OnDestroy() override;

    // ==== Buses: engineer "buses" owns this block (bus members and the context's bus operations) ====
    // Made in Register (CreateBuses); null until then.
    EventBus* GetEventBus() const { return _eventBus.get(); }
    StreamBus* GetStreamBus() const { return _streamBus.get(); }
    TimerBus* GetTimerBus() const { return _timerBus.get(); }

    // Registration on this context's own buses (no walk up); a second registration of a type throws
    // BusAlreadyRegisteredException.
    template <class T> void RegisterEvent(bool includeInterfaces = false) { RegisterEvent(Engine::TypeOf<T>(), includeInterfaces); }
    template <class T> void RegisterStream(bool includeInterfaces = false) { RegisterStream(Engine::TypeOf<T>(), includeInterfaces); }
    template <class T> void RegisterTimer(bool includeInterfaces = false) { RegisterTimer(Engine::TypeOf<T>(), includeInterfaces); }
    void RegisterEvent(const Engine::TypeInfo& type, bool includeInterfaces = false);
    void RegisterStream(const Engine::TypeInfo& type, bool includeInterfaces = false);
    void RegisterTimer(const Engine::TypeInfo& type, bool includeInterfaces = false);

    // Factories and pools, registered under (factory or pool type, id) like any service and made
    // with their build record: this context as owner, the template getter, the pool's settings.
    template <class TFactory>
    NoArgFactoryInitializer<TFactory>& RegisterFactory(ServiceId id = ServiceType::DEFAULT_ID) {
        auto init = std::make_shared<NoArgFactoryInitializer<TFactory>>();
        init->ownerContext = this;
        return AddRegistration(std::move(init), ServiceType::Of<TFactory>(std::move(id)));
    }
    // A template factory (a context factory when its items are contexts), from a template getter.
    template <class TFactory>
    auto& RegisterFactory(std::function<typename TFactory::Item*()> prefabGetter, ServiceId id = ServiceType::DEFAULT_ID) {
        using TItem = typename TFactory::Item;
        using TInit = std::conditional_t<std::is_base_of_v<Context, TItem>, ContextFactoryInitializer<TFactory>,
                                         ObjectFactoryInitializer<TItem, TFactory>>;
        auto init = std::make_shared<TInit>();
        init->ownerContext = this;
        init->prefabGetter = std::move(prefabGetter);
        return AddRegistration(std::move(init), ServiceType::Of<TFactory>(std::move(id)));
    }
    template <class TFactory>
    auto& RegisterFactory(typename TFactory::Item* prefab, ServiceId id = ServiceType::DEFAULT_ID) {
        return RegisterFactory<TFactory>(std::function<typename TFactory::Item*()>([prefab] { return prefab; }), std::move(id));
    }

    template <class TPool>
        requires(!requires { typename TPool::ArgumentModel; })
    ClassPoolInitializer<typename TPool::Item, TPool>& RegisterPool(ServiceId id = ServiceType::DEFAULT_ID) {
        auto init = std::make_shared<ClassPoolInitializer<typename TPool::Item, TPool>>();
        init->ownerContext = this;
        return AddRegistration(std::move(init), ServiceType::Of<TPool>(std::move(id)));
    }
    // A pool whose items are made for a model; the default model makes the minimum count.
    template <class TPool>
        requires(requires { typename TPool::ArgumentModel; } &&
                 !std::is_same_v<typename TPool::Model, ObjectPoolModel<typename TPool::Item>>)
    auto& RegisterPool(typename TPool::ArgumentModel defaultModel, ServiceId id = ServiceType::DEFAULT_ID) {
        auto init = std::make_shared<ArgumentClassPoolInitializer<typename TPool::Item, typename TPool::ArgumentModel, TPool>>();
        init->ownerContext = this;
        init->defaultModel = std::move(defaultModel);
        return AddRegistration(std::move(init), ServiceType::Of<TPool>(std::move(id)));
    }
    // A template pool; its items wait under this context's object unless WithParent says otherwise.
    template <class TPool>
        requires std::is_same_v<typename TPool::Model, ObjectPoolModel<typename TPool::Item>>
    ObjectPoolInitializer<typename TPool::Item, TPool>& RegisterPool(std::function<typename TPool::Item*()> prefabGetter,
                                                                     ServiceId id = ServiceType::DEFAULT_ID) {
        auto init = std::make_shared<ObjectPoolInitializer<typename TPool::Item, TPool>>();
        init->ownerContext = this;
        init->prefabGetter = std::move(prefabGetter);
        init->parentTransform = GameObject();
        return AddRegistration(std::move(init), ServiceType::Of<TPool>(std::move(id)));
    }
    template <class TPool>
        requires std::is_same_v<typename TPool::Model, ObjectPoolModel<typename TPool::Item>>
    ObjectPoolInitializer<typename TPool::Item, TPool>& RegisterPool(typename TPool::Item* prefab,
                                                                     ServiceId id = ServiceType::DEFAULT_ID) {
        return RegisterPool<TPool>(std::function<typename TPool::Item*()>([prefab] { return prefab; }), std::move(id));
    }

    // Each operation runs on the nearest bus, from this context up, that registered (or links) the type;
    // none raises Event-, Stream- or TimerResolutionException naming the resolver type and this context.
    template <class T> void SendEvent(std::shared_ptr<T> eventData, const Engine::TypeInfo* resolverType) {
        static_assert(std::is_base_of_v<Event, T>, "not an event type");
        SendEvent(Engine::TypeOf<T>(), std::shared_ptr<Event>(std::move(eventData)), resolverType);
    }
    template <class T, class... A>
    void FollowEvent(const BasicCallback<void(A...)>& callback, const Engine::TypeInfo* resolverType, std::int32_t invocationOrder = 0) {
        FollowEvent(Engine::TypeOf<T>(), Follower<Event>::From<T>(callback), resolverType, invocationOrder);
    }
    template <class T, class... A>
    void UnfollowEvent(const BasicCallback<void(A...)>& callback, const Engine::TypeInfo* resolverType) {
        UnfollowEvent(Engine::TypeOf<T>(), Follower<Event>::From<T>(callback), resolverType);
    }

    template <class T> void PlayStream(std::shared_ptr<T> streamData, const Engine::TypeInfo* resolverType) {
        static_assert(std::is_base_of_v<Stream, T>, "not a stream type");
        PlayStream(Engine::TypeOf<T>(), std::shared_ptr<Stream>(std::move(streamData)), resolverType);
    }
    template <class T> void StopStream(const Engine::TypeInfo* resolverType) { StopStream(Engine::TypeOf<T>(), resolverType); }
    template <class T> void PauseStream(const Engine::TypeInfo* resolverType) { PauseStream(Engine::TypeOf<T>(), resolverType); }
    template <class T> void UnpauseStream(const Engine::TypeInfo* resolverType) { UnpauseStream(Engine::TypeOf<T>(), resolverType); }
    template <class T, class A>
    void FollowStream(const BasicCallback<void(A)>& callback, const Engine::TypeInfo* resolverType, std::int32_t invocationOrder = 0) {
        FollowStream(Engine::TypeOf<T>(), Follower<Stream>::From<T>(callback), resolverType, invocationOrder);
    }
    template <class T, class A>
    void UnfollowStream(const BasicCallback<void(A)>& callback, const Engine::TypeInfo* resolverType) {
        UnfollowStream(Engine::TypeOf<T>(), Follower<Stream>::From<T>(callback), resolverType);
    }

    template <class T> void StartTimer(std::shared_ptr<T> timerData, const Engine::TypeInfo* resolverType) {
        static_assert(std::is_base_of_v<Timer, T>, "not a timer type");
        StartTimer(Engine::TypeOf<T>(), std::shared_ptr<Timer>(std::move(timerData)), resolverType);
    }
    template <class T> void StopTimer(const Engine::TypeInfo* resolverType) { StopTimer(Engine::TypeOf<T>(), resolverType); }
    template <class T> void PauseTimer(const Engine::TypeInfo* resolverType) { PauseTimer(Engine::TypeOf<T>(), resolverType); }
    template <class T> void UnpauseTimer(const Engine::TypeInfo* resolverType) { UnpauseTimer(Engine::TypeOf<T>(), resolverType); }
    template <class T, class... A>
    void FollowTimer(const BasicCallback<void(A...)>& callback, const Engine::TypeInfo* resolverType, std::int32_t invocationOrder = 0) {
        FollowTimer(Engine::TypeOf<T>(), Follower<Timer>::From<T>(callback), resolverType, invocationOrder);
    }
    template <class T, class... A>
    void UnfollowTimer(const BasicCallback<void(A...)>& callback, const Engine::TypeInfo* resolverType) {
        UnfollowTimer(Engine::TypeOf<T>(), Follower<Timer>::From<T>(callback), resolverType);
    }

    // The untyped forms behind the templates.
    void SendEvent(const Engine::TypeInfo& type, std::shared_ptr<Event> eventData, const Engine::TypeInfo* resolverType);
    void FollowEvent(const Engine::TypeInfo& type, const Follower<Event>& follower, const Engine::TypeInfo* resolverType,
                     std::int32_t invocationOrder = 0);
    void UnfollowEvent(const Engine::TypeInfo& type, const Follower<Event>& follower, const Engine::TypeInfo* resolverType);
    void PlayStream(const Engine::TypeInfo& type, std::shared_ptr<Stream> streamData, const Engine::TypeInfo* resolverType);
    void StopStream(const Engine::TypeInfo& type, const Engine::TypeInfo* resolverType);
    void PauseStream(const Engine::TypeInfo& type, const Engine::TypeInfo* resolverType);
    void UnpauseStream(const Engine::TypeInfo& type, const Engine::TypeInfo* resolverType);
    void FollowStream(const Engine::TypeInfo& type, const Follower<Stream>& follower, const Engine::TypeInfo* resolverType,
                      std::int32_t invocationOrder = 0);
    void UnfollowStream(const Engine::TypeInfo& type, const Follower<Stream>& follower, const Engine::TypeInfo* resolverType);
    void StartTimer(const Engine::TypeInfo& type, std::shared_ptr<Timer> timerData, const Engine::TypeInfo* resolverType);
    void StopTimer(const Engine::TypeInfo& type, const Engine::TypeInfo* resolverType);
    void PauseTimer(const Engine::TypeInfo& type, const Engine::TypeInfo* resolverType);
    void UnpauseTimer(const Engine::TypeInfo& type, const Engine::TypeInfo* resolverType);
    void FollowTimer(const Engine::TypeInfo& type, const Follower<Timer>& follower, const Engine::TypeInfo* resolverType,
                     std::int32_t invocationOrder = 0);
    void UnfollowTimer(const Engine::TypeInfo& type, const Follower<Timer>& follower, const Engine::TypeInfo* resolverType);

private:
    // The nearest bus of the kind, from this context up, that knows the type (ContextBuses.cpp).
    EventBus& FindEventBus(const Engine::TypeInfo& type, const Engine::TypeInfo* resolverType) const;
    StreamBus& FindStreamBus(const Engine::TypeInfo& type, const Engine::TypeInfo* resolverType) const;
    TimerBus& FindTimerBus(const Engine::TypeInfo& type, const Engine::TypeInfo* resolverType) const;

    std::unique_ptr<EventBus> _eventBus;
    std::unique_ptr<StreamBus> _streamBus;
    std::unique_ptr<TimerBus> _timerBus;
    // Made by Register before the installers run; the timer bus asks this context for an ITimerProvider.
    void CreateBuses();
    // ==== end of the buses block ====

private:
    friend class ServiceLocator;
    void RegisterItems();
    void RegisterContexts();
    void InitializeTree();
    void Dismantle();
    // The instance index behind GetContextForObject.
    static void IndexInstance(const void* identity, Context* owner);
    static void UnindexInstances(Context* owner, const std::unordered_set<const void*>& identities);

    std::shared_ptr<ServiceLocator> _serviceLocator;
    std::vector<ClassTypeReference> _installers;
    std::vector<MonoInstaller*> _monoInstallers;
    std::vector<const MonoInstaller*> _prefabInstallers;
    std::vector<std::shared_ptr<DataAssetInstaller>> _dataAssetInstallers;
    bool _hasViewer = false;
    Delegate<> _refreshActions;
    Context* _parentContext = nullptr;
    std::vector<Context*> _childContexts;
    ContextInitializerList _contextInitializers;
    std::string objectName;
    bool _hasParent = false;
    bool _dismantled = false;
};

LEXORA_DECLARE_TYPE(Context);

}  // namespace Quenor::Kelvar
