/*
 * Finds bundles by path: first among those already loaded, then in the disk cache through a stored
 * record of the hash, and last on the server. A download reads a small manifest for the hash,
 * fetches that version, writes the record and answers everyone waiting for the path. Records,
 * loaded bundles, running downloads and config share one static state, touched from routines that
 * give way at each wait, so lookups made before a wait must not be relied on after it. Init() has
 * to read the config before server addresses are of use.
 */
#include "framework/bundles/AssetBundleManager.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "framework/analytics/Analytics.h"
#include "framework/bundles/AssetBundleState.h"
#include "framework/core/AppPauseTracker.h"
#include "framework/core/DeveloperData.h"
#include "framework/core/Initializer.h"
#include "framework/core/ListenerControlExtensions.h"
#include "framework/core/OstrelJson.h"
#include "framework/core/PersistentData.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/RoutineRunner.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {

using Tools::Internal::BundleData;
using Manager = AssetBundleManager;

BundleInternal::BundleState& BS() { return BundleInternal::State(); }

// The bool exists only to run the lambda while statics are set up, so Provide() has to work before
// main() begins.
const bool bundleStepRegistered = [] {
    Initializer::Provide("Quenor.Ostrel.AssetBundleManager", "Init", &AssetBundleManager::Init);
    return true;
}();

std::string Lower(std::string text) {
    // Through unsigned char, because std::tolower is undefined for negative values, which a plain
    // char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

double Realtime() { return Engine::Time::RealtimeSinceStartup(); }
// Wall-clock time for the stamps kept in records, which must mean something after a restart;
// Realtime() above is only for measuring durations within a run.
Engine::DateTime DeviceNow() { return Engine::WallClock::Now(); }

// A null bundle is how callers learn of a failure. Empty callbacks are passed over, so a load
// without one is fine.
void Answer(const std::vector<Manager::BundleCallback>& callbacks, const std::shared_ptr<AssetBundle>& bundle) {
    for (const auto& callback : callbacks)
        if (callback) ListenerControlExtensions::SafeInvoke(Listener<std::shared_ptr<AssetBundle>>(callback), bundle);
}

// Takes the entry out before the callers are answered, so a callback that loads the same path
// again does not join a download that is already over. An unknown path gives an empty list.
std::vector<Manager::BundleCallback> Unregister(const std::string& path) {
    auto& active = BS().active;
    auto it = active.find(path);
    if (it == active.end()) return {};
    auto callbacks = std::move(it->second);
    active.erase(it);
    return callbacks;
}

std::string Seconds(double seconds) {
    std::ostringstream out;
    out << seconds;
    return out.str();
}

void DropRecord(const std::string& path) {
    BS().records.erase(path);
    Manager::SaveHashtable();
}

}  // namespace

BundleInternal::BundleState& BundleInternal::State() {
    static BundleState s;
    return s;
}

std::shared_ptr<BundleInternal::TextRequest> BundleInternal::GetText(const std::string& url, int timeout) {
    auto request = std::make_shared<TextRequest>();
    if (!Engine::Http::IsSecureOrLoopback(url)) {
        Log::Error(Manager::TAG, "Refused bundle server address (https only): " + url);
        // The refusal is carried in a request object rather than a null pointer, so the waiting
        // routine handles it like any failed transfer.
        request->refused.result = Engine::HttpResult::ConnectionError;
        request->refused.error = "Refused server address (https only)";
        return request;
    }
    request->op = Engine::Http::Get(url, timeout >= 1 ? timeout : 0);
    return request;
}

// ---- names and addresses ----

std::string AssetBundleManager::GetPath(const std::string& bundleName, const std::string& folder) {
    return AssetBundleNames::GetPath(bundleName, folder);
}

std::string AssetBundleManager::GetServerURL() {
    const auto& config = BS().config;
    // Country codes are stored in lower case, so the mapping's keys have to be lower case to
    // match. Until a location is known the code is empty and the general address serves.
    auto it = config.CountryServerURLMapping.find(BS().countryCode);
    return it != config.CountryServerURLMapping.end() ? it->second : config.ServerURL;
}

