// One context's tables: registrations, bound keys, made instances and the keys its children expose.
#pragma once

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "architecture/ServiceInitializers.h"
#include "architecture/ServiceObject.h"
#include "architecture/ServiceType.h"

namespace Quenor::Kelvar {

class Context;

class ServiceLocator {
public:
    explicit ServiceLocator(Context* owner) : _ownerContext(owner) {}
    ServiceLocator(const ServiceLocator&) = delete;
    ServiceLocator& operator=(const ServiceLocator&) = delete;

    // The registration guard, then the registration's wiring into the tables.
    template <class TInit>
    TInit& Add(std::shared_ptr<TInit> initializer, const ServiceType& key) {
        Guard(key);
        Wire(*initializer, key);
        _serviceInitializers.Add(key, initializer);
        return *initializer;
    }

    // Binds every registration that bound no key under its own key.
    void ProcessInstalls();
    // Makes the eager registrations, in registration order; once.
    void Initialize();
    void AdoptServices(const std::shared_ptr<ServiceLocator>& child, const std::vector<ServiceType>& keys);

    // The instance under the key (made now if it is a bound registration), or null.
    std::shared_ptr<void> GetService(const ServiceType& key);
    template <class T> bool Resolve(ServiceId id, std::shared_ptr<T>& out) {
        out = std::static_pointer_cast<T>(GetService(ServiceType::Of<T>(std::move(id))));
        return out != nullptr;
    }
    bool ContainsServiceInstance(const void* identity) const { return _serviceInstances.count(identity) != 0; }
    // Dismisses every entry (once per key) and forgets the services; adoptions stay.
    void ResetServices();

    bool IsInitialized() const { return _isInitialized; }
    Context* OwnerContext() const { return _ownerContext; }
    // Made instances under their keys, in the order they were entered.
    std::vector<std::pair<ServiceType, std::shared_ptr<ServiceObject>>> Services();

private:
    struct Entry {
        std::shared_ptr<void> object;            // as the key's type
        std::shared_ptr<ServiceObject> service;
    };

    void Guard(const ServiceType& key);
    void Wire(ServiceInitializer& initializer, const ServiceType& key);
    // Makes the registration held under `mainKey`: enter, inject, refresh.
    void Make(const ServiceType& mainKey);

    OrderedTable<Entry> _services;
    std::unordered_set<const void*> _serviceInstances;
    RegistrationTable _serviceInitializers;
    BindingTable _serviceTargetInitializers;
    std::unordered_map<ServiceType, std::shared_ptr<ServiceLocator>> _adoptedServices;
    Context* _ownerContext;
    bool _isInitialized = false;
};

}  // namespace Quenor::Kelvar
