/*
 * Picks one attribution back-end on first use and routes install-source data, events and revenue
 * through it. Early initialisation sets the server host, sets up the SDK, marks the shared state
 * as initialised and then sends the events queued until then; a separate later call starts the
 * SDK. The SDK's conversion callback arrives as JSON text, is parsed, turned into a record, saved
 * in PlayerPrefs, logged as an analytics event and handed to waiting listeners. The queue, the
 * listeners and the cached record live in one shared struct and not in the back-end object, so
 * they outlast a change of back-end.
 */
#include "framework/analytics/AppsFlyer.h"

#include <cctype>
#include <cstdlib>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "framework/analytics/Analytics.h"
#include "framework/analytics/AnalyticsCatalogue.h"
#include "framework/analytics/AnalyticsInternal.h"
#include "framework/analytics/AnalyticsServices.h"
#include "framework/analytics/EventRate.h"
#include "framework/analytics/RecordingServices.h"
#include "framework/core/Initializer.h"
#include "framework/core/Log.h"
#include "framework/core/OstrelData.h"
#include "framework/core/OstrelJson.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/ResourceData.h"
#include "framework/core/SuperUser.h"

namespace Quenor::Ostrel {

namespace {

// Function-local static, so the pointer exists before its first use whatever the order in which
// other static objects are built.
std::shared_ptr<BaseAttributionManager>& Instance() {
    static std::shared_ptr<BaseAttributionManager> instance;
    return instance;
}

// Reads the settings on each call and has no prefix. CheckHostData also borrows the name from here
// when remote configuration gives only a prefix.
AppsflyerHostData DefaultHost() { return {"", AnalyticsServiceSettings::Get().AttributionHost}; }

void SetHost(const AppsflyerHostData& host) { AnalyticsServices::Attribution().SetHost(host.Prefix, host.Name); }

// One DNS label: 1 to 63 characters, lower-case letters, digits and inner hyphens. "a-1" passes;
// "-a", "a-" and "A" fail. A dot fails too, which is what limits a host prefix to a single label.
bool IsLabel(std::string_view label) {
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
    // The cast matters: the cctype functions are undefined for negative char values, which bytes
    // above 127 can have.
    for (char c : label)
        if (!(std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '-')) return false;
    return true;
}

// Cuts the name at each dot and tests every piece as a label. "a.b" gives "a" and "b"; "a..b" and
// "a." each yield an empty piece and are refused, so a trailing dot is not accepted. 253 is the
// DNS limit for a whole name in text form.
bool IsHostName(std::string_view name) {
    if (name.empty() || name.size() > 253) return false;
    std::size_t start = 0;
    for (;;) {
        std::size_t dot = name.find('.', start);
        if (!IsLabel(name.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start))) return false;
        if (dot == std::string_view::npos) return true;
        start = dot + 1;
    }
}

// True for the base itself or a name below it at a label border. With base "b.c", "a.b.c" passes
// because the character before the suffix is a dot, while "xxb.c" ends the same way but has an x
// there and fails. The size test comes first, so neither the substr nor the index can run below
// zero. An empty base matches nothing.
bool IsUnder(std::string_view name, std::string_view base) {
    if (base.empty()) return false;
    if (name == base) return true;
    return name.size() > base.size() + 1 && name.substr(name.size() - base.size()) == base && name[name.size() - base.size() - 1] == '.';
}

// Takes the host from the configuration just fetched. A failed fetch leaves the host that
// EarlyInit chose.
void OnFirstFetch(bool success) {
    if (success) AppsflyerAttributionManager::CheckHostData();
}

std::string Text(const JsonObject& value) { return value.ToString(); }

}  // namespace

// --- conversion record ---

std::string ConversionData::ToJson() const {
    // Quotes both the name and the value, so quotation marks or backslashes in a campaign name
    // cannot break the JSON.
    auto f = [](const char* name, const std::string& v) { return JsonQuote(name) + ":" + JsonQuote(v); };
    // The key order is fixed on purpose of use: SetConversionData compares this text with the
    // stored text to spot a repeat. Adding, renaming or reordering a key makes stored records
    // differ once, so the conversion event is logged again for existing installs. FromJson must
    // use the same key names.
    return "{" + f("ReferrerID", ReferrerID) + "," + f("CampaignName", CampaignName) + "," + f("MediaSource", MediaSource) + "," +
           f("SiteId", SiteId) + "," + f("RetargetingType", RetargetingType) + "," + f("Agency", Agency) + "," +
           f("AFStatus", AFStatus) + "," + f("InstallTime", InstallTime) + "," + f("ClickTime", ClickTime) +
           ",\"CPI\":" + InvariantText(CPI) + "," + f("Channel", Channel) + "}";
}

