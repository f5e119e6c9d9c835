// Our client of the hosted remote-configuration service: one JSON object of keys and values,
// fetched over HTTP from the URL in the "RemoteConfigService" settings and activated as a whole.
//
// Fetches run on the routine runner and are polled on the main thread; the time-out is counted on
// the engine's real-time clock. A fetch asked for while one runs joins it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "framework/core/AsyncTask.h"

namespace Quenor::Ostrel {

enum class LastFetchStatus { Success, Failure, Pending };
// Why the last fetch failed: a bad reply or no connection (Error), refused for being too soon
// (Throttled), no reply within the time-out (TimedOut).
enum class FetchFailureReason { Invalid, Throttled, Error, TimedOut };
const char* ToString(FetchFailureReason reason);

struct ConfigSettings {
    std::uint64_t FetchTimeoutInMilliseconds = 60000;
    std::uint64_t MinimumFetchIntervalInMilliseconds = 43200000;
};

struct ConfigInfo {
    Ostrel::LastFetchStatus LastFetchStatus = Ostrel::LastFetchStatus::Pending;
    FetchFailureReason LastFetchFailureReason = FetchFailureReason::Invalid;
    // Local wall time of the last successful fetch; the minimum value before any.
    Engine::DateTime FetchTime;
};

class RemoteConfigClient {
public:
    static constexpr const char* SETTINGS_RESOURCE = "RemoteConfigService";

    static RemoteConfigClient& DefaultInstance();
    // A service URL is configured: the settings resource names one (or a test set one).
    static bool IsConfigured();
    static std::string ServiceUrl();
    // Tests: a URL in place of the settings resource's; none reads the resource again.
    static void SetServiceUrl(std::optional<std::string> url);

    AsyncTask SetConfigSettingsAsync(ConfigSettings settings);
    const ConfigSettings& Settings() const { return _settings; }
    // Succeeds when new values were activated; fails otherwise (the reason is in Info()).
    AsyncTask FetchAndActivateAsync();

    const ConfigInfo& Info() const { return _info; }
    std::vector<std::string> Keys() const;
    // The active values in the document's order.
    const std::vector<std::pair<std::string, std::string>>& AllValues() const { return _values; }
    // "" when the key has no value.
    std::string GetValue(std::string_view key) const;

    // Runs the continuation on the main thread, in the first frame after the task ended.
    static void ContinueWithOnMainThread(const AsyncTask& task, std::function<void(const AsyncTask&)> continuation);

    // Tests: a new default instance, the URL from the settings again.
    static void Reset();

private:
    void Complete(AsyncTask task, std::optional<std::vector<std::pair<std::string, std::string>>> values,
                  FetchFailureReason reason);
    friend struct RemoteConfigClientFetch;

    ConfigSettings _settings;
    ConfigInfo _info;
    std::vector<std::pair<std::string, std::string>> _values;
    std::optional<AsyncTask> _running;
    std::optional<double> _lastSuccessRealtime;
};

}  // namespace Quenor::Ostrel
