// The cache upkeep at start-up on a fake device clock: the refresh pass and expiry, forced
// refresh and invalidation, refused removals retried once, and the migration of older data.
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "framework/core/AppPauseTracker.h"
#include "framework/bundles/tests/BundleTestSupport.h"

namespace Quenor::Ostrel::Testing {
namespace {

using Tools::Internal::BundleData;

// Stages data left by an earlier run. Hold fills `records` and the bundle cache, StoreRecords
// writes the map to storage, and Restart then makes the manager start on it. The order matters:
// Hold alone never reaches the stored map, so a Restart straight after it would not see the
// record.
class BundleUpkeepTest : public BundleTest {
protected:
    // A record of `path` for the packed bundle, cached, last used and refreshed so many days ago.
    void Hold(const std::string& path, const Packed& bundle, double usedDaysAgo, double refreshedDaysAgo, bool persistent = false) {
        // Read once, so that both ages count back from the same instant.
        const Engine::DateTime now = Engine::WallClock::Now();
        records[path] = BundleData(bundle.hash, now.AddDays(-usedDaysAgo), now.AddDays(-refreshedDaysAgo), persistent);
        // The record and the cached bytes carry the same hash. A failed ASSERT in a helper leaves
        // only the helper, so the calling test runs on, already marked as failed.
        ASSERT_TRUE(BundleCache::Store(AssetBundleNames::GetCacheKey(path), bundle.hash, bundle.bytes));
    }
    // Replaces the whole stored map with the fixture's, so a path missing from `records` is also
    // gone from storage.
    void StoreRecords() {
        PersistentData::Set(AssetBundleManager::HASHTABLE_PD, AssetBundleNames::WriteRecordMap(records), AssetBundleManager::DOMAIN);
    }
    // Storing comes before Restart because the start reads the map. The wait is needed as the
    // refresh pass goes on after Restart returns; checks made earlier could see a half-finished
    // pass.
    void StartAndRefresh() {
        StoreRecords();
        Restart();
        ASSERT_TRUE(RunUntil([] { return !AssetBundleManager::IsRefreshing(); }));
    }
    // A missing entry reads as the empty text, so a test cannot tell a removed map from an emptied
    // one.
    static std::string StoredRecords() {
        return PersistentData::Get<std::string>(AssetBundleManager::HASHTABLE_PD, std::string(), AssetBundleManager::DOMAIN);
    }

