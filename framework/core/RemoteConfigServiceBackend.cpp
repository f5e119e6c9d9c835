/*
 * Drives the hosted client's fetch cycle and turns its outcome into the fetch status. Init applies
 * the client settings, and their completion starts a fetch whose continuation records the result.
 * Continuations hold only weak pointers, so one that completes after the back-end is gone does
 * nothing. Going to the background can start another round, which ends in the periodic callbacks.
 */
#include "framework/core/RemoteConfigServiceBackend.h"

#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/PlayerPrefs.h"
#include "framework/core/AsyncTask.h"
#include "framework/core/EngineHub.h"
#include "framework/core/Log.h"
#include "framework/core/RemoteConfigClient.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/RemoteConfigSeams.h"
#include "framework/core/RoutineRunner.h"
#include "framework/core/Tag.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {
// Adding and removing both build the listener here, so the two calls use the same target, method
// and name.
Listener<bool> PauseListener(RemoteConfigServiceBackend* backend) {
    return Kelvar::Bind(backend, &RemoteConfigServiceBackend::PeriodicFetch, "PeriodicFetch");
}
}  // namespace

RemoteConfigServiceBackend::~RemoteConfigServiceBackend() {
    // The listener is bound to a raw pointer, so it must not outlive the object. The flag is set
    // only by Init, so a back-end that was never initialised has nothing to remove.
    if (_listening) BaseEngineHub::RemovePauseListener(PauseListener(this));
}

void RemoteConfigServiceBackend::Init() {
    std::weak_ptr<BaseRemoteConfigManager> weak = weak_from_this();
    AsyncTask settings = RemoteConfigClient::DefaultInstance().SetConfigSettingsAsync(
        ConfigSettings{FETCH_TIMEOUT_MS, MINIMUM_FETCH_INTERVAL_MS});
    // The fetch waits for the settings task, so the one-minute timeout and zero minimum interval
    // are handed over first. FetchTask ignores its argument, so the fetch starts whatever the
    // outcome of the settings.
    RemoteConfigClient::ContinueWithOnMainThread(settings, [weak](const AsyncTask& finished) {
        if (auto self = std::static_pointer_cast<RemoteConfigServiceBackend>(weak.lock())) self->FetchTask(finished);
    });
    RoutineRunner::Invoke(WaitForFetch());
    // The handle is kept so that HandleFetchResult can cancel this timer once a result arrives.
    _timeoutRoutine = RoutineRunner::InvokeAfterSecondsRealtime([] { InvokeCallbacks(); }, TIMEOUT_DURATION_SEC);
    BaseEngineHub::AddPauseListener(PauseListener(this));
    _listening = true;
}

// The empty task only fills the parameter that FetchTask has for use as a continuation.
void RemoteConfigServiceBackend::Fetch() { FetchTask(AsyncTask()); }

void RemoteConfigServiceBackend::FetchTask(const AsyncTask&) {
    std::weak_ptr<BaseRemoteConfigManager> weak = weak_from_this();
    AsyncTask fetch = RemoteConfigClient::DefaultInstance().FetchAndActivateAsync();
    RemoteConfigClient::ContinueWithOnMainThread(fetch, [weak](const AsyncTask& finished) {
        if (auto self = std::static_pointer_cast<RemoteConfigServiceBackend>(weak.lock())) self->HandleFetchResult(finished);
    });
}

