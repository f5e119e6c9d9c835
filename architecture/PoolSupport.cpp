// The factories' and pools' links to the library's guard.
#include <stdexcept>
#include <string>

#include "architecture/Pool.h"
#include "architecture/SafeListenerExtensions.h"

namespace Quenor::Kelvar::Detail {

void PoolHookFailed(std::exception_ptr error, const void* item, const std::type_info* itemType, const char* operation) {
    SafeListenerExtensions::OnCatch(error, item, itemType, operation);
}

// A getter that throws ends like one that returned null: TemplateSource caches nothing, so its
// next Get asks the getter again.
void* GuardedGetter(const std::function<void*()>& getter) {
    try {
        return getter();
    } catch (...) {
        SafeListenerExtensions::OnCatch(std::current_exception(), nullptr, nullptr, "PrefabGetter");
        return nullptr;
    }
}

// TemplateSource::Copy ends here both without a template and when instantiating gave null, so no
// null copy reaches a pool's records.
void ThrowMissingTemplate(const char* who) {
    throw std::runtime_error(std::string("The template of the ") + who + " is missing: there is nothing to copy.");
}

}  // namespace Quenor::Kelvar::Detail