    // The records as they stood before the start. The manager works on its own map, so tests
    // compare the two to show that a value was left alone.
    AssetBundleManager::RecordMap records;
};

// Age since last use decides whether a record stays, and age since last refresh whether its
// manifest is asked for. The table brackets both limits: 20 days unused is kept and 31 is dropped,
// while 6.9 days unrefreshed is skipped and 7 is compared. A persistent record outlives the first
// limit, yet after 31 days it is compared only when forced.
TEST_F(BundleUpkeepTest, TheRefreshPassComparesBundlesInUseAndDropsOldOnes) {
    struct Case {
        const char* name;
        double usedDaysAgo, refreshedDaysAgo;
        bool persistent, forced;
        // What is expected: the manifest was asked for, the record stays, the cached version
        // stays.
        bool compared, kept, cached;
    };
    const Case cases[] = {
        {"used 20 days ago", 20, 20, false, false, false, true, true},
        {"used 20 days ago, forced", 20, 20, false, true, true, true, true},
        {"used 31 days ago", 31, 31, false, false, false, false, false},
        {"used 31 days ago, persistent", 31, 31, true, false, false, true, true},
        {"used 31 days ago, persistent, forced", 31, 31, true, true, true, true, true},
        {"used yesterday, refreshed 7 days ago", 1, 7, false, false, true, true, true},
        {"used yesterday, refreshed 6.9 days ago", 1, 6.9, false, false, false, true, true},
    };
    const Packed bundle = Pack({{"a.txt", "a"}});
    // Rises only for forced cases, because a pass is forced by a value that differs from the last
    // one seen. The cases run with 0, 1, 1, 1, 2, 2, 2, so only the second and fifth meet a new
    // value.
    int forceValue = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new server for each case, so the request counts start from zero.
        BundleServer server;
        Put(server, "icons", bundle);
        if (c.forced) ++forceValue;
        ServeConfig(R"({"ServerURL":")" + server.Base() + R"(","ForceRefreshHash":)" + std::to_string(forceValue) + "}");
        // Without this the map would still carry what the previous case left in it.
        records.clear();
        Hold("icons", bundle, c.usedDaysAgo, c.refreshedDaysAgo, c.persistent);
        StartAndRefresh();
        EXPECT_EQ(server.Count("/android/icons.manifest"), c.compared ? 1 : 0);
        EXPECT_EQ(server.Count("/android/icons"), 0) << "the same hash downloads nothing";
        EXPECT_EQ(AssetBundleManager::IsBundleDownloaded("icons", ""), c.kept);
        EXPECT_EQ(BundleCache::IsVersionCached("icons", bundle.hash), c.cached);
        if (c.compared) {
            // The tolerance is in days: 1e-6 of a day is about 0.09 seconds.
            EXPECT_NEAR((Engine::WallClock::Now() - AssetBundleManager::Records().at("icons").LastRefresh).TotalDays(), 0, 1e-6);
        }
    }
}

// A comparison that finds the same hash changes only LastRefresh, and that change stays in memory
// until the application pauses.
TEST_F(BundleUpkeepTest, ASameHashIsSavedAtTheNextPause) {
    BundleServer server;
    const Packed bundle = Pack({{"a.txt", "a"}});
    Put(server, "icons", bundle);
    ServeFrom(server);
    // Refreshed 8 days ago, past the 7 that make a comparison due.
    Hold("icons", bundle, 1, 8);
    StartAndRefresh();
    ASSERT_EQ(server.Count("/android/icons.manifest"), 1);
    const std::string before = StoredRecords();
    // Storage still holds the date from 8 days ago, although the pass is over.
    EXPECT_EQ(AssetBundleNames::ParseRecordMap(before).at("icons").LastRefresh, records.at("icons").LastRefresh);
    AppPauseTracker::NotifyPause(PauseReason::User);
    EXPECT_NE(StoredRecords(), before);
    EXPECT_EQ(AssetBundleNames::ParseRecordMap(StoredRecords()).at("icons").LastRefresh, AssetBundleManager::Records().at("icons").LastRefresh);
    // The pause tracker's state is static and refuses a reason that is already set, so the pause
    // is ended here.
    AppPauseTracker::NotifyResume(PauseReason::User);
}

TEST_F(BundleUpkeepTest, ANewHashOnTheServerReplacesTheCachedVersion) {
    BundleServer server;
    // Different contents under the same asset name give the two packs different hashes. The server
    // offers only the fresh one, and the cache starts with only the old one.
    const Packed old = Pack({{"a.txt", "old"}});
    const Packed fresh = Pack({{"a.txt", "new"}});
    Put(server, "icons", fresh);
    ServeFrom(server);
    Hold("icons", old, 1, 8);
    StartAndRefresh();
    EXPECT_EQ(server.Count("/android/icons"), 1);
    EXPECT_EQ(AssetBundleManager::Records().at("icons").Hash, fresh.hash);
    EXPECT_EQ(AssetBundleNames::ParseRecordMap(StoredRecords()).at("icons").Hash, fresh.hash) << "saved at once";
    EXPECT_FALSE(BundleCache::IsVersionCached("icons", old.hash));
    EXPECT_TRUE(BundleCache::IsVersionCached("icons", fresh.hash));
    // Loads from the cache alone, which shows that the downloaded bytes, and not just the new
    // hash, were put there.
    auto bundle = AssetBundleManager::LoadSyncFromCache("icons");
    ASSERT_TRUE(bundle);
    EXPECT_EQ(*bundle->LoadAsset<std::string>("a.txt"), "new");
}

// 403 and 404 both count as the bundle being gone from the server, while a 500 says nothing about
// the bundle, so its record survives.
TEST_F(BundleUpkeepTest, AMissingManifestDropsTheRecordOtherFailuresKeepIt) {
    const Packed bundle = Pack({{"a.txt", "a"}});
    for (const auto& [status, kept] : {std::pair{403, false}, std::pair{404, false}, std::pair{500, true}}) {
        SCOPED_TRACE(status);
        BundleServer server;
        server.status = status;
        ServeFrom(server);
        records.clear();
        Hold("icons", bundle, 1, 8);
        StartAndRefresh();
        EXPECT_EQ(AssetBundleManager::IsBundleDownloaded("icons", ""), kept);
        EXPECT_TRUE(BundleCache::IsVersionCached("icons", bundle.hash)) << "the cached version is left";
        if (kept) {
            // The failed comparison does not count as a refresh: the date stays 8 days old, so the
            // record is still due at the next pass.
            EXPECT_EQ(AssetBundleManager::Records().at("icons").LastRefresh, records.at("icons").LastRefresh);
        }
    }
}

TEST_F(BundleUpkeepTest, ForceRefreshHashForcesOnePass) {
    BundleServer server;
    const Packed bundle = Pack({{"a.txt", "a"}});
    Put(server, "icons", bundle);
    ServeConfig(R"({"ServerURL":")" + server.Base() + R"(","ForceRefreshHash":5})");
    // Used and refreshed just now, so neither age can cause the comparison; only the force value
    // can.
    Hold("icons", bundle, 0, 0);
    StartAndRefresh();
    EXPECT_EQ(server.Count("/android/icons.manifest"), 1) << "0 to 5: forced";
    // A plain Restart, without StoreRecords, so the manager starts from what the first pass left
    // in storage. The server is the same one and its count adds up, so a count still at 1 means no
    // second request.
    Restart();
    ASSERT_TRUE(RunUntil([] { return !AssetBundleManager::IsRefreshing(); }));
    EXPECT_EQ(server.Count("/android/icons.manifest"), 1) << "5 again: a normal pass";
}

TEST_F(BundleUpkeepTest, ARefusedRemovalIsTriedOnceMoreAtTheNextStart) {
    BundleServer server;
    const Packed bundle = Pack({{"a.txt", "a"}});
    Put(server, "icons", bundle);
    ServeFrom(server);
    Hold("icons", bundle, 0, 0);
    StartAndRefresh();
    // Holding the loaded bundle is what makes the cache refuse the removal below.
    auto inUse = AssetBundleManager::LoadSyncFromCache("icons");
    ASSERT_TRUE(inUse);
    // The record goes at once even though the cached version cannot; the path and hash are noted
    // in the uncleared list instead.
    AssetBundleManager::ClearCachedBundle("icons", "");
    EXPECT_FALSE(AssetBundleManager::IsBundleDownloaded("icons", ""));
    EXPECT_TRUE(BundleCache::IsVersionCached("icons", bundle.hash)) << "a version in use stays";
    auto uncleared = AssetBundleManager::GetUnclearedAssetBundleCache();
    ASSERT_TRUE(uncleared);
    EXPECT_EQ(uncleared->at("icons"), bundle.hash);

    // Must be released before the restart, or the second attempt would meet the same refusal.
    inUse.reset();
    Restart();
    EXPECT_FALSE(BundleCache::IsVersionCached("icons", bundle.hash));
    // With its only entry dealt with, the list itself is gone, not just empty.
    EXPECT_FALSE(AssetBundleManager::GetUnclearedAssetBundleCache());
}

TEST_F(BundleUpkeepTest, ANewDeveloperHashWipesTheCache) {
    BundleServer server;
    const Packed bundle = Pack({{"a.txt", "a"}});
    ServeFrom(server);
    Hold("icons", bundle, 0, 0);
    StoreRecords();
    // Set before Restart, since the start compares this hash with the stored one and wipes
    // everything when they differ.
    developer->AssetBundleHash = "v2";
    // Capturing must begin before Restart to catch the line logged during it.
    Engine::Debug::Capture log;
    Restart();
    EXPECT_TRUE(log.Contains("ASSET: All cache invalidated forcibly"));
    EXPECT_EQ(CachedFiles(), 0u);
    EXPECT_FALSE(AssetBundleManager::IsBundleDownloaded("icons", ""));
    // The wipe took the files as well, so both the cached bytes and the stored record have to be
    // put back before the second start.
    Hold("icons", bundle, 0, 0);
    StoreRecords();
    Restart();
    EXPECT_TRUE(AssetBundleManager::IsBundleDownloaded("icons", "")) << "the same hash: kept";
}

TEST_F(BundleUpkeepTest, OlderStoredDataMovesIntoTheDomain) {
    using Engine::PlayerPrefs;
    BundleServer server;
    ServeFrom(server);
    const std::string hash = "0123456789abcdef0123456789abcdef";
    // Each older value reads folder|hash|date|date, with an optional persistent flag. "icons" in
    // folder "skins" becomes "skins/icons", and a blank folder leaves the bare name "logo". "bad"
    // fails on its dashed date and "short" on its three fields, so two of the four entries
    // survive.
    PlayerPrefs::SetString(AssetBundleManager::OLD_HASHTABLE_KEY,
                           R"({"icons":"skins|)" + hash + R"(|20260301|20260301|TRUE","logo":" |)" + hash +
                               R"(|20260228|20260301","bad":"x|)" + hash + R"(|2026-03-01|20260301","short":"a|b|c"})");
    // One name|hash pair to a line. The second line has no bar and the third no name, so only the
    // first is carried over.
    PlayerPrefs::SetString(AssetBundleManager::OLD_UNCLEARED_KEY, "skins__icons|" + hash + "\nbroken line\n|x");
    PlayerPrefs::SetInt(AssetBundleManager::OLD_REFRESH_KEY, 3);
    PlayerPrefs::SetString(AssetBundleManager::OLD_INVALIDATE_KEY, "v1");
    developer->AssetBundleHash = "v1";
    Engine::Debug::Capture log;
    AssetBundleManager::MigrateOldPrefsData();
    const auto migrated = AssetBundleNames::ParseRecordMap(StoredRecords());
    ASSERT_EQ(migrated.size(), 2u);
    EXPECT_TRUE(migrated.at("skins/icons").IsPersistent);
    // 20260301 reads as year 2026, month 3, day 1, with no time of day.
    EXPECT_EQ(migrated.at("skins/icons").LastUsage, Engine::DateTime(2026, 3, 1).Date());
    EXPECT_FALSE(migrated.at("logo").IsPersistent);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "ASSET: Older bundle record skipped: bad"));
    auto uncleared = AssetBundleManager::GetUnclearedAssetBundleCache();
    ASSERT_TRUE(uncleared);
    EXPECT_EQ(*uncleared, (std::map<std::string, std::string>{{"skins__icons", hash}}));
    EXPECT_EQ(PersistentData::Get<int>(AssetBundleManager::FORCE_REFRESH_PD, 0, AssetBundleManager::DOMAIN), 3);
    EXPECT_EQ(PersistentData::Get<std::string>(AssetBundleManager::FORCE_INVALIDATE_PD, std::string(), AssetBundleManager::DOMAIN), "v1");
    // The older keys are removed once moved, so a later migration finds nothing to repeat.
    for (const char* key : {AssetBundleManager::OLD_HASHTABLE_KEY, AssetBundleManager::OLD_UNCLEARED_KEY,
                            AssetBundleManager::OLD_REFRESH_KEY, AssetBundleManager::OLD_INVALIDATE_KEY})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
}