// Starts from an empty record and fills in what it finds, so a missing key keeps its default. Text
// that cannot be parsed gives an empty record and a warning, not an exception.
ConversionData ConversionData::FromJson(const std::string& json) {
    ConversionData data;
    try {
        JsonObject node = OstrelJson::Deserialize(json);
        const JsonDict* d = node.AsDict();
        if (!d) return data;
        // Accepts text values only; a number or null under one of these keys leaves the field
        // empty.
        auto text = [d](const char* key, std::string& out) {
            if (auto* v = d->Find(key); v && v->Kind() == JsonKind::Text) out = v->ToString();
        };
        text("ReferrerID", data.ReferrerID);
        text("CampaignName", data.CampaignName);
        text("MediaSource", data.MediaSource);
        text("SiteId", data.SiteId);
        text("RetargetingType", data.RetargetingType);
        text("Agency", data.Agency);
        text("AFStatus", data.AFStatus);
        text("InstallTime", data.InstallTime);
        text("ClickTime", data.ClickTime);
        text("Channel", data.Channel);
        // CPI is written without quotes, so it comes back as a number, and both whole and
        // fractional forms are taken: 2 and 2.5 load alike.
        if (auto* v = d->Find("CPI"); v && (v->Kind() == JsonKind::Integer || v->Kind() == JsonKind::Floating)) data.CPI = v->DoubleValue();
    } catch (const std::exception& e) {
        Log::Warning("DATA", std::string("The stored conversion data cannot be read: ") + e.what());
    }
    return data;
}

// --- base ---

BaseAttributionManager::Shared& BaseAttributionManager::S() {
    static Shared s;
    return s;
}
bool BaseAttributionManager::IsInitialized() { return S().isInitializedInternal; }
void BaseAttributionManager::ResetShared() { S() = Shared{}; }

// --- back-end ---

bool AppsflyerAttributionManager::IsAllowedHost(const AppsflyerHostData& host) {
    if (!host.Prefix.empty() && !IsLabel(host.Prefix)) return false;
    if (!IsHostName(host.Name)) return false;
    return IsUnder(host.Name, AnalyticsServiceSettings::Get().AttributionHost) || IsUnder(host.Name, "lexora.example");
}

// Applies the remote host setting. A missing value, or an object with neither prefix nor name,
// leaves the current host alone; a value that is not an object, or a host that is not allowed,
// puts the default back.
void AppsflyerAttributionManager::CheckHostData() {
    auto node = AnalyticsInternal::ReadRemoteJson(HOST_KEY);
    if (!node) return;
    const JsonDict* d = node->AsDict();
    if (!d) {
        SetHost(DefaultHost());
        return;
    }
    AppsflyerHostData host;
    if (auto* v = d->Find("Prefix")) host.Prefix = v->ToString();
    if (auto* v = d->Find("Name")) host.Name = v->ToString();
    if (host.Prefix.empty() && host.Name.empty()) return;
    // A prefix alone is combined with the default name, and the pair still goes through
    // IsAllowedHost below.
    if (host.Name.empty()) host.Name = DefaultHost().Name;
    if (!IsAllowedHost(host)) {
        Log::Warning("DATA", "The attribution host from remote configuration is not allowed; the default host stays");
        SetHost(DefaultHost());
        return;
    }
    SetHost(host);
}

int AppsflyerAttributionManager::MediationCode(Mediations mediation) {
    switch (mediation) {
        case Mediations::Admob: return 1;
        case Mediations::LevelPlay: return 2;
        // Every other mediation shares code 3, including one added to the enum later, unless it
        // gets its own case here.
        default: return 3;
    }
}

