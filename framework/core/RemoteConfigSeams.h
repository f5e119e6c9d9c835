// What remote configuration asks of neighbouring services: the analytics back-end's
// application id, user properties, crash-report log and custom keys, the device's location and the
// framework's version. Each answer forwards to the platform's default until a test sets it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Quenor::Ostrel::RemoteConfigSeams {

// The analytics back-end's application id; none when it has none.
std::optional<std::string> GetAppId();
void SetAppId(std::optional<std::string> appId);

// The analytics user property as the back-end holds it; none when never set.
std::optional<std::string> GetUserProperty(std::string_view name);
void SetUserProperty(std::string name, std::optional<std::string> value);

void CrashReportLog(std::string_view message);
void SetCustomKey(std::string_view key, std::string_view value);

// The IP-based country when the location is confident, else none.
std::optional<std::string> ConfidentLocationCountry();
void SetConfidentLocationCountry(std::optional<std::string> country);
// The device's region code.
std::string Region();

// The framework's version and edition (the ResourceData asset's unless a test set them).
int OstrelVersion();
int OstrelEdition();
void SetOstrelVersion(int version, int edition);

// Tests: what the crash-report log and the custom keys received.
struct Record {
    std::function<void(std::string_view)> crashLog;
    std::function<void(std::string_view, std::string_view)> customKey;
};
void SetRecord(Record record);

// Tests: every answer back to the platform's default.
void Reset();

}  // namespace Quenor::Ostrel::RemoteConfigSeams
