// Asset bundles fetched from a bundle server on demand, kept in the disk cache by (cache key,
// hash), remembered per bundle path in the persistent-data domain "DEZ.AssetBundle", and loaded for
// the game. Beside each bundle the server holds "<bundle>.manifest", whose hash line names the
// version; a new hash means a new download. Idle unless DeveloperData::AssetBundleManagerActive.
//
// At every start the upkeep migrates older stored data, wipes the cache when
// DeveloperData::AssetBundleHash is new, retries removals the cache refused, and runs one refresh
// pass: bundles in use are compared with the server every RefreshInterval days and re-fetched when
// their hash changed; bundles unused for ExpirationTime days are dropped unless persistent.
//
// Server addresses must be https (http only to the loopback address); others are refused and logged.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/net/Http.h"
#include "framework/bundles/AssetBundle.h"
#include "framework/bundles/BundleNames.h"
#include "framework/core/Log.h"
#include "framework/platform/GeoLocation.h"

namespace Quenor::Ostrel {

class AssetBundleManager {
public:
    struct AssetBundleConfig {
        std::string ServerURL;
        int RefreshInterval = 7;    // days
        int RefreshLimit = 14;      // days
        int ExpirationTime = 30;    // days
        int ForceRefreshHash = 0;
        std::map<std::string, std::string> CountryServerURLMapping;   // lower-case country code → base URL
    };
    enum class RequestResult { InProgress = 0, Success = 1, ConnectionError = 2, ProtocolError = 3, DataProcessingError = 4, UnknownError = 5 };
    enum class LogAssetBundleResult { None = 0, Error = 1, Verbose = 2 };
    using BundleCallback = std::function<void(std::shared_ptr<AssetBundle>)>;
    using RecordMap = AssetBundleNames::RecordMap;

    static constexpr const char* TAG = "ASSET";
    static constexpr const char* CONFIG_KEY = "DEZ_asset_bundle";
    static constexpr long HASH_PARSE_ERROR_CODE = 990;
    static constexpr long BUNDLE_EXTRACTION_ERROR_CODE = 991;
    static constexpr const char* ASSET_BUNDLE_RESPONSE_ANALYTICS_EVENT_KEY = "asset_bundle_download_response";
    static constexpr double RETRY_WAIT_INTERVAL = 10.0;
    static constexpr const char* DOMAIN = "DEZ.AssetBundle";
    static constexpr const char* HASHTABLE_PD = "Hashtable";
    static constexpr const char* UNCLEARED_CACHE_PD = "UnclearedCache";
    static constexpr const char* FORCE_REFRESH_PD = "ForceRefresh";
    static constexpr const char* FORCE_INVALIDATE_PD = "ForceInvalidate";
    // The older preferences keys, read once and deleted.
    static constexpr const char* OLD_HASHTABLE_KEY = "DEZ.AssetBundle.Hashtable";
    static constexpr const char* OLD_UNCLEARED_KEY = "DEZ.AssetBundle.Uncleared";
    static constexpr const char* OLD_REFRESH_KEY = "DEZ.AssetBundle.RefreshHash";
    static constexpr const char* OLD_INVALIDATE_KEY = "DEZ.AssetBundle.InvalidateHash";

    static void Init();

    static bool IsBundleDownloaded(const std::string& bundleName, const std::string& folder = {});
    static void SetBundlePersistent(const std::string& bundleName, const std::string& folder = {});
    static void SetBundleNonPersistent(const std::string& bundleName, const std::string& folder = {});
    // The callback hears the bundle once, or none when the download gives up (callers that joined a
    // running download included). `timeout` is whole seconds per request (0 or less: none).
    static void LoadAsync(const std::string& bundleName, const std::string& folder, BundleCallback callback,
                          int retryCount = 0, int timeout = 0);
    // Never downloads.
    static std::shared_ptr<AssetBundle> LoadSyncFromCache(const std::string& localPath);
    // The asset from the bundle on the device; none (and, unless onlyFromCache, a download started
    // for a later call) when the bundle is not there.
    template <class T>
    static std::shared_ptr<T> GetAsset(const std::string& assetName, const std::string& bundleName, const std::string& folder = {},
                                       bool onlyFromCache = false, int retryCount = 0) {
        const std::string path = GetPath(bundleName, folder);
        auto bundle = LoadSyncFromCache(path);
        if (!bundle) {
            if (!onlyFromCache) StartDownload(path, retryCount);
            return nullptr;
        }
        auto asset = bundle->LoadAsset<T>(assetName);
        if (!asset) Log::Warning(TAG, "Couldn't find: " + assetName + " (" + BundleAssetType<T>::Name + ") in bundle: " + path);
        return asset;
    }
    static void ClearCachedBundle(const std::string& bundleName, const std::string& folder);
    // Removes one cached version; a refusal is remembered for the next start.
    static void ClearCachedBundleVersion(const std::string& cacheKey, const std::string& hash);
    static bool IsVersionCached(const std::string& localPath, const std::string& hash);

    static void SaveHashtable();
    static void LoadHashtable();
    static void TrySaveHashtableOnPause(bool pauseStatus);
    static std::string GetServiceLog();

    static std::string GetPath(const std::string& bundleName, const std::string& folder);
    static std::string GetCacheKey(const std::string& localPath) { return AssetBundleNames::GetCacheKey(localPath); }
    static std::string GetServerURL();
    static RequestResult ResultOf(Engine::HttpResult result);
    static void LogResponse(const std::string& localPath, const std::string& type, const std::string& reason, double duration,
                            const Engine::HttpResponse& response);
    static void LogResponse(const std::string& localPath, const std::string& type, const std::string& reason, double duration,
                            RequestResult result, long code, const std::string& message);
    static void OnLocationDetermined(const LocationData& locationData);
    static void SanitizeServerURLForPlatforms();

    // Upkeep.
    static void MigrateOldPrefsData();
    static bool CheckForceInvalidateHash(const std::string& hash);
    static void CheckCacheInvalidate();
    static bool CheckForceRefreshHash(int hash);
    static void AddUnclearedAssetBundleCache(const std::string& cacheKey, const std::string& hash);
    static std::optional<std::map<std::string, std::string>> GetUnclearedAssetBundleCache();
    static void SetUnclearedAssetBundleCache(const std::map<std::string, std::string>& uncleared);
    static void DeleteUnclearedAssetBundleCache();
    static void ClearUnclearedAssetBundleCache();
    static Engine::Routine RefreshHashtableRoutine(bool forced);

    static Engine::Routine FetchAssetBundleAsync(std::string localPath, int retryCount, int retryStep,
                                                 std::vector<BundleCallback> callbacks, int timeout);

    static const RecordMap& Records();
    static const AssetBundleConfig& Config();
    static const std::string& CountryCode();
    static bool IsRefreshing();   // the start's refresh pass has not ended
    static void Reset();          // tests: a new run (the stored data stays)

private:
    static void StartDownload(const std::string& path, int retryCount);
};

LEXORA_DECLARE_TYPE(AssetBundleManager::AssetBundleConfig);

}  // namespace Quenor::Ostrel
