/*
 * Fills a gap only: the cloud's text is taken when the local one is missing or empty and the
 * cloud's is not. In every other case Combine returns false and leaves finalValue as it was.
 */
#include "framework/user/FilledTextCombinator.h"

#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

bool FilledTextCombinator::Combine(const std::optional<std::string>& serverValue, const std::optional<std::string>& localValue,
                                   std::optional<std::string>& finalValue, std::string& reason) {
    // Tested first, so a local "en" stands whatever the cloud holds.
    if (localValue && !localValue->empty()) {
        reason = "local text kept";
        return false;
    }
    if (!serverValue || serverValue->empty()) {
        reason = "no cloud text";
        return false;
    }
    reason = "empty local text";
    finalValue = serverValue;
    return true;
}

}  // namespace Quenor::Ostrel

// Type descriptions of FilledTextCombinator.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(FilledTextCombinator, "Quenor.Ostrel.FilledTextCombinator") { t.Module("Quenor.Ostrel").Interface<IDataCombinator>(); }
}  // namespace Quenor::Ostrel
