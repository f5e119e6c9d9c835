#include "architecture/Context.h"

#include <optional>
#include <algorithm>
#include <exception>
#include <stdexcept>

#include "architecture/Admin.h"
#include "architecture/Exceptions.h"
#include "architecture/Injection.h"
#include "architecture/SafeListenerExtensions.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"

// ==== Buses: engineer "buses" owns this block ====
#include "architecture/EventBus.h"
#include "architecture/StreamBus.h"
#include "architecture/TimerBus.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/StartupTrace.h"

namespace Quenor::Kelvar {

void Context::CreateBuses() {
    _eventBus = std::make_unique<EventBus>();
    _streamBus = std::make_unique<StreamBus>();
    // Server time where this context or a parent provides a clock service, else the local wall clock.
    _timerBus = std::make_unique<TimerBus>([this]() -> std::shared_ptr<ITimerProvider> {
        return Resolve<ITimerProvider>(&Engine::TypeOf<TimerBus>(), ServiceType::DEFAULT_ID, false);
    });
}

}  // namespace Quenor::Kelvar
// ==== end of the buses block ====

namespace Quenor::Kelvar {

namespace {

// Process-wide state; never freed, so contexts destroyed during the program's exit still find it.
struct ContextWorld {
    std::vector<Context*> active;
    std::unordered_map<const void*, Context*> tempDependent;
    std::unordered_map<const void*, Context*> instanceOwners;
    Delegate<Context*> onContextChange;
    std::function<void(Context&)> viewerInstaller;
    int initializationDepth = 0;
};
ContextWorld& World() {
    static auto* world = new ContextWorld();
    return *world;
}

// Pauses event sending for one context initialisation; lowers the pause again on every way out.
class SendingPause {
public:
    SendingPause() {
        ++World().initializationDepth;
        EventBus::PauseSending();
    }
    // The normal way out: queued events may be delivered now, and their failures reach the caller.
    void Release() {
        _released = true;
        --World().initializationDepth;
        EventBus::UnpauseSending();
    }
    ~SendingPause() {
        if (_released) return;
        --World().initializationDepth;
        try {
            EventBus::UnpauseSending();
        } catch (...) {
            // An initialisation failure is already on its way out; this one can only be logged.
            Engine::Debug::LogException(std::current_exception());
        }
    }
    SendingPause(const SendingPause&) = delete;
    SendingPause& operator=(const SendingPause&) = delete;

private:
    bool _released = false;
};

// Visits every injected field of the object with its address (static fields only with `withStatic`);
// false where the object or its type has nothing to inject.
template <class Visit> bool ForEachInjectedField(const ServiceObject& object, bool withStatic, Visit&& visit) {
    if (!object.concrete || !object.concreteType) return false;
    const Engine::TypeInfo& type = *object.concreteType;
    auto models = TypeInfoExtensions::GetResolutionModels(type);
    if (!models) return false;
    for (const ResolutionModel& model : *models) {
        const Engine::FieldInfo& field = *model.fieldInfo;
        if (field.isStatic && !withStatic) continue;   // shared by every object of the type
        void* owner = field.isStatic ? nullptr : type.Upcast(object.concrete, *field.declaringType);
        if (!field.isStatic && !owner) continue;
        visit(model, field.Address(owner), *field.type);
    }
    return true;
}

}  // namespace

Context::Context() = default;

Context::~Context() {
    try {
        Dismantle();
    } catch (...) {
        // A debug build rethrows a failing Dismiss; a destructor can only log it.
        Engine::Debug::LogException(std::current_exception());
    }
}

void Context::SetViewerInstaller(std::function<void(Context&)> install) { World().viewerInstaller = std::move(install); }

Delegate<Context*>& Context::OnContextChange() { return World().onContextChange; }
const std::vector<Context*>& Context::ActiveContexts() { return World().active; }
std::unordered_map<const void*, Context*>& Context::TempDependentObjects() { return World().tempDependent; }
int Context::InitializationDepth() { return World().initializationDepth; }

// ---- Registration of the tree ----

void Context::Register(Context* parent) {
    // A second registration would run the installers again over the same tables.
    if (_serviceLocator) throw std::logic_error("Context '" + objectName + "' is already registered.");
    _serviceLocator = std::make_shared<ServiceLocator>(this);
    CreateBuses();
    World().active.push_back(this);
    _parentContext = parent;
    _hasParent = parent != nullptr;
    objectName = GameObject() ? GameObject()->Name() : std::string();
    std::optional<Engine::StartupTrace::Scope> traced;
    if (Engine::StartupTrace::Recording()) traced.emplace("install " + objectName);
    RegisterItems();
    RegisterContexts();
}

void Context::RegisterItems() {
    for (const auto& reference : _installers) {
        const Engine::TypeInfo* type = reference.Type();
        if (!type) throw std::invalid_argument("Installer type '" + reference.typeName + "' can not be found.");
        std::shared_ptr<void> made = type->Create();
        if (!made) throw std::invalid_argument("Installer type '" + type->FullName() + "' can not be made without arguments.");
        void* installer = type->Upcast(made.get(), Engine::TypeOf<Installer>());
        if (!installer) throw std::logic_error("Type '" + type->FullName() + "' is no Installer.");
        static_cast<Installer*>(installer)->Install(*this);
    }
    for (MonoInstaller* installer : _monoInstallers) {
        if (!installer) throw std::logic_error("A component installer of context '" + objectName + "' is missing.");
        installer->Install(*this);
    }
    for (const MonoInstaller* original : _prefabInstallers) {
        MonoInstaller* copy = original ? Engine::Templates::Instantiate(original, GameObject()) : nullptr;
        if (!copy) throw std::logic_error("An installer template of context '" + objectName + "' can not be copied.");
        copy->Install(*this);
    }
    for (const auto& installer : _dataAssetInstallers) {
        if (!installer) throw std::logic_error("A data-asset installer of context '" + objectName + "' is missing.");
        installer->Install(*this);
    }
    if (_hasViewer && World().viewerInstaller) World().viewerInstaller(*this);
    _serviceLocator->ProcessInstalls();
}

void Context::RegisterContexts() {
    // Read once: a child declared after this point is never made.
    ContextInitializerList declared = _contextInitializers;
    for (const auto& entry : declared) {
        Context* child = entry->Initialize();
        if (!child) throw std::logic_error("A child context of context '" + objectName + "' was made as none.");
        _childContexts.push_back(child);
        child->Register(this);
        _serviceLocator->AdoptServices(child->_serviceLocator, entry->exposedServiceTypes);
    }
}

IncompleteContextInitializer& Context::RegisterContext() {
    auto initializer = std::make_shared<IncompleteContextInitializer>();
    initializer->initializersRef = &_contextInitializers;
    _contextInitializers.push_back(initializer);
    return *initializer;
}

void Context::LateRegisterContext(Context* context) {
    _childContexts.push_back(context);
    context->Register(this);
    context->Initialize();
}

// ---- Initialisation ----

void Context::Initialize() {
    if (!_serviceLocator) return;
    SendingPause pause;
    InitializeTree();
    pause.Release();
}

void Context::InitializeTree() {
    _serviceLocator->Initialize();
    // Each child pauses on its own: when its pause ends, later events go to the front of the queue.
    for (Context* child : std::vector<Context*>(_childContexts)) child->Initialize();
}

void Context::CheckPersistence() {
    for (Context* child : _childContexts) {
        Engine::GameObject* object = child->GameObject();
        if (!object) continue;
        if (!object->Parent()) Engine::DontDestroyOnLoad(object);
        else if (!GameObject() || !object->IsChildOf(GameObject()))
            throw SubcontextImpersistenceException::Create(object->Name());
    }
}

// ---- Per frame ----

void Context::CheckRefresh(const ServiceObject& service) {
    if (service.refreshable) _refreshActions += Callback<>(service.refreshable, &IRefreshable::Refresh, "Refresh");
}

void Context::Refresh() {
    SafeListenerExtensions::SafeInvoke(_refreshActions);
    if (_timerBus) _timerBus->Refresh();
}

void Context::Update() { Refresh(); }

// ---- Injection ----

void Context::FulfillDependencies(const ServiceObject& object) {
    auto inject = [&](const ResolutionModel& model, void* address, const Engine::TypeInfo& fieldType) {
        const Engine::TypeInfo& type = *object.concreteType;
        if (fieldType.IsA(Engine::TypeOf<Lazy<void>>())) {
            auto* handle = static_cast<Lazy<void>*>(fieldType.Upcast(address, Engine::TypeOf<Lazy<void>>()));
            handle->Bind(this, &type, model.id);
        } else if (fieldType.Kind() == Engine::TypeKind::Pointer) {
            std::shared_ptr<void> found = Resolve(ServiceType(fieldType.Element(), model.id), &type, model.throwIfNotFound);
            if (!found) fieldType.Pointer()->reset(address);
            else fieldType.Pointer()->set(address, found, fieldType.Element());
        } else {
            std::shared_ptr<void> found = Resolve(ServiceType(&fieldType, model.id), &type, model.throwIfNotFound);
            if (found) {
                fieldType.Copy(address, found.get());
            } else if (fieldType.CanCreate()) {
                std::shared_ptr<void> blank = fieldType.Create();
                fieldType.Copy(address, blank.get());
            }
        }
    };
    if (!ForEachInjectedField(object, true, inject)) return;
    FulfillAdminDependencies(object);
    if (object.initializable) {
        auto& temp = World().tempDependent;
        auto previous = temp.find(object.identity);
        Context* before = previous == temp.end() ? nullptr : previous->second;
        temp[object.identity] = this;
        // The map entry goes on every way out, also when a debug build rethrows the failure.
        struct Restore {
            const void* identity;
            Context* before;
            ~Restore() {
                auto& t = World().tempDependent;
                if (before) t[identity] = before;
                else t.erase(identity);
            }
        } restore{object.identity, before};
        try {
            object.initializable->Initialize();
        } catch (...) {
            SafeListenerExtensions::OnCatch(std::current_exception(), object.identity, object.dynamicType, "Initialize");
        }
    }
}

void Context::ReleaseInjections(const ServiceObject& object) {
    ForEachInjectedField(object, false, [&](const ResolutionModel& model, void* address, const Engine::TypeInfo& fieldType) {
        if (fieldType.IsA(Engine::TypeOf<Lazy<void>>()))
            static_cast<Lazy<void>*>(fieldType.Upcast(address, Engine::TypeOf<Lazy<void>>()))
                ->Bind(nullptr, object.concreteType, model.id);
        else if (fieldType.Kind() == Engine::TypeKind::Pointer)
            fieldType.Pointer()->reset(address);
    });
}

void Context::FulfillAdminDependencies(const ServiceObject& object) {
    if (!object.concrete || !object.concreteType) return;
    const Engine::TypeInfo& type = *object.concreteType;
    auto values = TypeInfoExtensions::GetAdminValueMembers(type);
    auto methods = TypeInfoExtensions::GetAdminMethods(type);
    if (!values || !methods) return;
    for (const AdminMember& member : *values) {
        const Engine::TypeInfo* declaring = member.field ? member.field->declaringType : member.method->declaringType;
        const auto* mark = member.field ? member.field->GetMark<AdminValueAttribute>() : member.method->GetMark<AdminValueAttribute>();
        AdminValueRegistry::RegisterMember(member, mark->Path, mark->Choices, type.Upcast(object.concrete, *declaring), this);
    }
    for (const Engine::MethodInfo* method : *methods)
        for (const auto* mark : method->GetMarks<AdminMethodAttribute>())
            AdminMethodRegistry::RegisterMethod(type.Upcast(object.concrete, *method->declaringType), method, mark->Path, this,
                                                mark->Arguments);
    if (!values->empty() || !methods->empty()) SafeListenerExtensions::SafeInvoke(OnContextChange(), this);
}

void Context::AdjustAllAdminAttributes() {
    for (Context* context : std::vector<Context*>(World().active)) {
        Engine::GameObject* root = context->GameObject();
        if (!root) continue;
        for (Engine::Component* component : root->GetComponentsInChildren<Engine::Component>(false))
            context->FulfillAdminDependencies(ServiceObject::Of<Engine::Component>(component));
    }
}

// ---- Resolution ----

std::shared_ptr<void> Context::Resolve(const ServiceType& key, const Engine::TypeInfo* resolverType, bool throwIfNotFound) {
    for (Context* c = this; c; c = c->_parentContext)
        if (c->_serviceLocator)
            if (std::shared_ptr<void> found = c->_serviceLocator->GetService(key)) return found;
    if (throwIfNotFound) throw ServiceResolutionException::Create(key, resolverType, objectName);
    return nullptr;
}

Context* Context::GetContextForObject(const void* identity, const Engine::TypeInfo* type) {
    auto& world = World();
    if (identity) {
        if (auto it = world.instanceOwners.find(identity); it != world.instanceOwners.end()) return it->second;
        if (auto it = world.tempDependent.find(identity); it != world.tempDependent.end()) return it->second;
    }
    throw ServiceNotFoundException::Create(type);
}

void Context::IndexInstance(const void* identity, Context* owner) { World().instanceOwners.emplace(identity, owner); }

void Context::UnindexInstances(Context* owner, const std::unordered_set<const void*>& identities) {
    auto& world = World();
    for (const void* identity : identities) {
        auto it = world.instanceOwners.find(identity);
        if (it == world.instanceOwners.end() || it->second != owner) continue;
        world.instanceOwners.erase(it);
        // Another active context may hold the same object too.
        for (Context* other : world.active)
            if (other != owner && other->_serviceLocator && other->_serviceLocator->ContainsServiceInstance(identity)) {
                world.instanceOwners.emplace(identity, other);
                break;
            }
    }
}

// ---- Destruction ----

void Context::OnDestroy() { Dismantle(); }

void Context::Dismantle() {
    if (_dismantled) return;
    _dismantled = true;
    auto& world = World();
    // Whatever a failing Dismiss does below, the tree must not keep pointers to this context.
    struct Unlink {
        Context* self;
        ~Unlink() {
            auto& w = World();
            std::erase(w.active, self);
            for (Context* other : w.active) {
                if (other->_parentContext == self) other->_parentContext = self->_parentContext;
                std::erase(other->_childContexts, self);
            }
            self->_refreshActions.Clear();
        }
    } unlink{this};
    if (_serviceLocator) _serviceLocator->ResetServices();
    AdminValueRegistry::RemoveByContext(this);
    AdminMethodRegistry::RemoveByContext(this);
    std::erase(world.active, this);
    SafeListenerExtensions::SafeInvoke(OnContextChange(), this);
}

}  // namespace Quenor::Kelvar

// Type descriptions of Context.h.
namespace Quenor::Kelvar {
LEXORA_TYPE(Context, "Quenor.Kelvar.Context") { t.Base<Engine::Component>(); }
}  // namespace Quenor::Kelvar
