// The analytics pipeline between the facade and the service: five queues replayed in a fixed order
// once the service is ready, per-user sampling, configured user properties (stored across runs,
// announced, attached to chosen events) and the rolling record of the last framework steps.
#pragma once

#include <cstdint>
#include <deque>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/monetization/AdTypes.h"
#include "framework/analytics/EventParam.h"
#include "framework/core/ListenerControlExtensions.h"

namespace Quenor::Ostrel {

// A default-built config has both flags off and no target list, so a property gets a behaviour
// only when its config sets it.
struct UserPropertyConfig {
    bool isProperty = false;
    bool logChanges = false;
    // An absent list and an empty list are two different states, so test the optional before
    // reading the vector.
    std::optional<std::vector<std::string>> targetEvents;
};

using EventSentListener = Listener<const EventParams&>;

// Abstract base that a service back-end completes. The pending queues and property stores sit in
// the static Shared state, while the ready flag belongs to each instance. SetUserProperty,
// SetCustomKey and LogEvent mix virtual and plain overloads under one name, so a subclass
// overriding one hides the rest unless it brings them back with using, as the placeholder does.
class BaseAnalyticsManager {
public:
    static constexpr const char* USER_PROPERTIES_KEY = "DEZ.UserProperties";
    static constexpr const char* IMPRESSION_COUNT_PREFIX = "DEZ.ImpressionCount.";
    static constexpr const char* USER_PROPERTY_CONFIGS_KEY = "DEZ_user_property_configs";

    virtual ~BaseAnalyticsManager() = default;

    // The back-end must set _isInitializedInternal itself once it is ready; the base only reads it
    // through IsInitialized.
    virtual void InitInternal() = 0;
    // None (or an empty text) clears the property.
    virtual void SetUserProperty(const std::string& name, const std::optional<std::string>& value) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
    // An exception_ptr keeps the exception alive after its catch block ends, which lets it wait in
    // a queue.
    virtual void LogException(std::exception_ptr exception) = 0;
    virtual void CrashlyticsLog(const std::string& message) = 0;
    virtual void LogEvent(const std::string& eventName) = 0;
    virtual void LogEvent(const std::string& eventName, const EventParams& parameters) = 0;
    virtual std::string GetServiceLog() = 0;
    virtual std::string GetAppId() = 0;
    virtual void LogIAPEvent(const std::string& transactionId, const std::string& name, float localRevenue,
                             const std::string& localCurrency, float usdRevenue, int purchaseCount) = 0;
    // An absent value means the revenue is unknown, which is not the same as 0.
    virtual void LogAdImpressionEvent(const std::string& platform, const std::string& source, const std::string& adUnitName,
                                      const std::string& format, std::optional<double> value, const std::string& currency) = 0;

    void Init();
    bool IsInitialized() const { return _isInitializedInternal; }

    void AddEventSentListener(const std::string& eventName, EventSentListener action);
    // Listeners are grouped by event name, so removal needs the same name that was used to add.
    void RemoveEventSentListener(const std::string& eventName, const EventSentListener& action);

    // The result is a copy, so later changes to the stored property don't reach it.
    std::optional<std::string> GetUserProperty(const std::string& name) const;
    // A plain int converts equally well to int64_t and double, which makes the call ambiguous;
    // cast to std::int64_t first. A float goes to the double overload by promotion.
    void SetUserProperty(const std::string& name, std::int64_t value);
    void SetUserProperty(const std::string& name, double value);
    void SetUserProperty(const std::pair<std::string, std::optional<std::string>>& property);
    // "last_ostrel_event" goes to the rolling keys; any other key to the crash reporter.
    void SetCustomKey(const std::pair<std::string, std::string>& key);
    void SetLastOstrelEvents(const std::string& value);
    // Takes the same pair type that queuedEvents holds, so a queued entry can be passed on
    // unchanged.
    void LogEvent(const std::pair<std::string, std::optional<EventParams>>& event);
    // Cached per event name for the run; none when no property rides along.
    const std::optional<std::vector<std::string>>& GetAttachedUserProperties(const std::string& eventName);
    void SubmitQueuedObjects();
    void ConfigureUserProperties();
    void LogUserMadeProgressEvent(int progress);
    std::vector<std::pair<std::string, std::string>> GetSavedUserProperties() const;
    void SaveUserProperties() const;
    int GetImpressionCount(AdType type) const;
    int IncreaseImpressionCount(AdType type);

    ListenerDelegate<std::string> OnUserPropertyChanged;

    static void ResetShared();   // tests: empty queues, maps and caches

protected:
    struct Shared {
        std::deque<std::pair<std::string, std::optional<EventParams>>> queuedEvents;
        // A none value keeps a clear request in line with the sets: "a" set to 1 and then cleared
        // must replay in that order to end up cleared.
        std::deque<std::pair<std::string, std::optional<std::string>>> queuedUserProperties;
        std::deque<std::pair<std::string, std::string>> queuedCustomKeys;
        std::deque<std::string> queuedCrashlyticsLogs;
        std::deque<std::exception_ptr> queuedCrashlyticsExceptions;
        std::deque<std::string> lastOstrelEvents;
        // A vector keeps the order but doesn't keep names unique, so look for an existing entry
        // before adding one.
        std::vector<std::pair<std::string, std::string>> userPropertyDict;   // in the order first stored
        std::vector<std::pair<std::string, UserPropertyConfig>> userPropertyConfigDict;
        // A missing key means the event was not worked out yet; a key holding none means it was,
        // with nothing to attach.
        std::unordered_map<std::string, std::optional<std::vector<std::string>>> userPropertyTargetEventsCache;
        std::string userId;
        std::unordered_map<std::string, ListenerDelegate<const EventParams&>> eventListeners;
    };
    static Shared& S();

    const UserPropertyConfig* FindConfig(const std::string& name) const;
    // The pointer is writable from a const method because the store is not part of this object.
    // Growing a vector can move its elements, so don't hold the pointer while adding properties.
    std::string* FindStored(const std::string& name) const;

    // Protected so that a back-end can set it from InitInternal or later.
    bool _isInitializedInternal = false;
};

// The back-end of builds without the analytics service: one information line per call.
class AnalyticsManagerPlaceholder : public BaseAnalyticsManager {
public:
    using BaseAnalyticsManager::LogEvent;
    using BaseAnalyticsManager::SetCustomKey;
    using BaseAnalyticsManager::SetUserProperty;

    // There is no service to wait for, so the instance counts as ready as soon as this returns.
    void InitInternal() override { _isInitializedInternal = true; }
    void SetUserProperty(const std::string& name, const std::optional<std::string>& value) override;
    void SetUserId(const std::string& userId) override;
    void SetCustomKey(const std::string& key, const std::string& value) override;
    void LogException(std::exception_ptr exception) override;
    void CrashlyticsLog(const std::string& message) override;
    void LogEvent(const std::string& eventName) override;
    void LogEvent(const std::string& eventName, const EventParams& parameters) override;
    std::string GetServiceLog() override { return "AnalyticsPlaceholder"; }
    std::string GetAppId() override { return {}; }
    void LogIAPEvent(const std::string&, const std::string&, float, const std::string&, float, int) override;
    void LogAdImpressionEvent(const std::string&, const std::string&, const std::string&, const std::string&,
                              std::optional<double>, const std::string&) override;
};

}  // namespace Quenor::Ostrel
