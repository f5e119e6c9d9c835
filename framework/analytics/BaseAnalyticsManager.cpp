/*
 * Holds the part of analytics that does not depend on a particular back-end: user properties and
 * their remote settings, replay of queued calls, progress events, impression counts and event
 * listeners. Init loads the settings, re-applies saved properties, subscribes to configuration,
 * user id and progress changes, and then lets the subclass start. State sits in one shared static
 * struct, so all managers see the same properties and queues. Sending itself is left to virtual
 * methods, which the placeholder at the end answers mostly with log lines.
 */
#include "framework/analytics/BaseAnalyticsManager.h"

#include <algorithm>

#include "engine/core/PlayerPrefs.h"
#include "framework/analytics/AnalyticsInternal.h"
#include "framework/analytics/AppsFlyer.h"
#include "framework/analytics/FacebookSDK.h"
#include "framework/analytics/EventRate.h"
#include "framework/core/Log.h"
#include "framework/core/OstrelData.h"
#include "framework/core/OstrelJson.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/user/UserData.h"
#include "framework/user/UserIdentification.h"

namespace Quenor::Ostrel {

namespace {

bool Contains(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

// The listeners are plain functions and carry no object, so each finds its manager through one of
// these pointers. The manager that ran Init last receives the callbacks, and it must stay alive
// until another takes over or ResetShared clears the pointers.
BaseAnalyticsManager* ConfiguringManager = nullptr;
void OnFetchConfigure() {
    if (ConfiguringManager) ConfiguringManager->ConfigureUserProperties();
}
BaseAnalyticsManager* ProgressManager = nullptr;
void OnProgress(int progress) {
    if (ProgressManager) ProgressManager->LogUserMadeProgressEvent(progress);
}
BaseAnalyticsManager* UserIdManager = nullptr;
void OnUserId(std::string id, bool) {
    if (UserIdManager) UserIdManager->SetUserId(id);
}

}  // namespace

BaseAnalyticsManager::Shared& BaseAnalyticsManager::S() {
    static Shared s;
    return s;
}

// Clearing the pointers matters as much as clearing the state: callbacks that are still registered
// then do nothing instead of reaching an old manager.
void BaseAnalyticsManager::ResetShared() {
    S() = Shared{};
    ConfiguringManager = ProgressManager = UserIdManager = nullptr;
}

// Settings are loaded first so they are in place when the saved properties are set. Each pointer
// is assigned before its listener is added, so a callback fired during registration already finds
// its manager. InitInternal comes last and can count on all of this.
void BaseAnalyticsManager::Init() {
    ConfigureUserProperties();
    ConfiguringManager = this;
    RemoteConfigManager::AddFetchListener(Listener<>(&OnFetchConfigure, "ConfigureUserProperties"));
    // The saved properties come back as a separate copy, so SetUserProperty may change or save the
    // live list during the loop.
    for (const auto& [name, value] : GetSavedUserProperties()) SetUserProperty(name, std::optional<std::string>(value));
    UserIdManager = this;
    UserIdentification::AddUserIDListener(Listener<std::string, bool>(&OnUserId, "SetUserId"));
    ProgressManager = this;
    UserData::AddProgressListener(Listener<int>(&OnProgress, "LogUserMadeProgressEvent"));
    InitInternal();
}

// Rebuilds the whole list from remote configuration. Properties no longer mentioned lose their
// settings, and a missing or malformed value leaves the list empty. Runs in Init and again after a
// fetch.
void BaseAnalyticsManager::ConfigureUserProperties() {
    auto node = AnalyticsInternal::ReadRemoteJson(USER_PROPERTY_CONFIGS_KEY);
    std::vector<std::pair<std::string, UserPropertyConfig>> configs;
    if (node && node->AsDict()) {
        for (const auto& [name, value] : *node->AsDict()) {
            const JsonDict* d = value.AsDict();
            // One malformed entry is skipped without losing the others.
            if (!d) continue;
            UserPropertyConfig config;
            // An absent flag keeps its default, but a present one of the wrong type counts as
            // false: the text "true" does not switch it on.
            if (auto* v = d->Find("isProperty")) config.isProperty = v->Kind() == JsonKind::Boolean && v->BoolValue();
            if (auto* v = d->Find("logChanges")) config.logChanges = v->Kind() == JsonKind::Boolean && v->BoolValue();
            // Left unset when absent or not an array. Non-text elements are skipped, so an array
            // of numbers gives a set but empty list, which matches no event.
            if (auto* v = d->Find("targetEvents"); v && v->AsArray()) {
                std::vector<std::string> events;
                for (const auto& e : *v->AsArray())
                    if (e.Kind() == JsonKind::Text) events.push_back(e.ToString());
                config.targetEvents = std::move(events);
            }
            configs.emplace_back(name, std::move(config));
        }
    }
    S().userPropertyConfigDict = std::move(configs);
}

// Linear search; the first entry of that name wins. The pointer refers into the shared list and is
// invalid after the next ConfigureUserProperties, so do not keep it.
const UserPropertyConfig* BaseAnalyticsManager::FindConfig(const std::string& name) const {
    for (const auto& [key, config] : S().userPropertyConfigDict)
        if (key == name) return &config;
    return nullptr;
}

// Gives write access to the shared value although the method is const. Use the pointer at once,
// before the dictionary changes.
std::string* BaseAnalyticsManager::FindStored(const std::string& name) const {
    for (auto& [key, value] : S().userPropertyDict)
        if (key == name) return &value;
    return nullptr;
}

// An unset property gives nullopt, which callers can tell from one set to an empty string.
std::optional<std::string> BaseAnalyticsManager::GetUserProperty(const std::string& name) const {
    if (auto* value = FindStored(name)) return *value;
    return std::nullopt;
}

void BaseAnalyticsManager::SetUserProperty(const std::string& name, std::int64_t value) {
    SetUserProperty(name, std::optional<std::string>(std::to_string(value)));
}

void BaseAnalyticsManager::SetUserProperty(const std::string& name, double value) {
    SetUserProperty(name, std::optional<std::string>(InvariantText(value)));
}

void BaseAnalyticsManager::SetUserProperty(const std::pair<std::string, std::optional<std::string>>& property) {
    SetUserProperty(property.first, property.second);
}

void BaseAnalyticsManager::SetCustomKey(const std::pair<std::string, std::string>& key) {
    // This one key is not sent as it is but feeds the short history of recent events.
    if (key.first == "last_ostrel_event") SetLastOstrelEvents(key.second);
    else SetCustomKey(key.first, key.second);
}

// Keeps the last three events and rewrites the numbered keys, with 1 the newest. After a, b, c and
// d the list holds b, c, d, and the keys are 1 = d, 2 = c, 3 = b.
void BaseAnalyticsManager::SetLastOstrelEvents(const std::string& value) {
    auto& list = S().lastOstrelEvents;
    // Trimming comes before the push, so a list of three drops to two and ends at three again.
    if (list.size() > 2) list.pop_front();
    list.push_back(value);
    int index = 1;
    for (auto it = list.rbegin(); it != list.rend(); ++it, ++index) SetCustomKey("last_ostrel_event_" + std::to_string(index), *it);
}

void BaseAnalyticsManager::LogEvent(const std::pair<std::string, std::optional<EventParams>>& event) {
    if (event.second) LogEvent(event.first, *event.second);
    else LogEvent(event.first);
}

// Finds the properties to be attached to an event, by exact name or by the pattern test of
// EventRate. The result is kept per event name, and nullopt means no property asks for this event.
const std::optional<std::vector<std::string>>& BaseAnalyticsManager::GetAttachedUserProperties(const std::string& eventName) {
    auto& cache = S().userPropertyTargetEventsCache;
    auto cached = cache.find(eventName);
    if (cached != cache.end()) return cached->second;
    std::vector<std::string> names;
    for (const auto& [property, config] : S().userPropertyConfigDict) {
        if (!config.targetEvents) continue;
        for (const auto& target : *config.targetEvents)
            if (target == eventName || EventRate::CheckMatch(eventName, target)) names.push_back(property);
    }
    // The entry is created even when nothing matched, so misses are cached too and the search is
    // not repeated for that name.
    auto& entry = cache[eventName];
    if (!names.empty()) entry = std::move(names);
    return entry;
}

// Replays what was held back, each queue in its original order. User id and properties go first so
// that the events that follow are logged with them in place. Call it when the back-end can accept
// calls; a setter that queued again would keep its loop running.
void BaseAnalyticsManager::SubmitQueuedObjects() {
    auto& s = S();
    if (!s.userId.empty()) SetUserId(s.userId);
    while (!s.queuedUserProperties.empty()) {
        // Taken out and popped before the call, so no reference into the queue is held while other
        // code runs. The loops below do the same.
        auto property = std::move(s.queuedUserProperties.front());
        s.queuedUserProperties.pop_front();
        SetUserProperty(property);
    }
    while (!s.queuedEvents.empty()) {
        auto event = std::move(s.queuedEvents.front());
        s.queuedEvents.pop_front();
        LogEvent(event);
    }
    while (!s.queuedCustomKeys.empty()) {
        auto key = std::move(s.queuedCustomKeys.front());
        s.queuedCustomKeys.pop_front();
        SetCustomKey(key);
    }
    while (!s.queuedCrashlyticsLogs.empty()) {
        auto line = std::move(s.queuedCrashlyticsLogs.front());
        s.queuedCrashlyticsLogs.pop_front();
        CrashlyticsLog(line);
    }
    while (!s.queuedCrashlyticsExceptions.empty()) {
        auto exception = s.queuedCrashlyticsExceptions.front();
        s.queuedCrashlyticsExceptions.pop_front();
        LogException(exception);
    }
}

// Checks the new level against separate lists for attribution, analytics and the social SDK, so
// one level can be reported to several of them. Without OstrelData no event is logged, but the
// user property is still updated.
void BaseAnalyticsManager::LogUserMadeProgressEvent(int progress) {
    auto data = OstrelData::Instance();
    std::string number = std::to_string(progress);
    if (data && Contains(data->AttributionProgressLevels, progress)) AppsFlyer::LogEvent("level_reached_" + number);
    if (data && Contains(data->AnalyticsProgressLevels, progress)) LogEvent("level_reached_" + number);
    if (data) {
        for (int step : data->AnalyticsRecurringProgressLevels) {
            // With steps 5, 10 and 3, level 20 logs level_recurred_5 and level_recurred_10, as 20
            // % 3 leaves 2. A step of 0 is skipped first, because the remainder by zero is
            // undefined.
            if (step == 0 || progress % step != 0) continue;
            LogEvent("level_recurred_" + std::to_string(step), EventParams{EventParam("level", progress)});
        }
    }
    if (data && Contains(data->SocialProgressLevels, progress)) FacebookSDK::LogEvent("level_reached_" + number);
    // The cast selects the integer overload; a plain int would convert equally well to the integer
    // and the double version and not compile.
    SetUserProperty("currentLevel", static_cast<std::int64_t>(progress));
}

// Reads the stored JSON back as name and text pairs. Nulls are left out, and text that is missing,
// unreadable or not an object gives an empty list, so Init goes on without saved properties.
std::vector<std::pair<std::string, std::string>> BaseAnalyticsManager::GetSavedUserProperties() const {
    std::vector<std::pair<std::string, std::string>> out;
    std::string text = Engine::PlayerPrefs::GetString(USER_PROPERTIES_KEY);
    if (text.empty()) return out;
    try {
        JsonObject node = OstrelJson::Deserialize(text);
        if (const JsonDict* d = node.AsDict())
            for (const auto& [name, value] : *d)
                if (value.Kind() != JsonKind::None) out.emplace_back(name, value.ToString());
    } catch (const std::exception& e) {
        Log::Warning("DATA", std::string(USER_PROPERTIES_KEY) + " cannot be read: " + e.what());
    }
    return out;
}

// Writes every property in shared state as quoted text, so a level of 3 is stored as "3". The
// stored value is replaced as a whole, and with no properties it becomes {}.
void BaseAnalyticsManager::SaveUserProperties() const {
    std::string text = "{";
    bool first = true;
    for (const auto& [name, value] : S().userPropertyDict) {
        if (!first) text += ",";
        first = false;
        text += JsonQuote(name) + ":" + JsonQuote(value);
    }
    Engine::PlayerPrefs::SetString(USER_PROPERTIES_KEY, text + "}");
}

// The count is kept per ad type across runs and is 0 before the first impression. The type's text
// is part of the key, so changing that text starts a new count.
int BaseAnalyticsManager::GetImpressionCount(AdType type) const {
    return Engine::PlayerPrefs::GetInt(std::string(IMPRESSION_COUNT_PREFIX) + ToString(type), 0);
}

// Returns the count with the new impression included, so the first call for a type gives 1.
int BaseAnalyticsManager::IncreaseImpressionCount(AdType type) {
    int count = GetImpressionCount(type) + 1;
    Engine::PlayerPrefs::SetInt(std::string(IMPRESSION_COUNT_PREFIX) + ToString(type), count);
    return count;
}

void BaseAnalyticsManager::AddEventSentListener(const std::string& eventName, EventSentListener action) {
    S().eventListeners[eventName].Add(std::move(action));
}

void BaseAnalyticsManager::RemoveEventSentListener(const std::string& eventName, const EventSentListener& action) {
    auto it = S().eventListeners.find(eventName);
    if (it == S().eventListeners.end()) return;
    it->second.Remove(action);
    // Removes the entry with its last listener, so the map keeps no empty lists for names that
    // nobody listens to.
    if (it->second.IsNull()) S().eventListeners.erase(it);
}

// --- placeholder ---

void AnalyticsManagerPlaceholder::SetUserProperty(const std::string& name, const std::optional<std::string>&) {
    Log::Info("DATA", "User property " + name + " cannot be set. Reason: AnalyticsPlaceholder");
}
void AnalyticsManagerPlaceholder::SetUserId(const std::string&) { Log::Info("DATA", "User ID cannot be set. Reason: AnalyticsPlaceholder"); }
void AnalyticsManagerPlaceholder::SetCustomKey(const std::string& key, const std::string&) {
    Log::Info("DATA", "Custom key " + key + " cannot be set. Reason: AnalyticsPlaceholder");
}
// Unlike the other calls here, this one still writes its content to the local log, so exceptions
// stay visible without an analytics back-end.
void AnalyticsManagerPlaceholder::LogException(std::exception_ptr exception) { Log::Exception("EXEC", exception); }
void AnalyticsManagerPlaceholder::CrashlyticsLog(const std::string&) {
    Log::Info("DATA", "Message cannot be logged. Reason: AnalyticsPlaceholder");
}
void AnalyticsManagerPlaceholder::LogEvent(const std::string& eventName) {
    Log::Info("DATA", "Event " + eventName + " cannot be logged. Reason: AnalyticsPlaceholder");
}
// Drops the parameters and reports the name through the overload above.
void AnalyticsManagerPlaceholder::LogEvent(const std::string& eventName, const EventParams&) { LogEvent(eventName); }
void AnalyticsManagerPlaceholder::LogIAPEvent(const std::string&, const std::string&, float, const std::string&, float, int) {
    Log::Info("DATA", "IAP Event cannot be logged. Reason: AnalyticsPlaceholder");
}
void AnalyticsManagerPlaceholder::LogAdImpressionEvent(const std::string&, const std::string&, const std::string&,
                                                       const std::string&, std::optional<double>, const std::string&) {
    Log::Info("DATA", "Ad Impression Event cannot be logged. Reason: AnalyticsPlaceholder");
}

}  // namespace Quenor::Ostrel