// Every branch gives _FetchStatus a value, so after the first result the status is known and new
// Listener<bool> listeners are called at once.
void RemoteConfigServiceBackend::HandleFetchResult(const AsyncTask&) {
    RoutineRunner::Stop(_timeoutRoutine);
    const ConfigInfo& info = RemoteConfigClient::DefaultInstance().Info();
    switch (info.LastFetchStatus) {
        case LastFetchStatus::Success: {
            Log::InfoSilent(Tag::DATA, "Remote config fetch completed");
            const std::string version = Engine::Application::Version();
            // The app version is stored before the check for empty configs, so a fetch that brings
            // only empty values still counts as the last successful one.
            Engine::PlayerPrefs::SetString(LAST_SUCCESSFUL_FETCH_VERSION, version);
            RemoteConfigSeams::SetCustomKey("last_rc_fetch", "success");
            RemoteConfigSeams::SetCustomKey("last_rc_fetch_version", version);
            // Success alone is not enough for a true status: at least one value must be non-empty.
            // Otherwise the status is false and "rc_fetch_empty" is reported as "true".
            _FetchStatus = !IsConfigsEmpty();
            RemoteConfigSeams::SetCustomKey("rc_fetch_empty", *_FetchStatus ? "false" : "true");
            break;
        }
        case LastFetchStatus::Failure:
            _FetchStatus = false;
            Log::Info(Tag::DATA, "Remote config fetch failed");
            RemoteConfigSeams::SetCustomKey("last_rc_fetch", ToString(info.LastFetchFailureReason));
            // This reports the version stored by the last successful fetch, which may be older
            // than the running app.
            RemoteConfigSeams::SetCustomKey("last_rc_fetch_version",
                                            Engine::PlayerPrefs::GetString(LAST_SUCCESSFUL_FETCH_VERSION, ""));
            break;
        case LastFetchStatus::Pending:
            _FetchStatus = false;
            Log::Info(Tag::DATA, "Remote config fetch is pending");
            break;
        default: _FetchStatus = false; break;
    }
}

std::string RemoteConfigServiceBackend::GetValueInternal(const std::string& key) {
    return RemoteConfigClient::DefaultInstance().GetValue(key);
}

std::string RemoteConfigServiceBackend::SerializeLastFetchedValues() {
    // This is the same text form the panel uses for its stored overrides.
    return SerializeValues(RemoteConfigClient::DefaultInstance().AllValues());
}

// True for no entries at all as well as for entries that are all empty; a single non-empty value
// makes it false.
bool RemoteConfigServiceBackend::IsConfigsEmpty() const {
    for (const auto& entry : RemoteConfigClient::DefaultInstance().AllValues())
        if (!entry.second.empty()) return false;
    return true;
}

void RemoteConfigServiceBackend::PeriodicFetch(bool paused) {
    if (!paused) return;
    try {
        // The period is read like any other remote value, so a missing or unreadable one becomes
        // 0, and a fetch is then due after one full hour.
        const int interval = RemoteConfigManager::GetIntValue(FETCH_PERIOD_KEY, 0);
        const Engine::TimeSpan elapsed = Engine::WallClock::Now() - RemoteConfigClient::DefaultInstance().Info().FetchTime;
        // The division drops part hours: with a period of 6, an age of 6 h 59 min counts as 6 and
        // does nothing, while 7 h fetches again. The absolute value handles a clock set back, so a
        // fetch time 7 h in the future also counts as 7.
        const long long hours = std::llabs(elapsed.Ticks() / Engine::TimeSpan::TicksPerHour);
        if (hours > interval) Refetch();
    } catch (const std::exception& e) {
        Log::Error(Tag::DATA, std::string("Handled:") + e.what());
        // If the age cannot be worked out, the values are treated as due and fetched again.
        Refetch();
    }
}

void RemoteConfigServiceBackend::Refetch() {
    Fetch();
    RoutineRunner::Invoke(WaitForFetch());
    // This timer's handle is not kept, so an early result does not cancel it: the periodic
    // callbacks run after the full delay, unlike the start-up timer that HandleFetchResult stops.
    RoutineRunner::InvokeAfterSecondsRealtime([] { InvokePeriodicFetchCallbacks(); }, TIMEOUT_DURATION_SEC);
}

}  // namespace Quenor::Ostrel

// Type descriptions of RemoteConfigServiceBackend.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(RemoteConfigServiceBackend, "Quenor.Ostrel.RemoteConfig.RemoteConfigServiceBackend") {
    t.Module("Quenor.Ostrel").Base<BaseRemoteConfigManager>();
}
}  // namespace Quenor::Ostrel