void AppsflyerAttributionManager::EarlyInit() {
    // Configuration is used at once only if it was last fetched by this same app version. After an
    // update the default host applies until a fetch succeeds and the listener below checks the
    // value again.
    if (RemoteConfigManager::LastSuccessfulFetchVersion() == Engine::Application::Version()) CheckHostData();
    else SetHost(DefaultHost());
    RemoteConfigManager::AddFetchListener(Listener<bool>(&OnFirstFetch, "CheckHostData"));
    auto& sdk = AnalyticsServices::Attribution();
    sdk.SetIsDebug(SuperUser::IsActive());
    auto data = OstrelData::Instance();
    sdk.InitSDK(data ? data->AttributionDevKey : std::string(), data ? data->AppleAppId : std::string());
    sdk.EnableTCFDataCollection(true);
    // Must be set before SubmitQueuedObjects runs. Until it is true, Send puts events in the queue
    // instead of sending them.
    S().isInitializedInternal = true;
    // If the store cannot be read the exception is swallowed and Unknown stays, so start-up goes
    // on and the install is reported as out of store.
    Store store = Store::Unknown;
    try {
        store = ResourceData::GetStore();
    } catch (const std::exception&) {
    }
    // The three stores named here need no marking. For any other the lower-cased store name is
    // given to the SDK, before Init starts it.
    if (store != Store::Arcade && store != Store::AppStore && store != Store::PlayStore) {
        std::string name = AnalyticsInternal::StoreName(store);
        for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        sdk.SetOutOfStore(name);
    }
    // Set ahead of StartSDK, so that on iOS the SDK can wait for the answer to the tracking
    // prompt, up to this timeout in seconds.
    sdk.WaitForATTUserAuthorization(60);
    std::string id = GetInstallID();
    // Logged once per install: the PlayerPrefs flag suppresses it on later runs. While the id is
    // still empty no flag is written, so the next run tries again.
    if (!id.empty() && !Engine::PlayerPrefs::HasKey(DEZ_APPSFLYER_ID_SET)) {
        Analytics::LogEvent(AnalyticsEvents::AfIdSet, EventParams{EventParam("id", id)});
        Engine::PlayerPrefs::SetInt(DEZ_APPSFLYER_ID_SET, 1);
    }
    SubmitQueuedObjects();
    Analytics::SetUserProperty(UserProperties::AfId, id);
}

void AppsflyerAttributionManager::Init() { AnalyticsServices::Attribution().StartSDK(); }

std::string AppsflyerAttributionManager::GetInstallID() { return AnalyticsServices::Attribution().GetAppsFlyerId(); }

// Sends the waiting events in the order they were logged. Call it only once the initialised flag
// is set: otherwise Send would append each event to the same queue and the loop would not end.
void AppsflyerAttributionManager::SubmitQueuedObjects() {
    while (!S().eventQueue.empty()) {
        // The event is moved out and popped before sending, so the queue holds no half-handled
        // entry while Send runs.
        auto event = std::move(S().eventQueue.front());
        S().eventQueue.pop_front();
        Send(event.first, event.second ? &*event.second : nullptr);
    }
}

void AppsflyerAttributionManager::LogEvent(const std::string& eventName) { Send(eventName, nullptr); }
void AppsflyerAttributionManager::LogEvent(const std::string& eventName, const EventParams& eventParams) { Send(eventName, &eventParams); }

// The single path for named events, with or without parameters; a null pointer means none. It runs
// in stages: queue if too early, rate cap, parameter conversion, local log, then the SDK.
void AppsflyerAttributionManager::Send(const std::string& eventName, const EventParams* eventParams) {
    if (!S().isInitializedInternal) {
        // Copies the parameters, because the pointer refers to an object of the caller that may be
        // gone when the queue is emptied. The rate cap is not consulted here but when the event is
        // replayed.
        S().eventQueue.emplace_back(eventName, eventParams ? std::optional<EventParams>(*eventParams) : std::nullopt);
        return;
    }
    if (!EventRate::CheckAppsflyerEvent(eventName)) {
        Log::Info("DATA", "Skipped logging af event " + eventName + " because of log rate cap.");
        return;
    }
    std::map<std::string, std::optional<std::string>> values;
    if (eventParams) {
        for (const auto& p : *eventParams) {
            auto [key, value] = p.ToAppsflyerParameter();
            // A map holds one value per key, so a second parameter with the same key has no place.
            // The whole event is dropped with an error, rather than sent with one of the two
            // values picked silently.
            if (!values.emplace(key, value).second) {
                Log::Error("DATA", "AF event " + eventName + " has the parameter " + key + " twice; it is not sent");
                return;
            }
        }
    }
    if (Log::CompareLevel(LogLevel::Info)) {
        if (eventParams) Log::Info("DATA", "AF event is logged: " + eventName + " (" + ParamsJson(*eventParams) + ")");
        else Log::Info("IAP", "AF event is logged: " + eventName);
    }
    // Debug builds stop here: the event has passed the checks and appears in the log, but does not
    // reach the SDK.
    if (Initializer::IsDebug) return;
    AnalyticsServices::Attribution().SendEvent(eventName, eventParams ? &values : nullptr);
}

