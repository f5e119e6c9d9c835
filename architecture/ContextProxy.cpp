/*
 * Resolves a key through the wrapped context only if the key is exposed and the context is not
 * known to be gone, using a name copied at construction so failures can still be reported
 * afterwards.
 */
#include "architecture/ContextProxy.h"

#include "architecture/Context.h"
#include "architecture/Exceptions.h"
#include "engine/core/Object.h"

namespace Quenor::Kelvar {

ContextProxy::ContextProxy(Context* context, const std::vector<ServiceType>& exposedTypes,
                           const Engine::TypeInfo* resolverType)
    : _context(context), _exposedTypes(exposedTypes.begin(), exposedTypes.end()), _resolverType(resolverType) {
    if (!context) return;
    _contextAlive = Engine::WeakOfComponent(context);
    // A weak pointer that is empty from the start means lifetime cannot be tracked, not that the
    // context has died.
    _contextTracked = !_contextAlive.expired();
    _contextName = context->ObjectName();
}

std::shared_ptr<void> ContextProxy::Resolve(const ServiceType& key, bool throwIfNotFound) {
    // Comes first, so an unexposed key throws even with throwIfNotFound false.
    if (!_exposedTypes.count(key)) throw ServiceNotExposedException::Create(key, _contextName);
    if (!_context || (_contextTracked && _contextAlive.expired())) {
        if (throwIfNotFound) throw ServiceResolutionException::Create(key, _resolverType, _contextName);
        return nullptr;
    }
    return _context->Resolve(key, _resolverType, throwIfNotFound);
}

}  // namespace Quenor::Kelvar