// "host/b" becomes "host/b/android/", and so does "host/b/"; any platform other than iOS gets the
// android part. A second run would append the part again, so this belongs right after a fresh
// config has been assigned, as in Init().
void AssetBundleManager::SanitizeServerURLForPlatforms() {
    const std::string platform = Engine::Application::Platform() == "iOS" || Engine::Application::Platform() == "IOS" ? "ios/" : "android/";
    auto sanitize = [&](std::string& url) {
        if (url.empty() || url.back() != '/') url += "/";
        url += platform;
    };
    sanitize(BS().config.ServerURL);
    for (auto& [country, url] : BS().config.CountryServerURLMapping) sanitize(url);
}

void AssetBundleManager::OnLocationDetermined(const LocationData& locationData) { BS().countryCode = Lower(locationData.CountryCode); }

// ---- start-up ----

void AssetBundleManager::Init() {
    auto developer = DeveloperData::Instance();
    if (!developer || !developer->AssetBundleManagerActive) return;
    // A position that is still being asked for, uncertain or old is requested again. Init() does
    // not wait for the answer, so loads made before it arrives use the general address.
    if (GeoLocation::IsRequesting() || !GeoLocation::IsConfident() || !GeoLocation::IsFresh())
        GeoLocation::RequestCountryCodeAsync(Listener<LocationData>(&AssetBundleManager::OnLocationDetermined, "OnLocationDetermined"), 4);
    else
        BS().countryCode = Lower(GeoLocation::GetLocationData().CountryCode);
    auto config = RemoteConfigManager::GetJsonClass<AssetBundleConfig>(CONFIG_KEY, std::make_shared<AssetBundleConfig>());
    BS().config = config ? *config : AssetBundleConfig{};
    SanitizeServerURLForPlatforms();
    // Only logged, as bundles on disk still load. The country addresses are not looked at here;
    // GetText() and Fetch() check whichever address is really used.
    if (!Engine::Http::IsSecureOrLoopback(BS().config.ServerURL))
        Log::Error(TAG, "The bundle server address is refused (https only): " + BS().config.ServerURL);
    MigrateOldPrefsData();
    CheckCacheInvalidate();
    LoadHashtable();
    const Listener<bool> onPause(&AssetBundleManager::TrySaveHashtableOnPause, "TrySaveHashtableOnPause");
    AppPauseTracker::RemovePersistentPauseStateChangedListener(onPause);   // one, also when started again
    AppPauseTracker::AddPersistentPauseStateChangedListener(onPause);
    ClearUnclearedAssetBundleCache();
    const bool forced = CheckForceRefreshHash(BS().config.ForceRefreshHash);
    RoutineRunner::Invoke(RefreshHashtableRoutine(forced));
}

// ---- records ----

bool AssetBundleManager::IsBundleDownloaded(const std::string& bundleName, const std::string& folder) {
    // Looks at the records, not the disk. If the file has gone, this stays true until a load
    // notices and drops the record.
    return BS().records.count(GetPath(bundleName, folder)) > 0;
}

namespace {
void SetPersistence(const std::string& path, bool persistent) {
    auto it = BS().records.find(path);
    if (it == BS().records.end()) {
        Log::Info(Manager::TAG, "Bundle not found: " + path);
        return;
    }
    // An unchanged flag returns early and so saves a write of the whole record map.
    if (it->second.IsPersistent == persistent) {
        Log::Info(Manager::TAG, std::string(persistent ? "Bundle already persistent: " : "Bundle already non-persistent: ") + path);
        return;
    }
    it->second.IsPersistent = persistent;
    Manager::SaveHashtable();
}
}  // namespace

void AssetBundleManager::SetBundlePersistent(const std::string& bundleName, const std::string& folder) {
    SetPersistence(GetPath(bundleName, folder), true);
}
void AssetBundleManager::SetBundleNonPersistent(const std::string& bundleName, const std::string& folder) {
    SetPersistence(GetPath(bundleName, folder), false);
}

void AssetBundleManager::SaveHashtable() {
    // The whole map is written next, which covers any usage times still waiting to be saved.
    BS().changed = false;
    PersistentData::Set(HASHTABLE_PD, AssetBundleNames::WriteRecordMap(BS().records), DOMAIN);
}

