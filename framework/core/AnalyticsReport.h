// What the kernel reports to analytics: handled exceptions, crash-report keys and log lines, and the
// two answers remote configuration asks of it (the app id and a user property).
//
// The analytics library installs itself here when it is part of the program; without it an
// exception is only logged under "EXEC" and the rest does nothing. Never throws to its caller.
#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Quenor::Ostrel {

class AnalyticsReport {
public:
    struct Hooks {
        std::function<void(std::exception_ptr)> logException;
        std::function<void(std::string_view key, std::string_view value)> setCustomKey;
        std::function<void(std::string_view message)> crashLog;
        std::function<std::string()> getAppId;
        std::function<std::optional<std::string>(std::string_view name)> getUserProperty;
    };

    // From any thread: a report made off the main thread is handed to it.
    static void LogException(std::exception_ptr exception) noexcept;
    static void SetCustomKey(std::string_view key, std::string_view value) noexcept;
    static void CrashReportLog(std::string_view message) noexcept;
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
