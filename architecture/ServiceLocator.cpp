/*
 * Holds one context's services from registration to dismissal. A registration passes Guard and
 * Wire, ProcessInstalls gives a default key to those without one, and Initialize or GetService
 * then sends it through Make. Make moves it out of the two pending tables into _services, so a key
 * is looked up first among made services, then among bound ones, then in adopted child locators.
 * ResetServices dismisses what was made and empties the tables.
 */
#include "architecture/ServiceLocator.h"

#include <optional>

#include "architecture/Context.h"
#include "architecture/Exceptions.h"
#include "architecture/SafeListenerExtensions.h"
#include "engine/core/StartupTrace.h"

namespace Quenor::Kelvar {

void ServiceLocator::Guard(const ServiceType& key) {
    if (_isInitialized) throw ContextAlreadyInitializedException::Create(key);
    const Engine::TypeInfo& contextType = Engine::TypeOf<Context>();
    // A type derived from Context is refused as a key, while Context itself passes; a key without
    // a type skips this test.
    if (key.Type && key.Type != &contextType && key.Type->IsA(contextType)) throw ServiceTypeException::Create(key);
    if (_services.Contains(key)) throw ServiceAlreadyRegisteredException::Create(key);
}

void ServiceLocator::Wire(ServiceInitializer& initializer, const ServiceType& key) {
    initializer.mainInitializerType = key;
    // The initializer gets raw pointers to this locator's tables, so it must not use them after
    // the locator is gone.
    initializer.initializersRef = &_serviceInitializers;
    initializer.targetInitializersRef = &_serviceTargetInitializers;
    initializer.registerTargets = std::make_shared<RegisterTargets>();
}

void ServiceLocator::ProcessInstalls() {
    for (auto& [key, initializer] : _serviceInitializers) {
        // A non-empty list means a key is already bound, so calling this again adds no second
        // binding.
        if (!initializer->registerTargets->empty()) continue;
        auto target = std::make_shared<TargetTypeServiceInitializer>();
        target->mainInitializerType = key;
        target->initializersRef = &_serviceInitializers;
        target->targetInitializersRef = &_serviceTargetInitializers;
        // The list is shared, not copied: the key pushed below is the one Make reads through the
        // initializer.
        target->registerTargets = initializer->registerTargets;
        _serviceTargetInitializers.Add(key, target);
        initializer->registerTargets->push_back(ServiceBinding{key, &CastService<void>});
    }
}

void ServiceLocator::Initialize() {
    if (_isInitialized) return;
    // Set before anything is made, so a nested call returns at once and Guard refuses
    // registrations added while services are being made.
    _isInitialized = true;
    for (const ServiceType& key : _serviceInitializers.Keys()) {
        auto* entry = _serviceInitializers.Find(key);
        if (!entry) continue;   // made meanwhile, as another one's dependency
        // A lazy registration stays in the tables until GetService asks for one of its keys.
        if ((*entry)->IsLazy()) continue;
        if ((*entry)->IsInitialized()) {
            _serviceInitializers.Erase(key);
            continue;
        }
        Make(key);
    }
}

void ServiceLocator::Make(const ServiceType& mainKey) {
    auto* entry = _serviceInitializers.Find(mainKey);
    if (!entry) return;
    std::optional<Engine::StartupTrace::Scope> traced;
    if (Engine::StartupTrace::Recording()) traced.emplace(mainKey.ToString(), 0.0005);
    // An own reference keeps the initializer alive when its table entry is erased, and spares
    // using the entry pointer after Initialize, which may change the table.
    std::shared_ptr<ServiceInitializer> initializer = *entry;
    std::shared_ptr<ServiceObject> service = initializer->Initialize();
    std::shared_ptr<RegisterTargets> targets = initializer->registerTargets;
    for (const ServiceBinding& binding : *targets) {
        // A registration bound under two keys gets two entries that share one ServiceObject, each
        // with its own cast pointer. A null service is entered too, so later lookups return null
        // without another attempt.
        _services.Set(binding.key, Entry{service ? binding.cast(service->object) : nullptr, service});
        _serviceTargetInitializers.Erase(binding.key);
    }
    _serviceInitializers.Erase(mainKey);
    if (!service) return;
    if (service->identity) {
        _serviceInstances.insert(service->identity);
        Context::IndexInstance(service->identity, _ownerContext);
    }
    // Injection comes after the entries are set, so a dependency that looks this service up
    // meanwhile finds it instead of making it again.
    _ownerContext->FulfillDependencies(*service);
    _ownerContext->CheckRefresh(*service);
}

std::shared_ptr<void> ServiceLocator::GetService(const ServiceType& key) {
    if (auto* made = _services.Find(key)) return made->object;
    if (auto* bound = _serviceTargetInitializers.Find(key)) {
        // Copied, because Make erases the binding that holds this key.
        ServiceType mainKey = (*bound)->mainInitializerType;
        Make(mainKey);
        auto* made = _services.Find(key);
        return made ? made->object : nullptr;
    }
    if (auto it = _adoptedServices.find(key); it != _adoptedServices.end()) return it->second->GetService(key);
    return nullptr;
}

void ServiceLocator::AdoptServices(const std::shared_ptr<ServiceLocator>& child, const std::vector<ServiceType>& keys) {
    for (const ServiceType& key : keys) {
        // Keys are taken one by one: a conflict throws, and the keys before it stay adopted.
        if (_adoptedServices.count(key)) throw ServiceAlreadyAdoptedException::Create(key);
        if (_services.Contains(key) || _serviceTargetInitializers.Contains(key))
            throw ServiceAlreadyRegisteredException::Create(key);
        _adoptedServices.emplace(key, child);
    }
}

std::vector<std::pair<ServiceType, std::shared_ptr<ServiceObject>>> ServiceLocator::Services() {
    std::vector<std::pair<ServiceType, std::shared_ptr<ServiceObject>>> out;
    for (auto& [key, entry] : _services) out.emplace_back(key, entry.service);
    return out;
}

void ServiceLocator::ResetServices() {
    // The tables are emptied on every way out, also when a debug build rethrows a failing Dismiss.
    struct Forget {
        ServiceLocator* self;
        ~Forget() {
            Context::UnindexInstances(self->_ownerContext, self->_serviceInstances);
            // Injections are released once per instance, although Dismiss runs once per key. This
            // must happen before the tables are cleared, while the entries still hold the
            // services.
            std::unordered_set<const void*> released;
            for (auto& [key, entry] : self->_services)
                if (entry.service && released.insert(entry.service->identity).second)
                    self->_ownerContext->ReleaseInjections(*entry.service);
            self->_serviceInitializers.Clear();
            self->_serviceTargetInitializers.Clear();
            self->_services.Clear();
            self->_serviceInstances.clear();
        }
    } forget{this};
    // Once per entry, not per instance: a service bound under two keys is dismissed twice.
    std::vector<std::shared_ptr<ServiceObject>> entries;
    // Looping over a copy keeps the iteration valid if a Dismiss changes _services.
    for (auto& [key, entry] : _services) entries.push_back(entry.service);
    for (const auto& service : entries) {
        if (!service || !service->dismissible) continue;
        try {
            service->dismissible->Dismiss();
        } catch (...) {
            SafeListenerExtensions::OnCatch(std::current_exception(), service->identity, service->dynamicType, "Dismiss");
        }
    }
}

}  // namespace Quenor::Kelvar
