/*
 * Fetches a JSON object of configuration values over HTTP and swaps it in as a whole.
 * FetchAndActivateAsync() joins a running fetch, refuses one that comes too soon, or starts a
 * routine that waits for the reply and parses it. Each of these outcomes but the join ends in
 * Complete(), which updates the values and status before it ends the task. The default instance
 * and the service URL live in one shared state that Reset() clears.
 */
#include "framework/core/RemoteConfigClient.h"

#include <cmath>
#include <memory>
#include <stdexcept>

#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "framework/core/BaseRemoteConfigManager.h"
#include "framework/core/Log.h"
#include "framework/core/OstrelJson.h"
#include "framework/core/Tag.h"
#include "framework/core/RoutineRunner.h"

namespace Quenor::Ostrel {

namespace {

struct ClientState {
    std::unique_ptr<RemoteConfigClient> instance;
    std::optional<std::string> testUrl;
    // No value means not read yet; an empty string means read, with no URL found.
    std::optional<std::string> settingsUrl;   // read once from the resource
};
ClientState& State() {
    static ClientState s;
    return s;
}

// Ends the transfer when the routine goes away before the reply came.
struct AbortUnlessDone {
    std::shared_ptr<Engine::HttpOperation> op;
    // Runs when the coroutine frame is destroyed, including while it is suspended. After a
    // finished transfer it does nothing.
    ~AbortUnlessDone() {
        if (op && !op->IsDone()) op->Abort();
    }
};

// Both parameters are taken by value so that the coroutine frame owns them; references could
// dangle once the routine suspends.
Engine::Routine Continue(AsyncTask task, std::function<void(const AsyncTask&)> continuation) {
    Engine::WaitUntil ended([task] { return task.IsDone(); });
    co_await ended;
    if (continuation) continuation(task);
}

}  // namespace

struct RemoteConfigClientFetch {
    static Engine::Routine Run(AsyncTask task, std::string url, double timeoutSeconds) {
        Engine::HttpRequest request;
        request.url = std::move(url);
        // Rounded up because the request takes whole seconds: 1500 ms arrives as 1.5 and becomes
        // 2, so the transfer's own limit does not cut in before the exact check below.
        request.timeoutSeconds = static_cast<int>(std::ceil(timeoutSeconds));
        request.maxBodyBytes = BaseRemoteConfigManager::MAX_DOCUMENT_BYTES;
        auto op = Engine::Http::Send(std::move(request));
        AbortUnlessDone guard{op};
        const double start = Engine::Time::RealtimeSinceStartup();
        Engine::WaitUntil answered([op, start, timeoutSeconds] {
            return op->IsDone() || Engine::Time::RealtimeSinceStartup() - start >= timeoutSeconds;
        });
        co_await answered;
        // Looked up after the wait, since a reference taken before it would dangle if Reset() had
        // destroyed the instance meanwhile.
        RemoteConfigClient& client = RemoteConfigClient::DefaultInstance();
        if (!op->IsDone()) {
            op->Abort();
            client.Complete(task, std::nullopt, FetchFailureReason::TimedOut);
            co_return;
        }
        Engine::HttpResponse response = op->Response();
        if (response.result == Engine::HttpResult::TooLarge) {
            Log::Error(Tag::DATA, "The remote configuration document is refused: " + response.error + "; the last fetched values stay");
            client.Complete(task, std::nullopt, FetchFailureReason::Invalid);
            co_return;
        }
        if (!response.Succeeded()) {
            client.Complete(task, std::nullopt,
                            response.result == Engine::HttpResult::TimedOut ? FetchFailureReason::TimedOut : FetchFailureReason::Error);
            co_return;
        }
        // Stays empty unless the body is a JSON object, and empty means failure. The body {} is
        // different: it gives a present but empty list, which succeeds and clears all values.
        std::optional<std::vector<std::pair<std::string, std::string>>> values;
        try {
            JsonObject document = OstrelJson::Deserialize(response.body);
            if (const JsonDict* members = document.AsDict()) {
                values.emplace();
                for (const auto& [key, value] : *members) values->emplace_back(key, value.ToString());
            }
        } catch (const std::exception&) {
            // An exception halfway through must not leave a partial list that would be activated.
            values.reset();
        }
        // The reason counts only if values is empty.
        client.Complete(task, std::move(values), FetchFailureReason::Error);
    }
};

const char* ToString(FetchFailureReason reason) {
    switch (reason) {
        case FetchFailureReason::Invalid: return "Invalid";
        case FetchFailureReason::Throttled: return "Throttled";
        case FetchFailureReason::Error: return "Error";
        case FetchFailureReason::TimedOut: return "TimedOut";
    }
    return "Invalid";
}

RemoteConfigClient& RemoteConfigClient::DefaultInstance() {
    auto& s = State();
    if (!s.instance) s.instance = std::make_unique<RemoteConfigClient>();
    return *s.instance;
}

std::string RemoteConfigClient::ServiceUrl() {
    auto& s = State();
    if (s.testUrl) return *s.testUrl;
    if (!s.settingsUrl) {
        // Stored before the read, so a missing or broken resource is not loaded again on every
        // call.
        s.settingsUrl = std::string();
        if (auto text = Engine::Resources::LoadText(SETTINGS_RESOURCE)) {
            try {
                JsonObject settings = OstrelJson::Deserialize(*text);
                if (const JsonDict* members = settings.AsDict())
                    if (const JsonObject* url = members->Find("url")) s.settingsUrl = url->ToString();
            } catch (const std::exception&) {
                // A broken settings file means no service: the defaults serve.
            }
        }
    }
    return *s.settingsUrl;
}

bool RemoteConfigClient::IsConfigured() { return !ServiceUrl().empty(); }

// Passing no value uncovers the settings URL, which stays cached if it was read before.
void RemoteConfigClient::SetServiceUrl(std::optional<std::string> url) { State().testUrl = std::move(url); }

AsyncTask RemoteConfigClient::SetConfigSettingsAsync(ConfigSettings settings) {
    // Applies from the next fetch; a running one already has its time-out.
    _settings = settings;
    AsyncTask task;
    task.TrySetResult();
    return task;
}

AsyncTask RemoteConfigClient::FetchAndActivateAsync() {
    // The caller gets the running task, so both callers see the same result.
    if (_running && !_running->IsDone()) return *_running;
    AsyncTask task;
    const double now = Engine::Time::RealtimeSinceStartup();
    // Only successes start the interval, so a failed fetch may be retried at once. With the
    // default of 43200000 ms (12 hours), a success at 100 s and a call at 160 s give 60000, which
    // is smaller, so the call is throttled.
    if (_lastSuccessRealtime && (now - *_lastSuccessRealtime) * 1000.0 < static_cast<double>(_settings.MinimumFetchIntervalInMilliseconds)) {
        Complete(task, std::nullopt, FetchFailureReason::Throttled);
        return task;
    }
    // Recorded before the routine starts, so a call made during the fetch finds it.
    _running = task;
    RoutineRunner::Invoke(RemoteConfigClientFetch::Run(task, ServiceUrl(), static_cast<double>(_settings.FetchTimeoutInMilliseconds) / 1000.0));
    return task;
}

void RemoteConfigClient::Complete(AsyncTask task, std::optional<std::vector<std::pair<std::string, std::string>>> values,
                                  FetchFailureReason reason) {
    if (values) {
        // Keys missing from the new document disappear; nothing is merged.
        _values = std::move(*values);
        _info.LastFetchStatus = LastFetchStatus::Success;
        _info.FetchTime = Engine::WallClock::Now();
        // The interval uses the real-time clock, so changing the device's date does not affect it.
        _lastSuccessRealtime = Engine::Time::RealtimeSinceStartup();
        task.TrySetResult();
    } else {
        // A failure, throttling included, leaves the values and FetchTime as they were.
        _info.LastFetchStatus = LastFetchStatus::Failure;
        _info.LastFetchFailureReason = reason;
        task.TrySetException(std::make_exception_ptr(std::runtime_error(std::string("Remote config fetch failed: ") + ToString(reason))));
    }
}

std::vector<std::string> RemoteConfigClient::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_values.size());
    for (const auto& entry : _values) keys.push_back(entry.first);
    return keys;
}

std::string RemoteConfigClient::GetValue(std::string_view key) const {
    // A linear search in document order that returns the first match. A stored empty string looks
    // the same as a missing key.
    for (const auto& [k, v] : _values)
        if (k == key) return v;
    return {};
}

void RemoteConfigClient::ContinueWithOnMainThread(const AsyncTask& task, std::function<void(const AsyncTask&)> continuation) {
    RoutineRunner::Invoke(Continue(task, std::move(continuation)));
}

// Destroys the default instance, so references obtained from DefaultInstance() must not be kept
// across this call.
void RemoteConfigClient::Reset() {
    auto& s = State();
    s.instance.reset();
    s.testUrl.reset();
    s.settingsUrl.reset();
}

}  // namespace Quenor::Ostrel
