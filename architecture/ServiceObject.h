// A made service or injected object, seen through the type it was registered as.
#pragma once

#include <memory>
#include <type_traits>
#include <typeinfo>

#include "architecture/Lifecycle.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Kelvar {

struct ServiceObject {
    std::shared_ptr<void> object;                  // owns the service; points at its `serviceType` part
    const Engine::TypeInfo* serviceType = nullptr;
    const void* identity = nullptr;                // the whole object's address, whichever base it is seen through
    const std::type_info* dynamicType = nullptr;
    // The most-derived described type and the object as that type: where injection reads the fields.
    const Engine::TypeInfo* concreteType = nullptr;
    void* concrete = nullptr;
    IInitializable* initializable = nullptr;
    IRefreshable* refreshable = nullptr;
    IDismissible* dismissible = nullptr;

    template <class T> static ServiceObject Of(T* p, std::shared_ptr<void> owner = nullptr);
    template <class T> static ServiceObject Of(const std::shared_ptr<T>& p) { return Of<T>(p.get(), p); }
};

template <class T>
ServiceObject ServiceObject::Of(T* p, std::shared_ptr<void> owner) {
    ServiceObject o;
    o.object = owner ? std::shared_ptr<void>(owner, static_cast<void*>(p)) : nullptr;
    o.serviceType = &Engine::TypeOf<T>();
    o.concreteType = o.serviceType;
    o.concrete = p;
    o.identity = p;
    o.dynamicType = &typeid(T);
    if constexpr (std::is_polymorphic_v<T>) {
        if (p) {
            o.identity = dynamic_cast<const void*>(p);
            o.dynamicType = &typeid(*p);
            if (const Engine::TypeInfo* dyn = Engine::TypeRegistry::Find(std::type_index(typeid(*p)))) {
                o.concreteType = dyn;
                o.concrete = const_cast<void*>(o.identity);
            }
            o.initializable = dynamic_cast<IInitializable*>(p);
            o.refreshable = dynamic_cast<IRefreshable*>(p);
            o.dismissible = dynamic_cast<IDismissible*>(p);
        }
    }
    return o;
}

// The identity of an object for "which context owns it" questions.
template <class T> const void* IdentityOf(const T* p) {
    if constexpr (std::is_polymorphic_v<T>) return p ? dynamic_cast<const void*>(p) : nullptr;
    else return p;
}

}  // namespace Quenor::Kelvar
