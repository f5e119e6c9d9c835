/*
 * Brings up the Firebase service and passes events, user properties and crash data to it.
 * FirebaseSDK runs the start-up chain: a dependency check whose reply fixes the status, starts the
 * services that build on it, submits what was queued and finally answers the waiting listeners.
 * Until then FirebaseAnalyticsManager puts what it is given into shared state. Afterwards events
 * pass through Send, which applies the rate cap, converts parameters and calls per-event
 * listeners. Ids are masked in the log lines here but reach the service unmasked.
 */
#include "framework/analytics/FirebaseAnalyticsManager.h"

#include <random>
#include <set>

#include "engine/core/Application.h"

#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "framework/analytics/Analytics.h"
#include "framework/analytics/AnalyticsCatalogue.h"
#include "framework/analytics/AnalyticsInternal.h"
#include "framework/analytics/EventRate.h"
#include "framework/core/Hash.h"
#include "framework/core/Initializer.h"
#include "framework/core/Log.h"
#include "framework/core/OstrelData.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/ResourceData.h"
#include "framework/platform/PushNotificationManager.h"
#include "framework/user/SessionTracker.h"

namespace Quenor::Ostrel {

namespace {

// The status has three states: empty until the dependency check has answered, then true or false.
// Listeners wait here only while it is empty.
struct ChainState {
    std::optional<bool> status;
    ListenerDelegate<bool> onInitialized;
};

ChainState& C() {
    static ChainState c;
    return c;
}

// Parameters that carry an id: shown masked in release logs.
bool IsIdEvent(const std::string& name) {
    static const std::set<std::string> events = {AnalyticsEvents::UserIdSet, AnalyticsEvents::AfIdSet,
                                                 AnalyticsEvents::DeviceIdHash, AnalyticsEvents::FacebookLogin,
                                                 AnalyticsEvents::FacebookLogout};
    return events.count(name) > 0;
}

// Masks just the parameter keyed "id", and only for the events listed above. It works on a copy,
// so the data that is sent stays as it was.
std::string LoggedParamsJson(const std::string& eventName, const EventParams& params) {
    if (!IsIdEvent(eventName)) return ParamsJson(params);
    EventParams shown;
    for (const auto& p : params) {
        if (p.Key() == "id") shown.emplace_back(p.Key(), AnalyticsInternal::Mask(p.ValueText()));
        else shown.push_back(p);
    }
    return ParamsJson(shown);
}

// The list is moved out and reset before anyone is called, so a listener that adds or removes
// another does not alter the list being run. Callers set the status first, so a listener added
// meanwhile is answered at once.
void Answer(bool available) {
    auto listeners = std::move(C().onInitialized);
    C().onInitialized = {};
    ListenerControlExtensions::SafeInvoke(listeners, available);
}

}  // namespace

std::optional<bool> FirebaseSDK::InitializationStatus() { return C().status; }

// The random id is made once and saved, so the result is the same on later launches while the
// preferences last. What is returned is a hash of that saved id; the saved text itself is not
// handed out.
std::string FirebaseSDK::HashedDeviceId() {
    std::string id = Engine::PlayerPrefs::GetString("DEZ.DeviceId");
    if (id.empty()) {
        // Several sources are joined so that two installs hardly ever get the same id: a stack
        // address, the app version and two random draws.
        id = Hash::GetSHA256Hash(std::to_string(reinterpret_cast<std::uintptr_t>(&id)) + Engine::Application::Version() +
                                 std::to_string(std::random_device{}()) + std::to_string(std::random_device{}()));
        Engine::PlayerPrefs::SetString("DEZ.DeviceId", id);
    }
    return Hash::GetSHA256Hash(id);
}

void FirebaseSDK::Init() {
    Log::Info("DATA", "Firebase trying to initialize");
    std::string hashed = HashedDeviceId();
    Log::Info("DATA", "Firebase hashed device ID: " + AnalyticsInternal::Mask(hashed));
    // The rest of the start-up runs in the reply, which may come after Init has returned; the hash
    // is therefore captured by value.
    AnalyticsServices::Analytics().CheckAndFixDependencies([hashed](DependencyStatus answer) {
        if (answer != DependencyStatus::Available) {
            Log::Error("DATA", "Could not resolve all Firebase dependencies: " + ToString(answer));
            // After a failed check none of the steps below run, but listeners still hear false, so
            // they are not left waiting.
            C().status = false;
            Answer(false);
            return;
        }
        Log::Info("DATA", "Successfully initialized Firebase");
        if (SessionTracker::IsFirstOpen()) {
            std::vector<ServiceParam> params{{"id", hashed}};
            // Goes straight to the service rather than through Send, so neither the queue nor the
            // rate cap applies to it.
            AnalyticsServices::Analytics().LogEvent(AnalyticsEvents::DeviceIdHash, &params);
        }
        C().status = true;
        // Listeners are answered last, so by the time they hear true, remote config and push
        // set-up have been started and the queue has been submitted.
        RemoteConfigManager::Init();
        Analytics::SubmitQueuedObjects();
        SetInstallationId();
        PushNotificationManager::Init();
        Answer(true);
    });
}

void FirebaseSDK::AddInitializationListener(Listener<bool> action) {
    // This asks whether an answer exists, not whether it was true: a failed start also calls the
    // listener at once, with false.
    if (C().status) {
        ListenerControlExtensions::SafeInvoke(action, *C().status);
        return;
    }
    C().onInitialized.Add(std::move(action));
}

void FirebaseSDK::RemoveInitializationListener(const Listener<bool>& action) {
    // Once the status is known, the waiting list has been emptied, so there is nothing to remove.
    if (!C().status) C().onInitialized.Remove(action);
}

// If the lookup fails, the user property is simply left as it is.
void FirebaseSDK::SetInstallationId() {
    AnalyticsServices::Analytics().GetInstallationId([](bool ok, std::string id) {
        if (!ok) return;
        Log::Info("DATA", "Setting Firebase installation ID: " + AnalyticsInternal::Mask(id));
        Analytics::SetUserProperty(UserProperties::InstallationId, id);
    });
}

// Waiting listeners are dropped without being called.
void FirebaseSDK::Reset() { C() = ChainState{}; }

// --- back-end ---

void FirebaseAnalyticsManager::InitInternal() { FirebaseSDK::Init(); }

// Narrow numbers are widened to the two numeric types used for the service: int32 3 becomes int64
// 3, float 0.5 becomes double 0.5. An empty value yields nullopt, and Send leaves that parameter
// out. Types not named here go out as JSON text.
std::optional<ServiceParam> FirebaseAnalyticsManager::ToFirebaseParameter(const EventParam& param) {
    const auto& v = param.Value();
    if (std::holds_alternative<std::monostate>(v)) return std::nullopt;
    if (auto* i = std::get_if<std::int32_t>(&v)) return ServiceParam{param.Key(), static_cast<std::int64_t>(*i)};
    if (auto* l = std::get_if<std::int64_t>(&v)) return ServiceParam{param.Key(), *l};
    if (auto* f = std::get_if<float>(&v)) return ServiceParam{param.Key(), static_cast<double>(*f)};
    if (auto* d = std::get_if<double>(&v)) return ServiceParam{param.Key(), *d};
    if (auto* s = std::get_if<std::string>(&v)) return ServiceParam{param.Key(), *s};
    return ServiceParam{param.Key(), param.ValueJson()};
}

void FirebaseAnalyticsManager::LogEvent(const std::string& eventName) { Send(eventName, nullptr); }
void FirebaseAnalyticsManager::LogEvent(const std::string& eventName, const EventParams& parameters) { Send(eventName, &parameters); }

// The path of each event logged through this class. A null pointer means an event without
// parameters, which is kept apart from an empty list. The order matters: a queued event has not
// yet used up its rate cap, and a capped one reaches neither the service nor the listeners.
void FirebaseAnalyticsManager::Send(const std::string& eventName, const EventParams* parameters) {
    if (!Initialized()) {
        Log::Warning("DATA", "Firebase not initialized, queued event: " + eventName);
        // The parameters are copied because the pointer belongs to the caller and may be gone when
        // the queue is submitted.
        S().queuedEvents.emplace_back(eventName, parameters ? std::optional<EventParams>(*parameters) : std::nullopt);
        return;
    }
    if (!EventRate::CheckFirebaseEvent(eventName, parameters)) {
        Log::Info("DATA", "Skipped logging event " + eventName + " because of log rate cap.");
        return;
    }
    std::vector<ServiceParam> converted;
    if (parameters)
        for (const auto& p : *parameters)
            if (auto c = ToFirebaseParameter(p)) converted.push_back(std::move(*c));
    const auto& attached = GetAttachedUserProperties(eventName);
    // The level is tested first so that no copy or JSON text is built when info logs are off.
    if (Log::CompareLevel(LogLevel::Info)) {
        if (parameters || attached) {
            EventParams shown = parameters ? *parameters : EventParams{};
            if (attached)
                for (const auto& name : *attached)
                    if (auto value = GetUserProperty(name)) shown.emplace_back("UP_" + name, *value);
            Log::Info("DATA", "Event is logged: " + eventName + " (" + LoggedParamsJson(eventName, shown) + ")");
        } else {
            Log::Info("DATA", "Event is logged: " + eventName);
        }
    }
    // Debug runs stop after the log line: nothing is sent and the event listeners are not called.
    if (Initializer::IsDebug) return;
    // Attached user properties travel as extra text parameters: a property "rank" with the value
    // "7" arrives as "UP_rank" = "7". Those without a value are left out.
    if (attached)
        for (const auto& name : *attached)
            if (auto value = GetUserProperty(name)) converted.push_back(ServiceParam{"UP_" + name, *value});
    if (parameters || attached) AnalyticsServices::Analytics().LogEvent(eventName, &converted);
    else AnalyticsServices::Analytics().LogEvent(eventName, nullptr);
    auto listeners = S().eventListeners.find(eventName);
    if (listeners != S().eventListeners.end()) {
        // The delegate is copied so that a listener which changes the map does not disturb the one
        // being run. Listeners get the caller's parameters without the UP_ additions.
        auto delegate = listeners->second;
        delegate(parameters ? *parameters : EventParams{});
    }
}

// Clears or sets a property. Setting goes in order: change event, local store, save, listeners,
// then the service; listeners can thus count on the new value being saved.
void FirebaseAnalyticsManager::SetUserProperty(const std::string& name, const std::optional<std::string>& value) {
    if (!Initialized()) {
        S().queuedUserProperties.emplace_back(name, value);
        return;
    }
    const UserPropertyConfig* config = FindConfig(name);
    // A name without a config entry is treated like a null or empty value: it is removed locally
    // and cleared at the service.
    if (!config || !value || value->empty()) {
        auto& stored = S().userPropertyDict;
        auto it = std::find_if(stored.begin(), stored.end(), [&](const auto& e) { return e.first == name; });
        if (it != stored.end()) {
            stored.erase(it);
            SaveUserProperties();
        }
        AnalyticsServices::Analytics().SetUserProperty(name, std::nullopt);
        Log::Warning("DATA", name + " is a null user property");
        return;
    }
    // Copied so that the later check of isProperty does not depend on the config pointer staying
    // valid through the event and the listeners.
    UserPropertyConfig entry = *config;
    std::optional<std::string> old = GetUserProperty(name);
    // The first value is logged as a change too, because a missing old value differs from any
    // text. Going from "3" to "4" logs both, while setting "4" again logs nothing.
    if (entry.logChanges && old != value)
        LogEvent("UP_changed_" + name, EventParams{EventParam("value", *value), EventParam("old", old)});
    if (auto* stored = FindStored(name)) *stored = *value;
    else S().userPropertyDict.emplace_back(name, *value);
    SaveUserProperties();
    ListenerControlExtensions::SafeInvoke(OnUserPropertyChanged, name);
    // Properties without this flag are stored and announced inside the app only; they are not set
    // at the service.
    if (entry.isProperty) {
        AnalyticsServices::Analytics().SetUserProperty(name, value);
        Log::Info("DATA", "Setting user property " + name + ": " + *value);
    }
}

void FirebaseAnalyticsManager::SetUserId(const std::string& userId) {
    if (!Initialized()) {
        // One slot and not a queue: before start-up the last id set replaces earlier ones.
        S().userId = userId;
        return;
    }
    // An empty id is ignored, so the service keeps the one it had.
    if (userId.empty()) {
        Log::Warning("DATA", "User ID is null");
        return;
    }
    AnalyticsServices::Analytics().CrashSetUserId(userId);
    AnalyticsServices::Analytics().SetUserId(userId);
    Log::Info("DATA", "Setting crashlytics/firebase user id: " + AnalyticsInternal::Mask(userId));
}

void FirebaseAnalyticsManager::SetCustomKey(const std::string& key, const std::string& value) {
    if (!Initialized()) {
        S().queuedCustomKeys.emplace_back(key, value);
        return;
    }
    AnalyticsServices::Analytics().CrashSetCustomKey(key, value);
}

void FirebaseAnalyticsManager::LogException(std::exception_ptr exception) {
    if (!Initialized()) {
        // The exception_ptr keeps the exception object alive until the queue is submitted.
        S().queuedCrashlyticsExceptions.push_back(exception);
        return;
    }
    // The crash service takes text, so the exception is turned into a description first; the local
    // log gets the exception itself.
    AnalyticsServices::Analytics().CrashRecordException(Engine::Debug::Describe(exception));
    Log::Exception("EXEC", exception);
}

void FirebaseAnalyticsManager::CrashlyticsLog(const std::string& message) {
    if (!Initialized()) {
        S().queuedCrashlyticsLogs.push_back(message);
        return;
    }
    AnalyticsServices::Analytics().CrashLog(message);
}

std::string FirebaseAnalyticsManager::GetServiceLog() {
    return std::string("Firebase Analytics initialized: ") + (Initialized() ? "True" : "False");
}

// Without the data instance the result is an empty string.
std::string FirebaseAnalyticsManager::GetAppId() { return OstrelData::Instance() ? OstrelData::GetAnalyticsAppId() : std::string(); }

// Reports the price twice, in dollars as "usd" and in the buyer's currency as "value", which
// "currency" belongs to. It goes through LogEvent, so a purchase made before start-up is queued.
void FirebaseAnalyticsManager::LogIAPEvent(const std::string& transactionId, const std::string& name, float localRevenue,
                                           const std::string& localCurrency, float usdRevenue, int purchaseCount) {
    LogEvent(AnalyticsEvents::IAP, EventParams{EventParam("name", name), EventParam("usd", usdRevenue),
                                               EventParam("value", localRevenue), EventParam("currency", localCurrency),
                                               EventParam("transaction_id", transactionId),
                                               EventParam("store", AnalyticsInternal::StoreName(ResourceData::GetStore())),
                                               EventParam("count", purchaseCount)});
}

void FirebaseAnalyticsManager::LogAdImpressionEvent(const std::string& platform, const std::string& source,
                                                    const std::string& adUnitName, const std::string& format,
                                                    std::optional<double> value, const std::string& currency) {
    EventParams params{EventParam("ad_platform", platform), EventParam("ad_source", source),
                       EventParam("ad_unit_name", adUnitName), EventParam("ad_format", format)};
    // An unknown value is left out instead of being sent as 0, which would read as an impression
    // that earned nothing.
    if (value) params.emplace_back("value", *value);
    params.emplace_back("currency", currency);
    LogEvent(AnalyticsEvents::AdImpression, params);
}

}  // namespace Quenor::Ostrel
