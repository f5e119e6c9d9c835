// What the kernel, and the services the analytics library itself reads (the player's record and
// sessions), report to analytics: handled exceptions, crash-report keys and log lines, events and
// user properties, and the two answers remote configuration asks of it (the app id and a user
// property).
//
// The analytics library installs itself here when it is part of the program; without it an
// exception is only logged under "EXEC" and the rest does nothing. Never throws to its caller.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Quenor::Ostrel {

class AnalyticsReport {
public:
    using Value = std::variant<std::int32_t, std::int64_t, float, double, bool, std::string>;
    // An event's parameters in their order.
    using Params = std::vector<std::pair<std::string, Value>>;

    struct Hooks {
        std::function<void(std::exception_ptr)> logException;
        std::function<void(std::string_view key, std::string_view value)> setCustomKey;
        std::function<void(std::string_view message)> crashLog;
        std::function<std::string()> getAppId;
        std::function<std::optional<std::string>(std::string_view name)> getUserProperty;
        std::function<void(std::string_view name, const Params& params)> logEvent;
        std::function<void(std::string_view name, std::string_view value)> setUserProperty;
    };

    // From any thread: a report made off the main thread is handed to it.
    static void LogException(std::exception_ptr exception) noexcept;
    static void SetCustomKey(std::string_view key, std::string_view value) noexcept;
    static void CrashReportLog(std::string_view message) noexcept;
    // Main thread.
    static void LogEvent(std::string_view name, const Params& params = {}) noexcept;
    static void SetUserProperty(std::string_view name, std::string_view value) noexcept;
    // The empty text without an analytics back-end.
    static std::string GetAppId();
    static std::optional<std::string> GetUserProperty(std::string_view name);

    static void Install(Hooks hooks);
    static bool Installed();
    static void Uninstall();   // tests

private:
    static Hooks& Current();
};

}  // namespace Quenor::Ostrel
