/*
 * Loads a consent platform, shows its form and tracks the outcome in one shared status. LoadCMP
 * creates the platform and attaches the callbacks that move the status; the automatic and forced
 * routines poll that status frame by frame and show the form once it reads Loaded. A showing ends
 * when a callback sets Completed or FailedToShow. Closing the form also raises the stored show
 * count, which decides whether the loader is held and whether the player can revisit the form.
 */
#include "framework/privacy/TCFManager.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "framework/analytics/Analytics.h"
#include "framework/core/AppPauseTracker.h"
#include "framework/core/ConnectionListener.h"
#include "framework/core/Hash.h"
#include "framework/core/Initializer.h"
#include "framework/core/Log.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/core/OstrelRandom.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/ResourceData.h"
#include "framework/core/RoutineRunner.h"
#include "framework/core/UIElements.h"
#include "framework/platform/GeoLocation.h"
#include "framework/platform/PreciseLocale.h"
#include "framework/privacy/BaseCMP.h"
#include "framework/privacy/GdprManager.h"
#include "framework/privacy/GoogleCMP.h"
#include "framework/privacy/TCStringParser.h"


namespace Quenor::Ostrel::Privacy {

namespace {

// Matched exactly and in upper case. Both GB and UK are listed, so either code for that country is
// found.
constexpr std::array TCFCountries = {
    "AT", "BE", "BG", "HR", "CY", "CH", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE", "IT", "LV",
    "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "GB", "IS", "NO", "LI", "UK",
};
// Purpose 1 (store and access information on a device) of the core segment's consent bits.
constexpr int PURPOSE_1_BIT = 152;

struct State {
    TCFStatus status = TCFStatus::None;
    // Null until LoadCMP gets past its connection check.
    std::unique_ptr<BaseCMP> cmp;
    ListenerDelegate<> onConsentChanged;
    ListenerDelegate<> onCMPLoaded;
    // Limits the load-failure event to one until Reset.
    bool isFailEventSent = false;
};

State& S() {
    static State state;
    return state;
}

std::string Upper(std::string text) {
    // The unsigned char parameter matters: toupper has undefined behaviour for negative char
    // values.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Reads the status at the moment of the call, so callers set the new status first.
void LogStatusEvent(std::optional<float> duration = std::nullopt, const char* reason = nullptr) {
    EventParams params{EventParam("status", static_cast<int>(S().status)), EventParam("value", TCFManager::GetShowCount()),
                       EventParam("type", S().cmp ? S().cmp->Name() : std::string())};
    if (duration) params.emplace_back("dur", *duration);
    if (reason) params.emplace_back("reason", std::string(reason));
    Analytics::LogEvent("tcf_status", params);
}

// A random id of this install, made once; no hardware id leaves the device.
std::string InstallId() {
    std::string id = Engine::PlayerPrefs::GetString(TCFManager::INSTALL_ID_KEY);
    if (id.empty()) {
        id = OstrelRandom::GetHash(32);
        Engine::PlayerPrefs::SetString(TCFManager::INSTALL_ID_KEY, id);
    }
    return id;
}

// The install's random id goes out hashed, and only when the stored string grants purpose 1.
void LogDeviceIdHash() {
    // A malformed string, or one too short to hold the bit, counts as no grant and sends nothing.
    try {
        if (!TCStringParser::FieldOf(StoredTCString(), PURPOSE_1_BIT, 1)) return;
    } catch (const TCStringError&) {
        return;
    }
    Analytics::LogEvent("device_id_hash", EventParams{EventParam("id", Hash::GetSHA256Hash(InstallId()))});
}

void OnLoadCompleted(TCFStatus status) {
    // Kept because a late answer overwrites TimedOut. The automatic routine has ended by then, so
    // a late Loaded shows nothing by itself but lets a forced request show the form without
    // waiting.
    TCFStatus previous = S().status;
    S().status = status;
    if (status == TCFStatus::FailedToLoad && !S().isFailEventSent) {
        LogStatusEvent();
        S().isFailEventSent = true;
    }
    if (previous == TCFStatus::TimedOut) {
        if (status == TCFStatus::FailedToLoad) Log::Warning("PRV", "TCF failed to load after timeout");
        else Log::Warning("PRV", "TCF loaded after timeout, status: " + ToString(status));
    }
    Log::Info("PRV", "TCF status: " + ToString(status));
    if (status == TCFStatus::Loaded) ListenerControlExtensions::SafeInvoke(S().onCMPLoaded);
}

// FailedToShow is an end state too, and it releases the routine waiting on ShowEnded.
void OnFailedToShow() {
    Log::Warning("PRV", "TCF failed to show");
    S().status = TCFStatus::FailedToShow;
    LogStatusEvent();
}

void OnClosed() {
    Log::Info("PRV", "TCF completed");
    S().status = TCFStatus::Completed;
    LogStatusEvent();
    // Queued after the event above, so that event carries the count without this showing: the
    // first completed form reports 0. HasBeenShownBefore turns true once the dispatcher has run
    // the call.
    MainThreadDispatcher::Enqueue(&TCFManager::AddShowCount);
    LogDeviceIdHash();
}

void Show(float loadTime) {
    Log::Info("PRV", "TCF will be shown");
    S().cmp->Show();
    // Tells the opt-out side that TCF covers this player; ForcedShow leaves that status as it is.
    GdprManager::SetStatus(ConsentStatus::TCFHandled);
    LogStatusEvent(loadTime, "auto");
}

void ForcedShow(float loadTime) {
    Log::Info("PRV", "TCF will be shown");
    S().cmp->ForceShow();
    LogStatusEvent(loadTime, "forced");
}

bool ShowEnded() { return S().status == TCFStatus::FailedToShow || S().status == TCFStatus::Completed; }

Engine::Routine AutomaticRoutine() {
    // Only None moves to Loading. If the platform answered before this routine began, its result
    // stands and the loop is skipped.
    if (S().status == TCFStatus::None) S().status = TCFStatus::Loading;
    double elapsed = 0, previous = Engine::Time::RealtimeSinceStartup();
    Engine::NextFrame nextFrame;
    while (S().status == TCFStatus::Loading) {
        double now = Engine::Time::RealtimeSinceStartup();
        // Paused time is left out, but previous still moves on; otherwise the whole pause would be
        // added in the first frame after it.
        if (!AppPauseTracker::IsPaused()) elapsed += now - previous;
        previous = now;
        // Either limit ends the wait: the total loading time, or the time this routine itself has
        // waited.
        if (Initializer::LoadingTime() > Initializer::MaxInitialWaitTime() || elapsed > Initializer::MaxInitialWaitTime()) {
            Log::Info("PRV", "TCF timed out");
            S().status = TCFStatus::TimedOut;
            if (S().cmp) LogStatusEvent();
            co_return;
        }
        co_await nextFrame;
    }
    if (S().status == TCFStatus::Loaded) {
        // Set before Show, because a callback fired from inside it may already set an end state.
        // Setting Showing afterwards would overwrite that and leave the wait below without an end.
        S().status = TCFStatus::Showing;
        Show(Initializer::LoadingTime());
        Engine::WaitUntil ended{&ShowEnded};
        co_await ended;
        co_return;
    }
    Log::Info("PRV", "TCF not loaded: " + ToString(S().status));
}

void SetBlocker(bool active) {
    if (Engine::GameObject* blocker = UIElements::LoadingBlocker()) blocker->SetActive(active);
}

Engine::Routine ForcedRoutine() {
    // A load that ran out of time is waited for again, this time behind the blocker since the
    // player asked for the form.
    if (S().status == TCFStatus::TimedOut) {
        SetBlocker(true);
        S().status = TCFStatus::Loading;
    }
    float wait = 0;
    Engine::NextFrame nextFrame;
    while (S().status == TCFStatus::Loading) {
        // The limit must be exceeded, not just reached: with frames of 0.5 s, the wait goes on at
        // 3.0 and stops at 3.5.
        if (wait > TCFManager::MAX_FORCED_WAIT_TIME) {
            SetBlocker(false);
            co_return;
        }
        co_await nextFrame;
        wait += Engine::Time::UnscaledDeltaTime();
    }
    SetBlocker(false);
    // Completed is accepted as well, so a player who has already answered can open the form again.
    if (S().status == TCFStatus::Loaded || S().status == TCFStatus::Completed) {
        S().status = TCFStatus::Showing;
        ForcedShow(wait);
        Engine::WaitUntil ended{&ShowEnded};
        co_await ended;
        co_return;
    }
    Log::Info("PRV", "TCF not loaded: " + ToString(S().status));
}

// The configured name counts only in debug builds: any value but "google" gives the placeholder
// there and is ignored in a release build. The editor and the Arcade store use the placeholder
// regardless.
bool UsePlaceholder() {
    std::string name = RemoteConfigManager::GetStringValue("DEZ_consent_manager", std::string("google")).value_or("google");
    if (Engine::Application::IsEditor() || ResourceData::GetStore() == Store::Arcade) return true;
    // Switching the platform off remotely is a development tool only.
    return name != "google" && Engine::Application::IsDebugBuild();
}

}  // namespace

void TCFManager::Init() {
    // Loading starts from the location answer. If AskConsentAsync comes first it loads the
    // platform itself, and the later answer finds it in place.
    GeoLocation::RequestCountryCodeAsync(Listener<LocationData>([](LocationData) { LoadCMP(); }), 4);
}

void TCFManager::LoadCMP() {
    // Leaves without creating a platform, so the next AskConsentAsync tries again.
    if (!ConnectionListener::Reachable()) {
        Log::Info("PRV", "No internet connection, CMP will not be loaded");
        S().status = TCFStatus::FailedToLoad;
        return;
    }
    if (S().cmp) {
        Log::Info("PRV", "CMP already loaded");
        return;
    }
    // Clears the failure of an earlier offline attempt, which would otherwise make the automatic
    // routine skip its wait.
    S().status = TCFStatus::None;
    std::shared_ptr<ConsentSdk> sdk = ConsentSdk::Installed();
    if (UsePlaceholder() || !sdk) {
        Log::Info("PRV", "Using placeholder CMP");
        S().cmp = std::make_unique<CMPPlaceholder>();
    } else {
        Log::Info("PRV", "Using Google as CMP");
        S().cmp = std::make_unique<GoogleCMP>(sdk);
    }
    // Attached before Load, so a result reported during that call is not missed.
    S().cmp->onLoadCompleted.Add(Listener<TCFStatus>(&OnLoadCompleted, "OnLoadCompleted"));
    S().cmp->onClosed.Add(Listener<>(&OnClosed, "OnClosed"));
    S().cmp->onFailedToShow.Add(Listener<>(&OnFailedToShow, "OnFailedToShow"));
    S().cmp->Load();
}

bool TCFManager::IsLoaded() { return S().cmp != nullptr; }

Engine::RoutineHandle TCFManager::AskConsentAsync(bool forced) {
    if (!S().cmp) LoadCMP();
    return RoutineRunner::Invoke(forced ? ForcedRoutine() : AutomaticRoutine());
}

TCFStatus TCFManager::Status() { return S().status; }

bool TCFManager::LoaderHoldRequired() {
    // None holds as well, because the platform may not have begun loading yet. A player who has
    // completed the form before is not held.
    return (S().status == TCFStatus::Loading || S().status == TCFStatus::None) && !HasBeenShownBefore();
}

bool TCFManager::HasBeenShownBefore() { return GetShowCount() > 0; }
int TCFManager::GetShowCount() { return Engine::PlayerPrefs::GetInt(SHOW_COUNT_KEY, 0); }
void TCFManager::AddShowCount() { Engine::PlayerPrefs::SetInt(SHOW_COUNT_KEY, GetShowCount() + 1); }

bool TCFManager::IsUserInTCFCountry() {
    // The device's region stands in while there is no fresh location.
    std::string country = GeoLocation::IsFresh() ? Upper(GeoLocation::GetLocationData().CountryCode) : PreciseLocale::GetRegion();
    return std::find(TCFCountries.begin(), TCFCountries.end(), country) != TCFCountries.end();
}

void TCFManager::AddConsentChangeListener(Listener<> listener) { S().onConsentChanged.Add(std::move(listener)); }
void TCFManager::RemoveConsentChangeListener(const Listener<>& listener) { S().onConsentChanged.Remove(listener); }

void TCFManager::AddCMPLoadedListener(Listener<> listener) {
    // With the platform already loaded, the listener runs at once and is not stored.
    if (S().cmp && S().cmp->isLoaded()) {
        ListenerControlExtensions::SafeInvoke(listener);
        return;
    }
    S().onCMPLoaded.Add(std::move(listener));
}
void TCFManager::RemoveCMPLoadedListener(const Listener<>& listener) { S().onCMPLoaded.Remove(listener); }

// Borrowed pointer: null before a platform is created, and invalid after Reset, which destroys it.
BaseCMP* TCFManager::CMP() { return S().cmp.get(); }
void TCFManager::InvokeConsentChanged() { ListenerControlExtensions::SafeInvoke(S().onConsentChanged); }

void TCFManager::Reset() { S() = State{}; }

}  // namespace Quenor::Ostrel::Privacy
