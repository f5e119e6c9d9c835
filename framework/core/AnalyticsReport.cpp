/*
 * Hands each report to a function in one static set of hooks, which Install and Uninstall replace
 * as a whole. A report whose hook is unset does nothing, except that an exception goes to the log.
 * The two getters then answer with an empty text or no value. The reporting methods catch whatever
 * a hook throws, so callers need no guard of their own.
 */
#include "framework/core/AnalyticsReport.h"

#include <thread>
#include <utility>

#include "framework/core/Log.h"
#include "framework/core/MainThreadDispatcher.h"

namespace Quenor::Ostrel {

namespace {
// The thread that loaded the kernel is the engine's main thread.
const std::thread::id MainThread = std::this_thread::get_id();
}  // namespace

// Built on first use, so a report made during static initialisation still finds a constructed set.
AnalyticsReport::Hooks& AnalyticsReport::Current() {
    static Hooks hooks;
    return hooks;
}

void AnalyticsReport::LogException(std::exception_ptr exception) noexcept {
    try {
        // Only a hooked report changes thread. The queued call enters this method again on the
        // main thread and passes this test; without a hook the caller's own thread writes the log.
        if (Current().logException && std::this_thread::get_id() != MainThread) {
            // The back-end's queues and the crash reporter belong to the main thread.
            MainThreadDispatcher::Enqueue([exception] { LogException(exception); });
            return;
        }
        if (Current().logException) Current().logException(exception);
        else Log::Exception("EXEC", exception);
    } catch (...) {
        // Reporting must never fail its caller.
    }
}

void AnalyticsReport::SetCustomKey(std::string_view key, std::string_view value) noexcept {
    try {
        if (Current().setCustomKey) Current().setCustomKey(key, value);
    } catch (...) {
    }
}

void AnalyticsReport::CrashReportLog(std::string_view message) noexcept {
    try {
        if (Current().crashLog) Current().crashLog(message);
    } catch (...) {
    }
}

void AnalyticsReport::LogEvent(std::string_view name, const Params& params) noexcept {
    try {
        if (Current().logEvent) Current().logEvent(name, params);
    } catch (...) {
    }
}

void AnalyticsReport::SetUserProperty(std::string_view name, std::string_view value) noexcept {
    try {
        if (Current().setUserProperty) Current().setUserProperty(name, value);
    } catch (...) {
    }
}

std::string AnalyticsReport::GetAppId() { return Current().getAppId ? Current().getAppId() : std::string(); }

std::optional<std::string> AnalyticsReport::GetUserProperty(std::string_view name) {
    return Current().getUserProperty ? Current().getUserProperty(name) : std::nullopt;
}

void AnalyticsReport::Install(Hooks hooks) { Current() = std::move(hooks); }
// Judged by logException alone, so an installation must set that hook to count.
bool AnalyticsReport::Installed() { return static_cast<bool>(Current().logException); }
void AnalyticsReport::Uninstall() { Current() = Hooks{}; }

}  // namespace Quenor::Ostrel
