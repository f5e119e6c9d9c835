#include "framework/core/Analytics.h"

#include "framework/core/Log.h"

namespace Quenor::Ostrel {

void Analytics::LogException(std::exception_ptr exception) noexcept {
    try {
        Log::Exception("EXEC", exception);
    } catch (...) {
        // Reporting must never fail its caller.
    }
}

}  // namespace Quenor::Ostrel