void AssetBundleManager::LoadHashtable() {
    const std::string text = PersistentData::Get<std::string>(HASHTABLE_PD, std::string(), DOMAIN);
    if (text.empty()) return;
    try {
        // If parsing throws, the assignment does not happen and the records stay as they were.
        // Deleting the text keeps the next start from failing on it again.
        BS().records = AssetBundleNames::ParseRecordMap(text);
    } catch (const std::exception& e) {
        Log::Error(TAG, std::string("The stored bundle records do not read and are dropped: ") + e.what());
        PersistentData::Delete(HASHTABLE_PD, DOMAIN);
    }
}

void AssetBundleManager::TrySaveHashtableOnPause(bool pauseStatus) {
    // Loads from memory or disk change only the usage time and set the changed flag instead of
    // writing each time; going into pause is when that is saved. Resuming writes nothing.
    if (pauseStatus && BS().changed) SaveHashtable();
}

std::string AssetBundleManager::GetServiceLog() {
    std::vector<std::string> active, loaded;
    for (const auto& [path, callbacks] : BS().active) active.push_back(path);
    for (const auto& [path, bundle] : BS().loaded) loaded.push_back(path);
    // Shows the stored text, not the map in memory, so usage times not yet saved are missing from
    // it.
    return "Hashtable: " + PersistentData::Get<std::string>(HASHTABLE_PD, std::string(), DOMAIN) +
           "\nActive downloads: " + OstrelJson::Serialize(active) + "\nLoaded bundles: " + OstrelJson::Serialize(loaded) + "\n";
}

// ---- reports ----

AssetBundleManager::RequestResult AssetBundleManager::ResultOf(Engine::HttpResult result) {
    switch (result) {
        case Engine::HttpResult::InProgress: return RequestResult::InProgress;
        case Engine::HttpResult::Success: return RequestResult::Success;
        case Engine::HttpResult::ConnectionError:
        // A timeout is reported as a connection error; a result not named here becomes
        // UnknownError.
        case Engine::HttpResult::TimedOut: return RequestResult::ConnectionError;
        case Engine::HttpResult::ProtocolError: return RequestResult::ProtocolError;
        default: return RequestResult::UnknownError;
    }
}

void AssetBundleManager::LogResponse(const std::string& localPath, const std::string& type, const std::string& reason, double duration,
                                     const Engine::HttpResponse& response) {
    LogResponse(localPath, type, reason, duration, ResultOf(response.result), response.status, response.error);
}

void AssetBundleManager::LogResponse(const std::string& localPath, const std::string& type, const std::string& reason, double duration,
                                     RequestResult result, long code, const std::string& message) {
    auto developer = DeveloperData::Instance();
    const auto level = static_cast<LogAssetBundleResult>(developer ? developer->LogAssetBundleResult : 0);
    if (level == LogAssetBundleResult::None) return;
    if (level == LogAssetBundleResult::Error && result == RequestResult::Success) return;
    EventParams params{EventParam("name", localPath), EventParam("type", type)};
    // A duration of 0 means none was measured, as in the reports about data that could not be
    // processed, and the parameter is left out.
    if (duration != 0) params.emplace_back("dur", duration);
    params.emplace_back("code", static_cast<std::int64_t>(code));
    params.emplace_back("result", static_cast<std::int32_t>(result));
    if (!message.empty()) params.emplace_back("message", message);
    params.emplace_back("reason", reason);
    Analytics::LogEvent(ASSET_BUNDLE_RESPONSE_ANALYTICS_EVENT_KEY, params);
}

// ---- the cache ----

bool AssetBundleManager::IsVersionCached(const std::string& localPath, const std::string& hash) {
    if (BundleCache::IsVersionCached(GetCacheKey(localPath), hash)) return true;
    if (!AssetBundleNames::ParseHash(hash)) return false;
    for (const auto& [country, url] : BS().config.CountryServerURLMapping)
        if (BundleCache::IsVersionCached(GetCacheKey(url + localPath), hash)) return true;
    return BundleCache::IsVersionCached(GetCacheKey(BS().config.ServerURL + localPath), hash);
}

