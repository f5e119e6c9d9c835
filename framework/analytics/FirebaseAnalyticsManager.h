// The analytics back-end over the analytics service (AnalyticsServices), and the service's start
// chain: the dependency check, then readiness, remote configuration, the replay of the queued
// calls, the installation id and push messaging.
#pragma once

#include <optional>
#include <string>

#include "framework/analytics/AnalyticsServices.h"
#include "framework/analytics/BaseAnalyticsManager.h"

namespace Quenor::Ostrel {

class FirebaseSDK {
public:
    static void Init();
    // Known status: the action runs at once (guarded); otherwise it waits for the status.
    static void AddInitializationListener(Listener<bool> action);
    static void RemoveInitializationListener(const Listener<bool>& action);
    static void SetInstallationId();
    static std::optional<bool> InitializationStatus();
    // The device's own id, hashed: a random id kept for the install stands for the device's identifier.
    static std::string HashedDeviceId();
    static void Reset();   // tests
};

class FirebaseAnalyticsManager : public BaseAnalyticsManager {
public:
    using BaseAnalyticsManager::LogEvent;
    using BaseAnalyticsManager::SetCustomKey;
    using BaseAnalyticsManager::SetUserProperty;

    bool Initialized() const { return FirebaseSDK::InitializationStatus() == true; }

    void InitInternal() override;
    void SetUserProperty(const std::string& name, const std::optional<std::string>& value) override;
    void SetUserId(const std::string& userId) override;
    void SetCustomKey(const std::string& key, const std::string& value) override;
    void LogException(std::exception_ptr exception) override;
    void CrashlyticsLog(const std::string& message) override;
    void LogEvent(const std::string& eventName) override;
    void LogEvent(const std::string& eventName, const EventParams& parameters) override;
    std::string GetServiceLog() override;
    std::string GetAppId() override;
    void LogIAPEvent(const std::string& transactionId, const std::string& name, float localRevenue,
                     const std::string& localCurrency, float usdRevenue, int purchaseCount) override;
    void LogAdImpressionEvent(const std::string& platform, const std::string& source, const std::string& adUnitName,
                              const std::string& format, std::optional<double> value, const std::string& currency) override;

    static std::optional<ServiceParam> ToFirebaseParameter(const EventParam& param);

private:
    void Send(const std::string& eventName, const EventParams* parameters);
};

}  // namespace Quenor::Ostrel