// Migration goes step by step: the record map is moved and its key removed first, then an
// uncleared list without entries ends the run, leaving that key and the two after it in place.
TEST_F(BundleUpkeepTest, AnEmptyOlderUnclearedListLeavesTheLaterKeysForLater) {
    using Engine::PlayerPrefs;
    const std::string hash = "0123456789abcdef0123456789abcdef";
    PlayerPrefs::SetString(AssetBundleManager::OLD_HASHTABLE_KEY, R"({"icons":"|)" + hash + R"(|20260301|20260301"})");
    PlayerPrefs::SetString(AssetBundleManager::OLD_UNCLEARED_KEY, "");
    PlayerPrefs::SetInt(AssetBundleManager::OLD_REFRESH_KEY, 3);
    PlayerPrefs::SetString(AssetBundleManager::OLD_INVALIDATE_KEY, "v1");
    AssetBundleManager::MigrateOldPrefsData();
    EXPECT_EQ(AssetBundleNames::ParseRecordMap(StoredRecords()).count("icons"), 1u);
    EXPECT_FALSE(PlayerPrefs::HasKey(AssetBundleManager::OLD_HASHTABLE_KEY));
    EXPECT_TRUE(PlayerPrefs::HasKey(AssetBundleManager::OLD_UNCLEARED_KEY));
    EXPECT_TRUE(PlayerPrefs::HasKey(AssetBundleManager::OLD_REFRESH_KEY));
    EXPECT_TRUE(PlayerPrefs::HasKey(AssetBundleManager::OLD_INVALIDATE_KEY));
}

TEST_F(BundleUpkeepTest, AStoredRecordMapThatDoesNotReadIsDropped) {
    // JSON cut off in the middle of a record, so the parse fails as a whole and no single entry
    // can be saved.
    PersistentData::Set(AssetBundleManager::HASHTABLE_PD, std::string("{\"icons\":{\"Hash\":"), AssetBundleManager::DOMAIN);
    Engine::Debug::Capture log;
    AssetBundleManager::LoadHashtable();
    EXPECT_TRUE(AssetBundleManager::Records().empty());
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "ASSET: The stored bundle records do not read and are dropped"));
    // The unreadable text is cleared from storage too, so the next load does not fail on it again.
    EXPECT_EQ(StoredRecords(), "");
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