void AssetBundleManager::ClearCachedBundleVersion(const std::string& cacheKey, const std::string& hash) {
    auto parsed = AssetBundleNames::ParseHash(hash);
    if (!parsed) return;
    if (!BundleCache::IsVersionCached(cacheKey, *parsed)) return;
    // A version that an open bundle still uses refuses to go. It is noted so that it can be
    // cleared another time; Init() calls ClearUnclearedAssetBundleCache() at each start.
    if (!BundleCache::ClearCachedVersion(cacheKey, *parsed)) AddUnclearedAssetBundleCache(cacheKey, *parsed);
}

void AssetBundleManager::ClearCachedBundle(const std::string& bundleName, const std::string& folder) {
    const std::string path = GetPath(bundleName, folder);
    auto it = BS().records.find(path);
    if (it == BS().records.end()) return;
    // Before DropRecord(), because the hash is read from the record that call erases. A bundle
    // already loaded is not unloaded by this.
    ClearCachedBundleVersion(GetCacheKey(path), it->second.Hash);
    DropRecord(path);
}

// ---- loads ----

void AssetBundleManager::LoadAsync(const std::string& bundleName, const std::string& folder, BundleCallback callback, int retryCount, int timeout) {
    const std::string path = GetPath(bundleName, folder);
    auto& s = BS();
    if (auto loaded = s.loaded.find(path); loaded != s.loaded.end()) {
        if (auto record = s.records.find(path); record != s.records.end()) record->second.LastUsage = DeviceNow();
        s.changed = true;
        // Answered inside the call: the callback can run before LoadAsync() returns, so the
        // caller's own state has to be ready beforehand.
        Answer({callback}, loaded->second);
        Log::Info(TAG, "Retrieved from cache: " + path);
        return;
    }
    RoutineRunner::Invoke(FetchAssetBundleAsync(path, retryCount, 0, {std::move(callback)}, timeout));
}

void AssetBundleManager::StartDownload(const std::string& path, int retryCount) {
    // With no callbacks the bundle still ends up recorded and loaded. A LoadAsync() for the same
    // path made during the download adds its callback to it.
    RoutineRunner::Invoke(FetchAssetBundleAsync(path, retryCount, 0, {}, 0));
}

std::shared_ptr<AssetBundle> AssetBundleManager::LoadSyncFromCache(const std::string& localPath) {
    auto& s = BS();
    auto record = s.records.find(localPath);
    // Nothing is downloaded here, so a path without a record gives null, even when LoadAsync()
    // could fetch it.
    if (record == s.records.end()) return nullptr;
    if (auto loaded = s.loaded.find(localPath); loaded != s.loaded.end()) {
        record->second.LastUsage = DeviceNow();
        s.changed = true;
        Log::Info(TAG, "Retrieved previously loaded bundle: " + localPath);
        return loaded->second;
    }
    Log::Info(TAG, "Started fetching bundle from cache: " + localPath);
    const std::string key = GetCacheKey(localPath);
    // A copy, since DropRecord() below frees the record while the hash is still needed to clear
    // the cached file.
    const std::string hash = record->second.Hash;
    auto parsed = AssetBundleNames::ParseHash(hash);
    if (!parsed || !IsVersionCached(localPath, *parsed)) {
        Log::Warning(TAG, "Cached bundle not found: " + localPath);
        // Without its file the record is useless; dropping it makes the next LoadAsync() go to the
        // server.
        DropRecord(localPath);
        return nullptr;
    }
    std::string error;
    auto bundle = BundleCache::Open(key, *parsed, &error);
    if (!bundle) {
        Log::Warning(TAG, "Couldn't retrieve cached bundle: " + error);
        DropRecord(localPath);
        ClearCachedBundleVersion(key, hash);
        return nullptr;
    }
    record = s.records.find(localPath);
    if (record != s.records.end()) record->second.LastUsage = DeviceNow();
    s.changed = true;
    Log::Info(TAG, "Retrieved sync from cache: " + localPath + " with hash: " + hash);
    // emplace() keeps an entry that is already there, and the one in the map is returned, so
    // callers share one bundle for each path.
    return s.loaded.emplace(localPath, bundle).first->second;
}

