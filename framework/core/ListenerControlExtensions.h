// The framework's guard for calling listeners: each entry on its own; a failure is logged under "EXEC".
//
// In a release build a failing entry is reported (innermost cause to the engine's exception channel
// and to analytics) and the others still run; in a debug build (Initializer::IsDebug) the failure is
// rethrown at once, so the entries behind it do not run. Passes work on the entries as they stood
// when the call began.
#pragma once

#include <exception>
#include <string_view>
#include <utility>

#include "architecture/Delegate.h"

namespace Quenor::Ostrel {

template <class... Args> using Listener = Kelvar::Callback<Args...>;
template <class... Args> using ListenerDelegate = Kelvar::Delegate<Args...>;

class ListenerControlExtensions {
public:
    template <class... Args, class... P>
    static void SafeInvoke(const Kelvar::Delegate<Args...>& function, const P&... args) {
        auto entries = function.Snapshot();
        if (!entries) return;
        for (const auto& entry : *entries) Guarded(entry, args...);
    }

    // One callable, guarded the same way; an empty one is skipped.
    template <class... Args, class... P>
    static void SafeInvoke(const Kelvar::Callback<Args...>& function, const P&... args) {
        if (function) Guarded(function, args...);
    }

    // Like SafeInvoke, and returns the delegate without the entries that failed in this pass.
    template <class... Args, class... P>
    [[nodiscard]] static Kelvar::Delegate<Args...> CleanInvoke(const Kelvar::Delegate<Args...>& function, const P&... args) {
        Kelvar::Delegate<Args...> result = function;
        auto entries = function.Snapshot();
        if (!entries) return result;
        for (const auto& entry : *entries) {
            try {
                entry(args...);
            } catch (...) {
                result.Remove(entry);
                OnCatch(std::current_exception(), entry.MethodName());
            }
        }
        return result;
    }

    // The innermost cause along std::nested_exception links.
    static std::exception_ptr Innermost(std::exception_ptr exception);

private:
    template <class E, class... P> static void Guarded(const E& entry, const P&... args) {
        try {
            entry(args...);
        } catch (...) {
            OnCatch(std::current_exception(), entry.MethodName());
        }
    }
    static void OnCatch(std::exception_ptr exception, std::string_view methodName);
};

}  // namespace Quenor::Ostrel
