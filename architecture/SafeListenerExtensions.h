// Guarded invocation of other parties' callbacks: every entry on its own, failures logged under "CTX".
//
// In a release build a failure is logged, its innermost cause written to the exception log and
// reported to analytics, and the remaining entries still run. In a debug build (or the editor) the
// failure is logged and rethrown at once.
#pragma once

#include <exception>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "architecture/Delegate.h"

namespace Engine {
struct MethodInfo;
}

namespace Quenor::Kelvar {

class SafeListenerExtensions {
public:
    // Action delegates: each entry guarded on its own; a pass works on the entries as they stood at its start.
    template <class... Args>
    static void SafeInvoke(const Delegate<Args...>& d, std::type_identity_t<Args>... args) {
        auto snapshot = d.Snapshot();
        if (!snapshot) return;
        for (const auto& entry : *snapshot) {
            try {
                entry(args...);
            } catch (...) {
                OnCatch(std::current_exception(), entry.Target(), entry.TargetType(), entry.MethodName());
            }
        }
    }
    template <class... Args>
    static void SafeInvoke(const Callback<Args...>& c, std::type_identity_t<Args>... args) {
        if (!c) return;
        try {
            c(args...);
        } catch (...) {
            OnCatch(std::current_exception(), c.Target(), c.TargetType(), c.MethodName());
        }
    }

    // Function delegates: called as a whole under one guard; the default value after a failure.
    template <class R, class... Args>
        requires(!std::is_void_v<R>)
    static R SafeInvoke(const BasicDelegate<R(Args...)>& d, std::type_identity_t<Args>... args) {
        if (d.IsNull()) return R{};
        try {
            return d(args...);
        } catch (...) {
            OnCatch(std::current_exception(), d.Target(), d.TargetType(), d.MethodName());
            return R{};
        }
    }

    // Like SafeInvoke; returns the delegate without the entries that failed (one occurrence each).
    template <class... Args>
    static Delegate<Args...> CleanInvoke(const Delegate<Args...>& d, std::type_identity_t<Args>... args) {
        Delegate<Args...> result = d;
        auto snapshot = d.Snapshot();
        if (!snapshot) return result;
        for (const auto& entry : *snapshot) {
            try {
                entry(args...);
            } catch (...) {
                result.Remove(entry);
                OnCatch(std::current_exception(), entry.Target(), entry.TargetType(), entry.MethodName());
            }
        }
        return result;
    }

    // The failure handler: logs "<Target.Type>/<method> is broken." (or "<method> static method is broken.")
    // under "CTX"; then rethrows in a debug build, else reports the innermost cause.
    static void OnCatch(std::exception_ptr exception, const void* target, const std::type_info* targetType,
                        std::string_view methodName);
    static void OnCatch(std::exception_ptr exception, const void* target, const std::type_info* targetType,
                        const Engine::MethodInfo& method);

    // Whether failures are rethrown: in the editor and in debug builds.
    static bool RethrowsFailures();
    // The innermost cause along the chain of inner (nested) exceptions.
    static std::exception_ptr Innermost(std::exception_ptr exception);
};

}  // namespace Quenor::Kelvar
