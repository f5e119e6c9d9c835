// The outside services the analytics layer talks to: the analytics service with its crash reporter,
// the attribution service and the social network's app events. No vendor SDK is part of this
// program, so the services are our own (RecordingServices.h); tests put fakes in their place.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Quenor::Ostrel {

// A parameter as the analytics service takes it.
struct ServiceParam {
    std::string key;
    std::variant<std::int64_t, double, std::string> value;
    bool operator==(const ServiceParam&) const = default;
};

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};
std::string ToString(DependencyStatus status);

class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    // The answer comes on the main thread, now or later.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> answer) = 0;
    // Null params: an event by name alone.
    virtual void LogEvent(const std::string& name, const std::vector<ServiceParam>* params) = 0;
    // None clears the property.
    virtual void SetUserProperty(const std::string& name, const std::optional<std::string>& value) = 0;
    virtual void SetUserId(const std::string& id) = 0;
    virtual void CrashSetCustomKey(const std::string& key, const std::string& value) = 0;
    virtual void CrashLog(const std::string& message) = 0;
    virtual void CrashRecordException(const std::string& description) = 0;
    virtual void CrashSetUserId(const std::string& id) = 0;
    // (completed without failure, id)
    virtual void GetInstallationId(std::function<void(bool, std::string)> answer) = 0;
};

class IAttributionService {
public:
    virtual ~IAttributionService() = default;
    virtual void SetHost(const std::string& prefix, const std::string& name) = 0;
    virtual void SetIsDebug(bool debug) = 0;
    virtual void InitSDK(const std::string& devKey, const std::string& appId) = 0;
    virtual void EnableTCFDataCollection(bool enable) = 0;
    virtual void SetOutOfStore(const std::string& store) = 0;
    virtual void WaitForATTUserAuthorization(int seconds) = 0;
    virtual void StartSDK() = 0;
    virtual std::string GetAppsFlyerId() = 0;
    virtual void SendEvent(const std::string& name, const std::map<std::string, std::optional<std::string>>* values) = 0;
    virtual void LogAdRevenue(const std::string& network, int mediationCode, const std::string& currency, double revenue,
                              const std::map<std::string, std::string>& extra) = 0;
};

class ISocialService {
public:
    virtual ~ISocialService() = default;
    virtual void Init(std::function<void()> onInitComplete, std::function<void(bool shown)> onHideUnity) = 0;
    virtual bool IsInitialized() = 0;
    virtual bool IsLoggedIn() = 0;
    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(const std::string& name, std::optional<float> value,
                             const std::map<std::string, std::string>& params) = 0;
    // (logged in with a valid token, the token's user id)
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          std::function<void(bool, std::string)> answer) = 0;
    virtual void LogOut() = 0;
    // (error text or empty, the "data" entries as JSON texts)
    virtual void GraphGet(const std::string& path, std::function<void(std::string, std::vector<std::string>)> answer) = 0;
};

class AnalyticsServices {
public:
    static IAnalyticsService& Analytics();
    static IAttributionService& Attribution();
    static ISocialService& Social();
    static void UseAnalytics(std::shared_ptr<IAnalyticsService> service);
    static void UseAttribution(std::shared_ptr<IAttributionService> service);
    static void UseSocial(std::shared_ptr<ISocialService> service);
    static void Reset();   // tests: the recording services again
};

}  // namespace Quenor::Ostrel