// Goes through LogEvent, so a purchase made before initialisation is queued like other events. The
// transaction id fills both the receipt and the order parameter, and each call counts as one item.
void AppsflyerAttributionManager::LogPurchaseEvent(const std::string& transactionId, const std::string& name, float revenue,
                                                   const std::string& currency) {
    LogEvent(AnalyticsEvents::AfPurchase,
             EventParams{EventParam("af_revenue", revenue), EventParam("af_currency", currency), EventParam("af_content_id", name),
                         EventParam("af_quantity", 1), EventParam("af_receipt_id", transactionId), EventParam("af_order_id", transactionId)});
}

// Ad revenue has its own SDK call and so does not pass through Send, its queue or its rate cap.
void AppsflyerAttributionManager::LogAdRevenue(const std::string& adNetwork, Mediations mediation, double revenue,
                                               const std::string& currency, const std::map<std::string, std::string>& extraParams) {
    AnalyticsServices::Attribution().LogAdRevenue(adNetwork, MediationCode(mediation), currency, revenue, extraParams);
}

// Turns the SDK's key-value map into a record and an analytics event. Unknown keys are ignored,
// and a null map changes nothing.
void AppsflyerAttributionManager::SetConversionData(const JsonDict* map) {
    if (!map) return;
    // One row ties the SDK's key to the event parameter name and to the record field. A null field
    // marks the numeric CPI row, which the loop handles apart.
    struct Key {
        const char* sdk;
        const char* param;
        std::string ConversionData::*field;
    };
    static const Key keys[] = {
        {"campaign", "campaign", &ConversionData::CampaignName},
        {"af_referrer_uid", "referrer_id", &ConversionData::ReferrerID},
        {"media_source", "media_source", &ConversionData::MediaSource},
        {"af_siteid", "site_id", &ConversionData::SiteId},
        {"retargeting_conversion_type", "retargeting_type", &ConversionData::RetargetingType},
        {"af_status", "af_status", &ConversionData::AFStatus},
        {"install_time", "install_time", &ConversionData::InstallTime},
        {"click_time", "click_time", &ConversionData::ClickTime},
        {"af_cpi", "cpi", nullptr},
        {"af_channel", "channel", &ConversionData::Channel},
    };
    ConversionData data;
    EventParams params;
    for (const auto& key : keys) {
        const JsonObject* value = map->Find(key.sdk);
        if (!value || value->IsNone()) continue;
        if (!key.field) {
            std::string text = Text(*value);
            char* end = nullptr;
            double cpi = std::strtod(text.c_str(), &end);
            // The whole text must be a number: "0.35" is taken, while "0.35x" stops at the x and
            // is skipped, leaving CPI at 0 and out of the event.
            if (text.empty() || !end || *end != '\0') continue;
            data.CPI = cpi;
            params.emplace_back(key.param, cpi);
            continue;
        }
        data.*key.field = Text(*value);
        // The record stores text, but the event keeps the original type: an integer 12 becomes
        // "12" in the record and the number 12 in the event.
        switch (value->Kind()) {
            case JsonKind::Integer: params.emplace_back(key.param, value->LongValue()); break;
            case JsonKind::Floating: params.emplace_back(key.param, value->DoubleValue()); break;
            case JsonKind::Boolean: params.emplace_back(key.param, value->BoolValue()); break;
            default: params.emplace_back(key.param, Text(*value));
        }
        if (std::string(key.sdk) == "campaign") Analytics::SetUserProperty(UserProperties::CampaignName, Text(*value));
    }
    // Nothing usable was found, so an earlier stored record is not overwritten by an empty one.
    if (params.empty()) return;
    std::string json = data.ToJson();
    // The SDK can report the same conversion on every launch. Equal text means it was handled
    // before, so neither the event nor the listeners run again.
    if (json == AppsFlyer::GetConversionData()) return;
    // Cache and stored text are updated before the event and the listeners, so code they call
    // already sees the new record, and a listener added from inside a callback runs at once
    // instead of waiting.
    S().conversionData = data;
    AppsFlyer::SetConversionData(json);
    Analytics::LogEvent(AnalyticsEvents::AfConversion, params);
    // The list is taken out and reset before the calls, so each listener runs at most once and a
    // later, different conversion does not reach it again. The explicit reset is needed because a
    // moved-from object has no promised content.
    auto listeners = std::move(S().onConversionDataReceived);
    S().onConversionDataReceived = {};
    ListenerControlExtensions::SafeInvoke(listeners, data);
}

// --- placeholder ---

void AttributionManagerPlaceholder::LogPurchaseEvent(const std::string&, const std::string&, float, const std::string&) {
    Log::Info("DATA", "Cannot log purchase to attribution SDK. Reason: Placeholder");
}
void AttributionManagerPlaceholder::LogEvent(const std::string& eventName) {
    Log::Info("DATA", "Cannot log " + eventName + " event to attribution SDK. Reason: Placeholder");
}
void AttributionManagerPlaceholder::LogAdRevenue(const std::string&, Mediations, double, const std::string&,
                                                 const std::map<std::string, std::string>&) {
    Log::Info("DATA", "Cannot log AdRevenue event to attribution SDK. Reason: Placeholder");
}

