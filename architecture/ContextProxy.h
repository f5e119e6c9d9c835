// A handle on a context made at run time, through which only its exposed keys can be resolved.
#pragma once

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "architecture/ServiceType.h"

namespace Quenor::Kelvar {

class Context;

class ContextProxy {
public:
    ContextProxy(Context* context, const std::vector<ServiceType>& exposedTypes, const Engine::TypeInfo* resolverType);

    template <class T> std::shared_ptr<T> Resolve(bool throwIfNotFound = true) {
        return std::static_pointer_cast<T>(Resolve(ServiceType::Of<T>(), throwIfNotFound));
    }
    template <class T> std::shared_ptr<T> Resolve(std::string id, bool throwIfNotFound = true) {
        return std::static_pointer_cast<T>(Resolve(ServiceType::Of<T>(std::move(id)), throwIfNotFound));
    }
    template <class T> std::shared_ptr<T> Resolve(const char* id, bool throwIfNotFound = true) {
        return Resolve<T>(std::string(id), throwIfNotFound);
    }
    // ServiceNotExposedException for a key outside the exposed set; else the full search from the context up.
    std::shared_ptr<void> Resolve(const ServiceType& key, bool throwIfNotFound = true);

    Context* GetContext() const { return _context; }

private:
    Context* _context;
    std::unordered_set<ServiceType> _exposedTypes;
    const Engine::TypeInfo* _resolverType;
    // The proxy may outlive its context: it then resolves nothing.
    std::weak_ptr<void> _contextAlive;
    bool _contextTracked = false;
    std::string _contextName;
};

}  // namespace Quenor::Kelvar
