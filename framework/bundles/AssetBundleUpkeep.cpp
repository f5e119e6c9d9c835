// The upkeep of the bundle cache at start-up: migration of older stored data, forced invalidation,
// the retry of refused removals and the refresh pass.
#include <cctype>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "framework/bundles/AssetBundleManager.h"
#include "framework/bundles/AssetBundleState.h"
#include "framework/core/DeveloperData.h"
#include "framework/core/JsonObject.h"
#include "framework/core/OstrelJson.h"
#include "framework/core/PersistentData.h"
#include "framework/core/TextHelpers.h"

namespace Quenor::Ostrel {

namespace {

using Manager = AssetBundleManager;
using Tools::Internal::BundleData;
using Uncleared = std::map<std::string, std::string>;

// The older record map: bundle name → "prefix|hash|usage|refresh[|persistent]". A record that does
// not read is skipped with an error naming it.
void MigrateOldRecords(const std::string& text, Manager::RecordMap& records) {
    if (text.empty()) return;
    JsonObject node;
    try {
        node = OstrelJson::Deserialize(std::string_view(text));
    } catch (const std::exception& e) {
        Log::Error(Manager::TAG, std::string("The older bundle records do not read: ") + e.what());
        return;
    }
    if (node.Kind() != JsonKind::Object) {
        Log::Error(Manager::TAG, "The older bundle records are not a JSON object");
        return;
    }
    // Each entry is judged alone, so one bad record does not stop the others from being carried
    // over.
    for (const auto& [name, value] : *node.AsDict()) {
        if (value.Kind() != JsonKind::Text) {
            Log::Error(Manager::TAG, "Older bundle record skipped: " + name);
            continue;
        }
        const std::string record = value.ToString();
        auto fields = TextHelpers::Split(record, '|');
        if (fields.size() < 4) continue;
        const std::string_view prefix = TextHelpers::TrimSpace(fields[0]);
        // The older map was keyed by bare bundle name and kept the folder inside the record; the
        // new key is the joined path. Name "hero" with prefix "chars" becomes "chars/hero", and
        // with a blank prefix stays "hero".
        const std::string path = prefix.empty() ? name.str() : std::string(prefix) + "/" + name;
        try {
            records[path] = BundleData::FromText(record);
        } catch (const std::exception& e) {
            Log::Error(Manager::TAG, "Older bundle record skipped: " + name + " (" + e.what() + ")");
        }
    }
}

// The result is signed: a stamp from the future, as after the clock is set back, gives a negative
// age, which counts as recent in the refresh pass.
double DaysBetween(const Engine::DateTime& later, const Engine::DateTime& earlier) { return (later - earlier).TotalDays(); }

}  // namespace

// Moves each older preferences key into the persistent-data domain. A key is deleted only after
// its value has been written, so a start cut short between the two repeats the step instead of
// losing the data.
void AssetBundleManager::MigrateOldPrefsData() {
    using Engine::PlayerPrefs;
    if (PlayerPrefs::HasKey(OLD_HASHTABLE_KEY)) {
        const std::string text = PlayerPrefs::GetString(OLD_HASHTABLE_KEY);
        if (!text.empty()) {
            // Works on a copy: the merged map goes to the stored data only, and the records in
            // memory stay as they were.
            RecordMap records = Records();
            MigrateOldRecords(text, records);
            PersistentData::Set(HASHTABLE_PD, AssetBundleNames::WriteRecordMap(records), DOMAIN);
        }
        PlayerPrefs::DeleteKey(OLD_HASHTABLE_KEY);
    }
    if (PlayerPrefs::HasKey(OLD_UNCLEARED_KEY)) {
        const std::string text = PlayerPrefs::GetString(OLD_UNCLEARED_KEY);
        if (text.empty()) return;   // the other older keys wait for a later start
        Uncleared entries;
        for (std::string_view line : TextHelpers::Split(text, '\n')) {
            auto fields = TextHelpers::Split(line, '|');
            // Only lines of exactly two non-empty fields count: "key|hash" is taken, "key|" and
            // "a|b|c" are passed over. When a key repeats, its last line wins.
            if (fields.size() == 2 && !fields[0].empty() && !fields[1].empty()) entries[std::string(fields[0])] = std::string(fields[1]);
        }
        SetUnclearedAssetBundleCache(entries);
        PlayerPrefs::DeleteKey(OLD_UNCLEARED_KEY);
    }
    if (PlayerPrefs::HasKey(OLD_REFRESH_KEY)) {
        // Zero is not carried over because CheckForceRefreshHash reads a missing value as 0
        // anyway.
        if (int value = PlayerPrefs::GetInt(OLD_REFRESH_KEY); value != 0) PersistentData::Set(FORCE_REFRESH_PD, value, DOMAIN);
        PlayerPrefs::DeleteKey(OLD_REFRESH_KEY);
    }
    if (PlayerPrefs::HasKey(OLD_INVALIDATE_KEY)) {
        if (std::string value = PlayerPrefs::GetString(OLD_INVALIDATE_KEY); !value.empty())
            PersistentData::Set(FORCE_INVALIDATE_PD, value, DOMAIN);
        PlayerPrefs::DeleteKey(OLD_INVALIDATE_KEY);
    }
}

// Compares and stores in one step, so a new hash answers true once. With "v1" stored, a call with
// "v2" stores it and returns true; the next call with "v2" returns false.
bool AssetBundleManager::CheckForceInvalidateHash(const std::string& hash) {
    if (PersistentData::Get<std::string>(FORCE_INVALIDATE_PD, std::string(), DOMAIN) == hash) return false;
    PersistentData::Set(FORCE_INVALIDATE_PD, hash, DOMAIN);
    return true;
}

void AssetBundleManager::CheckCacheInvalidate() {
    auto developer = DeveloperData::Instance();
    if (!CheckForceInvalidateHash(developer ? developer->AssetBundleHash : std::string())) return;
    BundleCache::ClearCache();
    // The record map and the list of refused removals both name versions that were in the wiped
    // cache, so they go with it. Only the stored copies are deleted here; records already in
    // memory are not touched.
    PersistentData::Delete(HASHTABLE_PD, DOMAIN);
    PersistentData::Delete(UNCLEARED_CACHE_PD, DOMAIN);
    Log::Info(TAG, "All cache invalidated forcibly");
}

// Answers true once per new number, like CheckForceInvalidateHash. A store without a value counts
// as 0, so hash 0 asks for nothing there.
bool AssetBundleManager::CheckForceRefreshHash(int hash) {
    if (PersistentData::Get<int>(FORCE_REFRESH_PD, 0, DOMAIN) == hash) return false;
    PersistentData::Set(FORCE_REFRESH_PD, hash, DOMAIN);
    return true;
}

// Gives no value both for a missing list and for an unreadable one; callers cannot tell the two
// apart, and only the second is logged.
std::optional<Uncleared> AssetBundleManager::GetUnclearedAssetBundleCache() {
    const std::string text = PersistentData::Get<std::string>(UNCLEARED_CACHE_PD, std::string(), DOMAIN);
    if (text.empty()) return std::nullopt;
    try {
        return OstrelJson::Deserialize<Uncleared>(std::string_view(text));
    } catch (const std::exception& e) {
        Log::Error(TAG, std::string("The list of uncleared bundle versions does not read: ") + e.what());
        return std::nullopt;
    }
}

void AssetBundleManager::SetUnclearedAssetBundleCache(const Uncleared& uncleared) {
    PersistentData::Set(UNCLEARED_CACHE_PD, OstrelJson::Serialize(uncleared), DOMAIN);
}

void AssetBundleManager::DeleteUnclearedAssetBundleCache() { PersistentData::Delete(UNCLEARED_CACHE_PD, DOMAIN); }

void AssetBundleManager::AddUnclearedAssetBundleCache(const std::string& cacheKey, const std::string& hash) {
    // The whole map is read, changed and written back. An unreadable list is replaced by one that
    // holds just this entry.
    Uncleared uncleared = GetUnclearedAssetBundleCache().value_or(Uncleared{});
    // The map holds one hash per cache key, so a later entry for the same key replaces the earlier
    // one.
    uncleared[cacheKey] = hash;
    SetUnclearedAssetBundleCache(uncleared);
}

void AssetBundleManager::ClearUnclearedAssetBundleCache() {
    auto uncleared = GetUnclearedAssetBundleCache();
    if (!uncleared) {
        DeleteUnclearedAssetBundleCache();   // an unreadable list goes too
        return;
    }
    // Calls the cache directly instead of ClearCachedBundleVersion, which would write a new
    // refusal into the very list that is deleted below. Entries whose hash does not parse are
    // passed over.
    for (const auto& [cacheKey, hashText] : *uncleared)
        if (auto hash = AssetBundleNames::ParseHash(hashText)) BundleCache::ClearCachedVersion(cacheKey, *hash);
    DeleteUnclearedAssetBundleCache();
}

// Walks the records one at a time and suspends at each download. Other code can change the records
// during a wait, so they are looked up again after each one. A failed bundle keeps its old
// LastRefresh and so stays due for a later pass.
Engine::Routine AssetBundleManager::RefreshHashtableRoutine(bool forced) {
    auto& s = BundleInternal::State();
    // Cleared also when the routine is stopped.
    struct RefreshingFlag {
        RefreshingFlag() { BundleInternal::State().refreshing = true; }
        ~RefreshingFlag() { BundleInternal::State().refreshing = false; }
    } refreshing;
    // Taken once, so the whole pass measures ages against the same moment and stamps that moment
    // on what it refreshes.
    const Engine::DateTime now = Engine::WallClock::Now();
    std::vector<std::string> drop;
    std::vector<std::string> paths;
    // The paths are copied first because a map iterator held across a wait could be left pointing
    // at an erased record.
    for (const auto& [path, record] : Records()) paths.push_back(path);
    const AssetBundleConfig config = Config();

    for (const std::string& path : paths) {
        const double start = Engine::Time::RealtimeSinceStartup();
        auto found = Records().find(path);
        if (found == Records().end()) continue;
        const std::string key = GetCacheKey(path);
        const BundleData record = found->second;
        const double usageAge = DaysBetween(now, record.LastUsage);
        // With limits 7, 14 and 30: used 3 days ago and refreshed 5 days ago is skipped, refreshed
        // 8 days ago is checked. Used 20 days ago is checked only when forced. Used 31 days ago is
        // dropped even when forced, unless persistent, which is treated like the 20-day case.
        if (usageAge > config.RefreshLimit) {
            if (usageAge > config.ExpirationTime && !record.IsPersistent) {
                ClearCachedBundleVersion(key, record.Hash);
                drop.push_back(path);
                continue;
            }
            if (!forced) continue;
        } else if (!forced && DaysBetween(now, record.LastRefresh) < config.RefreshInterval) {
            continue;
        }

        const std::string url = GetServerURL() + path;
        // A refused address has no operation behind it, so Done() is true at once and Response()
        // returns the refusal, which passes through the same checks as a server's answer.
        auto manifest = BundleInternal::GetText(url + ".manifest", 0);
        Engine::WaitUntil manifestDone([manifest] { return manifest->Done(); });
        co_await manifestDone;
        const double checkpoint = Engine::Time::RealtimeSinceStartup();
        const Engine::HttpResponse response = manifest->Response();
        LogResponse(path, "hash", "refresh", checkpoint - start, response);
        if (response.result == Engine::HttpResult::ConnectionError || response.result == Engine::HttpResult::TimedOut) {
            Log::Warning(TAG, "Couldn't re-download hash for: " + path + ", Connection error");
            continue;
        }
        // Must come before the Succeeded() check, which would treat these answers as a passing
        // failure and keep the record.
        if (response.status == 403 || response.status == 404) {
            Log::Warning(TAG, "Couldn't fetch manifest file. It does not exist in server! Path: " + path);
            drop.push_back(path);
            continue;
        }
        if (!response.Succeeded()) {
            Log::Warning(TAG, "Couldn't re-download hash for: " + path + " with error: " + response.error);
            continue;
        }
        auto current = s.records.find(path);
        if (current == s.records.end()) continue;
        const auto hashText = AssetBundleNames::ManifestHashText(response.body);
        const auto hash = hashText ? AssetBundleNames::ParseHash(*hashText) : std::nullopt;
        // Compares with the record as it is after the wait, not with the copy taken before it. An
        // equal hash needs no download, just a new refresh date.
        if (hash && *hash == current->second.Hash) {
            current->second.LastRefresh = now;
            s.changed = true;   // saved at the next pause or save
            continue;
        }
        if (!hash) {
            LogResponse(path, "hash", "refresh", 0, RequestResult::DataProcessingError, HASH_PARSE_ERROR_CODE, "Invalid hash");
            Log::Error(TAG, "Couldn't parse re-downloaded hash: " + hashText.value_or(std::string()) + " for: " + path);
            continue;
        }
        auto request = BundleCache::Fetch(url, key, *hash, 0);
        Engine::WaitUntil bundleDone([request] { return request->Poll(); });
        co_await bundleDone;
        // Timed from the manifest's arrival, so the two logged durations do not overlap.
        LogResponse(path, "bundle", "refresh", Engine::Time::RealtimeSinceStartup() - checkpoint, request->Response());
        if (!request->Response().Succeeded()) {
            Log::Warning(TAG, "Couldn't re-download: " + path + " with error: " + request->Response().error);
            continue;
        }
        auto bundle = request->Bundle();
        if (!bundle) {
            LogResponse(path, "bundle", "refresh", 0, RequestResult::DataProcessingError, BUNDLE_EXTRACTION_ERROR_CODE, "Invalid bundle");
            Log::Error(TAG, "Asset bundle: " + path + " not found in downloaded content.");
            continue;
        }
        bundle->Unload();   // the fetch only fills the cache
        bundle.reset();
        // The bundle download was a second wait, so the earlier iterator may no longer be valid.
        if (auto again = s.records.find(path); again != s.records.end()) {
            // The old version has to be cleared while the record still holds its hash; the
            // assignment below overwrites the only copy used to find it.
            ClearCachedBundleVersion(key, again->second.Hash);
            again->second.LastRefresh = now;
            again->second.Hash = *hash;
            SaveHashtable();
        } else {
            Log::Warning(TAG, "Bundle was removed during refresh: " + path);
            // No record leads to the version just fetched, so it is removed again instead of
            // staying in the cache unnoticed.
            ClearCachedBundleVersion(key, *hash);
        }
    }
    // Erasing waits until the loop is over and needs a single save. If the routine is stopped
    // earlier, the collected records stay in the map.
    if (!drop.empty()) {
        for (const auto& path : drop) s.records.erase(path);
        SaveHashtable();
    }
}

}  // namespace Quenor::Ostrel