// --- receiver ---

void AppsFlyerMono::onConversionDataSuccess(const std::string& conversionData) {
    Log::Info("DATA", "onConversionDataSuccess " + conversionData);
    try {
        JsonObject node = OstrelJson::Deserialize(conversionData);
        // The dictionary pointer points into node, which therefore has to outlive this call. JSON
        // that is valid but not an object gives a null pointer here.
        AppsFlyer::SetConversionData(node.AsDict());
    } catch (const std::exception& e) {
        Log::Warning("DATA", std::string("The conversion data cannot be read: ") + e.what());
    }
}
void AppsFlyerMono::onConversionDataFail(const std::string& error) { Log::Info("DATA", "onConversionDataFail " + error); }
void AppsFlyerMono::onAppOpenAttribution(const std::string& data) { Log::Info("DATA", "onAppOpenAttribution " + data); }
void AppsFlyerMono::onAppOpenAttributionFailure(const std::string& error) { Log::Info("DATA", "onAppOpenAttributionFailure " + error); }

// --- facade ---

BaseAttributionManager& AppsFlyer::_Instance() {
    auto& instance = Instance();
    if (!instance) instance = std::make_shared<AppsflyerAttributionManager>();
    return *instance;
}
// Replaces only the back-end; queue, listeners and cached record stay. Passing null makes the next
// use create the default again.
void AppsFlyer::UseInstance(std::shared_ptr<BaseAttributionManager> instance) { Instance() = std::move(instance); }
// Drops the back-end and the shared state but not PlayerPrefs, so a saved conversion record is
// still found afterwards.
void AppsFlyer::Reset() {
    Instance().reset();
    BaseAttributionManager::ResetShared();
}

void AppsFlyer::EarlyInit() { _Instance().EarlyInit(); }
void AppsFlyer::Init() { _Instance().Init(); }
std::string AppsFlyer::GetInstallID() { return _Instance().GetInstallID(); }
void AppsFlyer::SetConversionData(const JsonDict* conversionDict) { _Instance().SetConversionData(conversionDict); }
void AppsFlyer::LogPurchaseEvent(const std::string& transactionId, const std::string& name, float revenue, const std::string& currency) {
    _Instance().LogPurchaseEvent(transactionId, name, revenue, currency);
}
void AppsFlyer::LogAdRevenue(const std::string& adNetwork, Mediations mediation, double revenue, const std::string& currency,
                             const std::map<std::string, std::string>& extraParams) {
    _Instance().LogAdRevenue(adNetwork, mediation, revenue, currency, extraParams);
}
void AppsFlyer::LogEvent(const std::string& eventName) { _Instance().LogEvent(eventName); }
void AppsFlyer::LogEvent(const std::string& eventName, const EventParams& parameters) { _Instance().LogEvent(eventName, parameters); }

const ConversionData& AppsFlyer::GetConversion() {
    auto& cached = BaseAttributionManager::S().conversionData;
    // Caches even an empty result, so the stored text is parsed once. The reference points into
    // shared state that a new conversion overwrites; copy the record to keep its values.
    if (!cached) cached = HasConversionData() ? ConversionData::FromJson(GetConversionData()) : ConversionData{};
    return *cached;
}

// Delivers the record once: immediately if one is stored, otherwise when the first one arrives.
void AppsFlyer::AddConversionListener(Listener<const ConversionData&> action) {
    if (HasConversionData()) {
        ListenerControlExtensions::SafeInvoke(action, GetConversion());
        return;
    }
    BaseAttributionManager::S().onConversionDataReceived.Add(std::move(action));
}

// Does nothing once a record is stored, since listeners added from then on are run directly and
// not kept.
void AppsFlyer::RemoveConversionListener(const Listener<const ConversionData&>& action) {
    if (!HasConversionData()) BaseAttributionManager::S().onConversionDataReceived.Remove(action);
}

void AppsFlyer::SetConversionData(const std::string& json) { Engine::PlayerPrefs::SetString(DEZ_CONVERSION_DATA, json); }
std::string AppsFlyer::GetConversionData() { return Engine::PlayerPrefs::GetString(DEZ_CONVERSION_DATA); }
bool AppsFlyer::HasConversionData() { return Engine::PlayerPrefs::HasKey(DEZ_CONVERSION_DATA); }

}  // namespace Quenor::Ostrel
