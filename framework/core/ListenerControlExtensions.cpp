/*
 * Handles a listener's failure for the templates in the header: it logs the method name, then
 * either rethrows or reports the root cause.
 */
#include "framework/core/ListenerControlExtensions.h"

#include <string>

#include "engine/core/Debug.h"
#include "framework/core/AnalyticsReport.h"
#include "framework/core/Initializer.h"
#include "framework/core/Log.h"

namespace Quenor::Ostrel {

std::exception_ptr ListenerControlExtensions::Innermost(std::exception_ptr exception) {
    while (exception) {
        try {
            std::rethrow_exception(exception);
        } catch (const std::nested_exception& nested) {
            // A nested_exception created outside a handler holds no pointer, so the current
            // exception is itself the innermost.
            if (!nested.nested_ptr()) return exception;
            exception = nested.nested_ptr();
        } catch (...) {
            return exception;
        }
    }
    return exception;
}

void ListenerControlExtensions::OnCatch(std::exception_ptr exception, std::string_view methodName) {
    if (Log::CompareLevel(LogLevel::Error)) Log::Error("EXEC", std::string(methodName) + " method is broken.");
    // Rethrows the exception as caught, before unwrapping, so the caller sees it with its nesting.
    if (Initializer::IsDebug) std::rethrow_exception(exception);
    std::exception_ptr inner = Innermost(exception);
    Engine::Debug::LogException(inner);
    AnalyticsReport::LogException(inner);
}

}  // namespace Quenor::Ostrel