// The parameters are taken by value because the routine lives on past the call that started it;
// references to a caller's strings would dangle after the first co_await.
Engine::Routine AssetBundleManager::FetchAssetBundleAsync(std::string path, int retryCount, int retryStep,
                                                          std::vector<BundleCallback> callbacks, int timeout) {
    auto& s = BS();
    Log::Info(TAG, "Asset bundle started downloading: " + path);
    const double start = Realtime();
    const std::string url = GetServerURL() + path;
    const std::string key = GetCacheKey(path);

    if (auto record = s.records.find(path); record != s.records.end()) {
        const std::string hash = record->second.Hash;
        Log::Info(TAG, "Started fetching bundle from cache: " + path + " hash: " + hash);
        auto parsed = AssetBundleNames::ParseHash(hash);
        if (parsed && IsVersionCached(path, *parsed)) {
            Log::Info(TAG, "Retrieved async from cache: " + path + " hash: " + hash);
            record->second.LastUsage = DeviceNow();
            s.changed = true;
            auto request = BundleCache::Fetch(url, key, *parsed, timeout);
            Engine::WaitUntil done([request] { return request->Poll(); });
            co_await done;
            auto bundle = request->Bundle();
            if (!bundle) {
                // A version that does not load is forgotten, so the next load downloads it again.
                Log::Warning(TAG, "Couldn't retrieve cached bundle: " + request->Response().error);
                // Looked up by path again, because the records may have changed during the wait
                // and the iterator from before it may no longer be valid.
                DropRecord(path);
                ClearCachedBundleVersion(key, hash);
                Answer(callbacks, nullptr);
                co_return;
            }
            // Another load of this path may have finished during the wait. Its bundle then stays,
            // and this one is dropped in favour of it.
            auto stored = s.loaded.emplace(path, bundle).first->second;
            Answer(callbacks, stored);
            co_return;
        }
        // The record names a version that is not on disk. It is forgotten, and the routine goes on
        // to download below.
        DropRecord(path);
        ClearCachedBundleVersion(key, hash);
    }

    if (auto running = s.active.find(path); running != s.active.end()) {
        // The running download answers these callbacks along with its own. Its retry count and
        // timeout apply, not the ones given to this call.
        for (auto& callback : callbacks) running->second.push_back(std::move(callback));
        Log::Warning(TAG, "Already downloading: " + path);
        co_return;
    }
    // There is no wait between the search above and this line, so two loads cannot both find the
    // path free. The entry marks the download as running even when the list is empty.
    s.active[path] = std::move(callbacks);

    auto giveUpOrRetry = [path, retryCount, retryStep, timeout](long status) -> bool {
        auto waiting = Unregister(path);
        // With a retryCount of 2 there are three tries: steps 0 and 1 are followed by waits of 1
        // and 2 times RETRY_WAIT_INTERVAL, and a failure at step 2 answers null. Forbidden (403)
        // and not found (404) end it at once, as asking again would hardly change them.
        if (retryStep < retryCount && status != 403 && status != 404) {
            const int next = retryStep + 1;
            // The callbacks travel with the retry while the path is free. A load made in between
            // starts its own download, and the retry then joins it or finds its record.
            RoutineRunner::InvokeAfterSecondsRealtime([path, retryCount, next, waiting, timeout] {
                RoutineRunner::Invoke(FetchAssetBundleAsync(path, retryCount, next, waiting, timeout));
            }, static_cast<float>(next * RETRY_WAIT_INTERVAL));
            return true;
        }
        Answer(waiting, nullptr);
        return false;
    };

    // The hash has to come first: it names the cache file and is what the downloaded bytes are
    // checked against.
    auto manifest = BundleInternal::GetText(url + ".manifest", timeout);
    Engine::WaitUntil manifestDone([manifest] { return manifest->Done(); });
    co_await manifestDone;
    // Splits the time in two, so the report for the bundle does not include the manifest's share.
    const double checkpoint = Realtime();
    const Engine::HttpResponse manifestResponse = manifest->Response();
    LogResponse(path, "hash", "fetch", checkpoint - start, manifestResponse);
    if (!manifestResponse.Succeeded()) {
        Log::Warning(TAG, "Couldn't download hash for: " + path + " with error: " + manifestResponse.error);
        giveUpOrRetry(manifestResponse.status);
        co_return;
    }
    const auto hashText = AssetBundleNames::ManifestHashText(manifestResponse.body);
    const auto hash = hashText ? AssetBundleNames::ParseHash(*hashText) : std::nullopt;
    if (!hash) {
        // No retry: the transfer itself worked, so the callers get null at once. The report below
        // comes on top of the successful one already sent for the transfer.
        Answer(Unregister(path), nullptr);
        LogResponse(path, "hash", "fetch", 0, RequestResult::DataProcessingError, HASH_PARSE_ERROR_CODE, "Invalid hash");
        Log::Error(TAG, "Couldn't parse downloaded hash: " + hashText.value_or(std::string()) + " for: " + path);
        co_return;
    }

    // If this hash is already on disk, for example after the records were lost, the request ends
    // from the cache without a download.
    auto request = BundleCache::Fetch(url, key, *hash, timeout);
    Engine::WaitUntil bundleDone([request] { return request->Poll(); });
    co_await bundleDone;
    const Engine::HttpResponse bundleResponse = request->Response();
    LogResponse(path, "bundle", "fetch", Realtime() - checkpoint, bundleResponse);
    if (!bundleResponse.Succeeded()) {
        Log::Warning(TAG, "Couldn't download: " + path + " with error: " + bundleResponse.error);
        giveUpOrRetry(bundleResponse.status);
        co_return;
    }
    Log::Info(TAG, "Asset bundle: " + path + " downloaded in " + Seconds(Realtime() - start) + "s");
    auto bundle = request->Bundle();
    // The transfer succeeded, but the bytes do not match the manifest's hash or are no bundle.
    // This too ends without a retry.
    if (!bundle) {
        Answer(Unregister(path), nullptr);
        LogResponse(path, "bundle", "fetch", 0, RequestResult::DataProcessingError, BUNDLE_EXTRACTION_ERROR_CODE, "Invalid bundle");
        Log::Error(TAG, "Asset bundle: " + path + " not found in downloaded content.");
        co_return;
    }
    const Engine::DateTime now = DeviceNow();
    s.records[path] = BundleData(*hash, now, now, false);
    // Written at once instead of at the next pause, as losing the record would mean reading the
    // manifest again before the cached file could be used.
    SaveHashtable();
    // Assigned, not emplaced, so a fresh download replaces an older bundle under this path;
    // whoever still holds the old one keeps it.
    s.loaded[path] = bundle;
    // Last, so a callback that asks for the same path again is served from the loaded map.
    Answer(Unregister(path), bundle);
}

