/*
 * Handles what a guarded callback threw: one OnCatch reduces a method record to its name and calls
 * the other, which logs first and then either rethrows or unwraps the exception and passes on its
 * root cause. RethrowsFailures alone decides between the two. A rethrow leaves the caller's loop,
 * so the entries after a failed one run only when it returns false.
 */
#include "architecture/SafeListenerExtensions.h"

#include <string>

#include "architecture/BridgeFacades.h"
#include "architecture/Exceptions.h"
#include "architecture/ServiceType.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Kelvar {

void SafeListenerExtensions::OnCatch(std::exception_ptr exception, const void* target,
                                     const std::type_info* targetType, std::string_view methodName) {
    std::string message;
    if (target) {
        message = (targetType ? TypeName(*targetType) : std::string()) + "/" + std::string(methodName) + " is broken.";
    } else {
        message = std::string(methodName) + " static method is broken.";
    }
    Ostrel::Log::Error("CTX", message);
    // A null exception_ptr stops here, after the log line, because rethrowing one is undefined.
    if (!exception) return;
    if (RethrowsFailures()) std::rethrow_exception(exception);
    std::exception_ptr innermost = Innermost(exception);
    Engine::Debug::LogException(innermost);
    ::Kelvar::Runtime::WrappedOstrel::GameData::Analytics::LogException(innermost);
}

void SafeListenerExtensions::OnCatch(std::exception_ptr exception, const void* target,
                                     const std::type_info* targetType, const Engine::MethodInfo& method) {
    OnCatch(std::move(exception), target, targetType, method.name);
}

bool SafeListenerExtensions::RethrowsFailures() {
    return Engine::Application::IsEditor() || Engine::Application::IsDebugBuild();
}

std::exception_ptr SafeListenerExtensions::Innermost(std::exception_ptr exception) {
    // Bounded so that a chain that loops back on itself cannot hang the handler.
    for (int depth = 0; exception && depth < 64; ++depth) {
        std::exception_ptr next;
        // The type behind an exception_ptr shows only by rethrowing it. If A wraps B and B wraps
        // C, the first round moves to B, the second to C, and the third finds no inner cause, so C
        // is returned.
        try {
            std::rethrow_exception(exception);
        } catch (const KelvarException& e) {
            next = e.Inner();
            if (!next)
                if (auto* nested = dynamic_cast<const std::nested_exception*>(&e)) next = nested->nested_ptr();
        } catch (const std::nested_exception& e) {
            next = e.nested_ptr();
        } catch (...) {
        }
        if (!next) break;
        exception = next;
    }
    return exception;
}

}  // namespace Quenor::Kelvar
