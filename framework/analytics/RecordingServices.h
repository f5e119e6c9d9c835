// Our own back-ends of the analytics, attribution and social services: every call becomes one JSON
// line in <persistent data>/Analytics/analytics.jsonl. The file is rotated (analytics.jsonl.1, .2 …)
// and bounded by data/AnalyticsService.json; when that names a collector URL, the lines are also
// posted to it in batches (a failed batch is sent again with the next).
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TypeDeclare.h"
#include "framework/analytics/AnalyticsServices.h"
#include "framework/core/OstrelJsonMarkers.h"

namespace Engine {
class HttpOperation;
}

namespace Quenor::Ostrel {

struct AnalyticsServiceSettings {
    int MaxFileBytes = 1 << 20;
    int MaxFiles = 3;                 // the live file and its rotated copies
    std::string CollectorUrl;         // empty: no collector
    int CollectorBatchSize = 20;
    int CollectorMaxPendingLines = 2000;
    std::string AttributionHost = "attribution.lexora.example";

    static const AnalyticsServiceSettings& Get();   // the asset, or the defaults when it is missing
    static void Reset();                            // tests
};

LEXORA_DECLARE_TYPE(AnalyticsServiceSettings);

class AnalyticsRecorder {
public:
    static constexpr const char* FOLDER = "Analytics";
    static constexpr const char* FILE = "analytics.jsonl";

    // One line {"time":…,"service":…,"call":…, fields}; `fields` is a JSON object's inner text or empty.
    static void Record(std::string_view service, std::string_view call, const std::string& fields);
    static std::string FilePath();
    // Lines waiting for the collector.
    static std::size_t PendingLines();
    static void Reset();   // tests

private:
    static void Rotate(const std::string& path, int maxFiles);
    static void Collect(std::string line);
};

class RecordingAnalyticsService : public IAnalyticsService {
public:
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> answer) override;
    void LogEvent(const std::string& name, const std::vector<ServiceParam>* params) override;
    void SetUserProperty(const std::string& name, const std::optional<std::string>& value) override;
    void SetUserId(const std::string& id) override;
    void CrashSetCustomKey(const std::string& key, const std::string& value) override;
    void CrashLog(const std::string& message) override;
    void CrashRecordException(const std::string& description) override;
    void CrashSetUserId(const std::string& id) override;
    void GetInstallationId(std::function<void(bool, std::string)> answer) override;
};

class RecordingAttributionService : public IAttributionService {
public:
    void SetHost(const std::string& prefix, const std::string& name) override;
    void SetIsDebug(bool debug) override;
    void InitSDK(const std::string& devKey, const std::string& appId) override;
    void EnableTCFDataCollection(bool enable) override;
    void SetOutOfStore(const std::string& store) override;
    void WaitForATTUserAuthorization(int seconds) override;
    void StartSDK() override;
    std::string GetAppsFlyerId() override;
    void SendEvent(const std::string& name, const std::map<std::string, std::optional<std::string>>* values) override;
    void LogAdRevenue(const std::string& network, int mediationCode, const std::string& currency, double revenue,
                      const std::map<std::string, std::string>& extra) override;
};

// No social network is reachable from here: initialisation succeeds, a login answers "not logged in".
class RecordingSocialService : public ISocialService {
public:
    void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) override;
    bool IsInitialized() override { return _initialized; }
    bool IsLoggedIn() override { return false; }
    void ActivateApp() override;
    void LogAppEvent(const std::string& name, std::optional<float> value, const std::map<std::string, std::string>& params) override;
    void LogInWithReadPermissions(const std::vector<std::string>& permissions, std::function<void(bool, std::string)> answer) override;
    void LogOut() override;
    void GraphGet(const std::string& path, std::function<void(std::string, std::vector<std::string>)> answer) override;

private:
    bool _initialized = false;
};

}  // namespace Quenor::Ostrel
