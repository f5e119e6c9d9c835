#include "architecture/ContextProxy.h"

#include "architecture/Context.h"
#include "architecture/Exceptions.h"

namespace Quenor::Kelvar {

std::shared_ptr<void> ContextProxy::Resolve(const ServiceType& key, bool throwIfNotFound) {
    if (!_exposedTypes.count(key))
        throw ServiceNotExposedException::Create(key, _context ? _context->ObjectName() : std::string());
    return _context->Resolve(key, _resolverType, throwIfNotFound);
}

}  // namespace Quenor::Kelvar