// A reference to the live map: loads add and drop entries, so do not keep iterators into it across
// a wait.
const AssetBundleManager::RecordMap& AssetBundleManager::Records() { return BS().records; }
const AssetBundleManager::AssetBundleConfig& AssetBundleManager::Config() { return BS().config; }
const std::string& AssetBundleManager::CountryCode() { return BS().countryCode; }
bool AssetBundleManager::IsRefreshing() { return BS().refreshing; }

// Assigns over the static object, so the reference a waiting routine holds stays valid but sees
// empty maps. Bundles close once nobody else shares them.
void AssetBundleManager::Reset() { BS() = BundleInternal::BundleState{}; }

}  // namespace Quenor::Ostrel

// Type descriptions of AssetBundleManager.h.
namespace Quenor::Ostrel {
// Init() asks for this type as JSON from the remote config. A field added to AssetBundleConfig
// needs its own line here to be part of the description.
LEXORA_TYPE(AssetBundleManager::AssetBundleConfig, "Quenor.Ostrel.AssetBundleManager+AssetBundleConfig") {
    t.Module("Quenor.Ostrel").Mark(JsonSerializable{});
    LEXORA_FIELD(ServerURL); LEXORA_FIELD(RefreshInterval); LEXORA_FIELD(RefreshLimit); LEXORA_FIELD(ExpirationTime);
    LEXORA_FIELD(ForceRefreshHash); LEXORA_FIELD(CountryServerURLMapping);
}
}  // namespace Quenor::Ostrel
