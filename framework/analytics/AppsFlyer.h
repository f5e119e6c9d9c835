// Attribution: which campaign brought the install, and the revenue and milestone events by which
// campaigns are judged. The facade forwards to one back-end chosen on first use.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "framework/monetization/AdTypes.h"
#include "framework/analytics/EventParam.h"
#include "framework/core/JsonObject.h"
#include "framework/core/ListenerControlExtensions.h"

namespace Quenor::Ostrel {

// Values are kept as text just as the SDK gave them, times included; CPI alone is a number. An
// empty string means the value was not supplied.
struct ConversionData {
    std::string ReferrerID;
    std::string CampaignName;
    std::string MediaSource;
    std::string SiteId;
    std::string RetargetingType;
    std::string Agency;
    std::string AFStatus;
    std::string InstallTime;
    std::string ClickTime;
    // 0 also stands for "not supplied", so the record alone cannot tell a free install from an
    // unknown cost.
    double CPI = 0;
    std::string Channel;

    std::string ToJson() const;
    static ConversionData FromJson(const std::string& json);
};

// Server address for the SDK in two parts. A value from outside must pass IsAllowedHost before
// use.
struct AppsflyerHostData {
    // Either empty or a single label without dots.
    std::string Prefix;
    std::string Name;   // the standard host of the build's settings when empty
};

// Interface of the attribution back-ends, plus the state they share. Call EarlyInit before Init:
// the first sets the SDK up, the second starts it.
class BaseAttributionManager {
public:
    // PlayerPrefs key of the saved record. Changing it makes existing installs look as if they had
    // no conversion yet.
    static constexpr const char* DEZ_CONVERSION_DATA = "DEZ.Appsflyer.Conversion";

    virtual ~BaseAttributionManager() = default;
    virtual void EarlyInit() = 0;
    virtual void Init() = 0;
    virtual std::string GetInstallID() = 0;
    virtual void SetConversionData(const JsonDict* conversionDict) = 0;
    virtual void LogPurchaseEvent(const std::string& transactionId, const std::string& name, float revenue, const std::string& currency) = 0;
    virtual void LogEvent(const std::string& eventName) = 0;
    virtual void LogEvent(const std::string& eventName, const EventParams& eventParams) = 0;
    virtual void LogAdRevenue(const std::string& adNetwork, Mediations mediation, double revenue, const std::string& currency,
                              const std::map<std::string, std::string>& extraParams) = 0;

    // True once a back-end has finished setting up the SDK in EarlyInit; it does not wait for
    // Init.
    static bool IsInitialized();
    static void ResetShared();   // tests

protected:
    // Common to all back-ends through a single static object. Nothing here takes a lock.
    struct Shared {
        bool isInitializedInternal = false;
        // Events logged before initialisation, oldest first. An empty optional means the event had
        // no parameters, which is kept apart from an empty list.
        std::deque<std::pair<std::string, std::optional<EventParams>>> eventQueue;
        // Callers waiting for the first record; emptied when it is delivered.
        ListenerDelegate<const ConversionData&> onConversionDataReceived;
        // Unset means not read yet in this run, while a set but empty record means nothing was
        // stored.
        std::optional<ConversionData> conversionData;
    };
    static Shared& S();
    // Lets the facade reach the cached record and the listener list without making them public.
    friend class AppsFlyer;
};

// The back-end that talks to the AppsFlyer SDK, through the service object returned by
// AnalyticsServices::Attribution().
class AppsflyerAttributionManager : public BaseAttributionManager {
public:
    // PlayerPrefs flag saying that the install id event has been logged.
    static constexpr const char* DEZ_APPSFLYER_ID_SET = "DEZ.Appsflyer.IdSet";
    static constexpr const char* HOST_KEY = "DEZ_appsflyer_host";

    void EarlyInit() override;
    void Init() override;
    std::string GetInstallID() override;
    void SetConversionData(const JsonDict* conversionDict) override;
    void LogPurchaseEvent(const std::string& transactionId, const std::string& name, float revenue, const std::string& currency) override;
    void LogEvent(const std::string& eventName) override;
    void LogEvent(const std::string& eventName, const EventParams& eventParams) override;
    void LogAdRevenue(const std::string& adNetwork, Mediations mediation, double revenue, const std::string& currency,
                      const std::map<std::string, std::string>& extraParams) override;

    void SubmitQueuedObjects();
    // Static so that the fetch listener, a plain function, can call it without a back-end object.
    static void CheckHostData();
    // A host from remote configuration is taken only when it is the standard host, the studio's
    // domain or a lower-case subdomain of them, with at most a one-label prefix.
    static bool IsAllowedHost(const AppsflyerHostData& host);
    static int MediationCode(Mediations mediation);

private:
    // Both LogEvent overloads end here. The pointer may be null and is read only during the call.
    void Send(const std::string& eventName, const EventParams* eventParams);
};

class AttributionManagerPlaceholder : public BaseAttributionManager {
public:
    void EarlyInit() override {}
    void Init() override {}
    std::string GetInstallID() override { return {}; }
    // Ignores the new data and clears the cache, so the next GetConversion reads the stored record
    // again.
    void SetConversionData(const JsonDict*) override { S().conversionData.reset(); }
    void LogPurchaseEvent(const std::string&, const std::string&, float, const std::string&) override;
    void LogEvent(const std::string& eventName) override;
    // The parameters are dropped; only the name reaches the log.
    void LogEvent(const std::string& eventName, const EventParams&) override { LogEvent(eventName); }
    void LogAdRevenue(const std::string&, Mediations, double, const std::string&, const std::map<std::string, std::string>&) override;
};

// Receives the attribution SDK's callbacks.
class AppsFlyerMono {
public:
    static void onConversionDataSuccess(const std::string& conversionData);
    static void onConversionDataFail(const std::string& error);
    static void onAppOpenAttribution(const std::string& attributionData);
    static void onAppOpenAttributionFailure(const std::string& error);
};

// Static entry point for the rest of the program. Calls about the SDK go to the back-end, while
// the conversion getters and listeners work directly on PlayerPrefs and the shared state.
class AppsFlyer {
public:
    static constexpr const char* DEZ_CONVERSION_DATA = BaseAttributionManager::DEZ_CONVERSION_DATA;

    static BaseAttributionManager& _Instance();
    static void EarlyInit();
    static void Init();
    static std::string GetInstallID();
    // Takes the parsed SDK data and runs the full handling in the back-end, unlike the text
    // overload below.
    static void SetConversionData(const JsonDict* conversionDict);
    static void LogPurchaseEvent(const std::string& transactionId, const std::string& name, float revenue, const std::string& currency);
    static void LogAdRevenue(const std::string& adNetwork, Mediations mediation, double revenue, const std::string& currency,
                             const std::map<std::string, std::string>& extraParams);
    static void LogEvent(const std::string& eventName);
    static void LogEvent(const std::string& eventName, const EventParams& parameters);

    // The stored record, read once per run; empty when none is stored.
    static const ConversionData& GetConversion();
    static void AddConversionListener(Listener<const ConversionData&> action);
    static void RemoveConversionListener(const Listener<const ConversionData&>& action);
    // Writes the stored text only: it neither refreshes the cached record nor calls listeners.
    static void SetConversionData(const std::string& json);
    static std::string GetConversionData();
    // Tests that the key exists, not that the text can be parsed.
    static bool HasConversionData();

    static void UseInstance(std::shared_ptr<BaseAttributionManager> instance);   // tests
    static void Reset();
};

}  // namespace Quenor::Ostrel
