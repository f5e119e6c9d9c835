#include "framework/user/FilledTextCombinator.h"

namespace Quenor::Ostrel {

bool FilledTextCombinator::Combine(const std::optional<std::string>& serverValue, const std::optional<std::string>& localValue,
                                   std::optional<std::string>& finalValue, std::string& reason) {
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
