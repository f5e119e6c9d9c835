// Bundles from a loopback bundle server into a temporary cache: names and keys, the manifest's
// hash, downloads and cache hits, retries, joined loads, verification and the reports.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Debug.h"
#include "framework/bundles/BundleNames.h"
#include "framework/bundles/tests/BundleTestSupport.h"

namespace Quenor::Ostrel::Testing {
namespace {

using Names = std::vector<std::string>;

TEST(AssetBundleNamesTest, PathsAndCacheKeys) {
    struct Case {
        const char* name;
        const char* folder;
        const char* path;   // null: refused
    };
    // The folders "/" and "" both trim to nothing and give the bare name. "a/b" is refused with
    // and without a folder, because GetPath checks the name for a slash before it looks at the
    // folder.
    const Case cases[] = {
        {"icons", "/skins/", "skins/icons"}, {"icons", "/", "icons"},      {"icons", "", "icons"},
        {"icons", "a/b", "a/b/icons"},       {"a/b", "skins", nullptr},    {"a/b", "", nullptr},
        {"..", "skins", nullptr},            {"icons", "../up", nullptr},  {"ic\x01ns", "", nullptr},
        {"icons", "sk\nins", nullptr},       {".", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " in " + c.folder);
        if (c.path) EXPECT_EQ(AssetBundleNames::GetPath(c.name, c.folder), c.path);
        else EXPECT_THROW(AssetBundleNames::GetPath(c.name, c.folder), InvalidOperationException);
    }
    // The inner catch checks the message and then rethrows, since EXPECT_THROW must still see the
    // exception leave the block.
    EXPECT_THROW(
        {
            try {
                AssetBundleNames::GetPath("a/b", "");
            } catch (const InvalidOperationException& e) {
                EXPECT_STREQ(e.what(), "Bundle name should not contain '/': a/b");
                throw;
            }
        },
        InvalidOperationException);
    EXPECT_EQ(AssetBundleNames::GetCacheKey("skins/icons"), "skins__icons");
    EXPECT_TRUE(AssetBundleNames::IsSafeCacheKey("skins__icons"));
    // Both slash directions are refused, and so is the empty key, although GetPath lets an empty
    // part pass.
    for (const char* key : {"", ".", "..", "a/b", "a\\b", "a\tb"}) EXPECT_FALSE(AssetBundleNames::IsSafeCacheKey(key)) << key;
}

// Each manifest goes through ManifestHashText and then ParseHash. An expected none can come from
// either step: the pattern finds no fitting line, or it finds one whose text is not a usable hash,
// as in the zero, short and non-hexadecimal cases.
TEST(AssetBundleNamesTest, TheManifestsHashLine) {
    const std::string hash = "0123456789abcdef0123456789ABCDEF";
    struct Case {
        std::string manifest;
        std::optional<std::string> hash;
    };
    // The first case also shows the capitals being lowered. In the second, the line of f digits is
    // passed over because "other" follows it. In the last, the carriage return stops the first
    // line from matching, and the search goes on to the later one.
    const Case cases[] = {
        {"V: 1\nHash: " + hash + "\n  TypeTreeHash: x\n", "0123456789abcdef0123456789abcdef"},
        {"Hash: ffffffffffffffffffffffffffffffff\nother\nHash: " + hash + "\n  TypeTreeHash: x", "0123456789abcdef0123456789abcdef"},
        {"Hash: " + hash + "\n", std::nullopt},                                      // no TypeTreeHash line
        {"Hash: " + hash + "\nTypeTreeHash: x", std::nullopt},                        // not indented
        {"Hash: 00000000000000000000000000000000\n  TypeTreeHash: x", std::nullopt},  // zero
        {"Hash: 0123\n  TypeTreeHash: x", std::nullopt},                              // short
        {"Hash: 0123456789abcdef0123456789abcdeg\n  TypeTreeHash: x", std::nullopt},  // not hexadecimal
        {"", std::nullopt},
        {"Hash: " + std::string(1 << 20, 'a') + "\n  TypeTreeHash: x", std::nullopt},                  // a megabyte on the line
        {std::string(200000, 'x') + "Hash: " + hash + "\n  TypeTreeHash: x", "0123456789abcdef0123456789abcdef"},
        {"Hash: Hash: " + hash + "\r\n  TypeTreeHash: x\nHash: " + hash + "\n  TypeTreeHash: x", "0123456789abcdef0123456789abcdef"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.manifest.substr(0, 80));
        auto text = AssetBundleNames::ManifestHashText(c.manifest);
        EXPECT_EQ(text ? AssetBundleNames::ParseHash(*text) : std::nullopt, c.hash);
    }
    // Ties the manifest writer to the reader's pattern: the hash line must start right after the
    // first line, so the position found equals that line's length with its newline.
    EXPECT_EQ(BundlePacking::ManifestText(hash, 2).find("Hash: " + hash + "\n  TypeTreeHash:"), std::string("LexoraBundleManifest: 1\n").size());
}

// Follows one bundle through three stages: downloaded, already loaded, and loaded from the disk by
// a new run. The server's list of requests shows which stages used the network.
TEST_F(BundleTest, ADownloadIsCachedAndASecondRunLoadsItFromTheDisk) {
    BundleServer server;
    const Packed bundle = Pack({{"icon.png", Png()}, {"greeting.txt", "hello"}, {"config.json", R"({"speed":3})"}});
    Put(server, "skins/icons", bundle);
    ServeFrom(server);
    AssetBundleManager::Init();

    std::vector<std::shared_ptr<AssetBundle>> got;
    // The callback fills got during later frames, which run only when the test asks for them
    // through RunUntil.
    AssetBundleManager::LoadAsync("icons", "/skins/", [&](std::shared_ptr<AssetBundle> b) { got.push_back(b); });
    ASSERT_TRUE(RunUntil([&] { return !got.empty(); }));
    ASSERT_TRUE(got[0]);
    // The manifest is asked for before the bundle. The outer slashes of "/skins/" are gone here,
    // as they are from the record's key "skins/icons" below.
    EXPECT_EQ(server.Paths(), (Names{"/android/skins/icons.manifest", "/android/skins/icons"}));
    auto icon = got[0]->LoadAsset<Engine::Texture>("icon.png");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->Width(), 3);
    EXPECT_EQ(*got[0]->LoadAsset<std::string>("greeting.txt"), "hello");
    auto config = got[0]->LoadAsset<JsonObject>("config.json");
    ASSERT_TRUE(config && config->AsDict() && config->AsDict()->Find("speed"));
    EXPECT_EQ(config->AsDict()->Find("speed")->IntValue(), 3);
    EXPECT_TRUE(AssetBundleManager::IsBundleDownloaded("icons", "skins"));
    EXPECT_EQ(AssetBundleManager::Records().at("skins/icons").Hash, bundle.hash);
    EXPECT_TRUE(BundleCache::IsVersionCached("skins__icons", bundle.hash));

    // Loaded: answered at once.
    std::shared_ptr<AssetBundle> again;
    AssetBundleManager::LoadAsync("icons", "skins", [&](std::shared_ptr<AssetBundle> b) { again = b; });
    // No frame has run since the call, so the callback must have been invoked inside LoadAsync,
    // and with the very same object.
    EXPECT_EQ(again, got[0]);

    // Another run on the same folders: from the cache, no request.
    got.clear();
    // The test lets go of its bundles before the new run. An empty got also matters to the
    // RunUntil below, which would otherwise be satisfied by the old answer.
    again.reset();
    Restart();
    AssetBundleManager::LoadAsync("icons", "skins", [&](std::shared_ptr<AssetBundle> b) { got.push_back(b); });
    ASSERT_TRUE(RunUntil([&] { return !got.empty(); }));
    ASSERT_TRUE(got[0]);
    EXPECT_EQ(*got[0]->LoadAsset<std::string>("greeting.txt"), "hello");
    // Still the two requests of the first run, so the new run has not even asked for the manifest
    // again.
    EXPECT_EQ(server.Paths().size(), 2u);
    EXPECT_NE(AssetBundleManager::GetServiceLog().find("\nLoaded bundles: [\"skins/icons\"]\n"), std::string::npos);
}

TEST_F(BundleTest, TheCountrysServerServesWhenItHasOne) {
    BundleServer main, german;
    const Packed bundle = Pack({{"a.txt", "a"}});
    Put(main, "icons", bundle);
    Put(german, "icons", bundle);
    // The stored country is "DE" while the mapping's key is "de", so the lookup must ignore case.
    // FR has no entry and falls back to ServerURL. It comes last, so its configuration is still in
    // force for the load after the loop.
    for (const auto& [country, expectGerman] : {std::pair{"DE", true}, std::pair{"FR", false}}) {
        SCOPED_TRACE(country);
        AssetBundleManager::Reset();
        // Country and configuration are both set between Reset and Init, because start-up is when
        // the manager takes them.
        KnowCountry(country);
        ServeConfig(R"({"ServerURL":")" + main.Base() + R"(","CountryServerURLMapping":{"de":")" + german.Base() + R"("}})");
        AssetBundleManager::Init();
        EXPECT_EQ(AssetBundleManager::GetServerURL(), (expectGerman ? german.Base() : main.Base()) + "android/");
    }
    bool done = false;
    // Only a real bundle sets done; an answer of none would leave RunUntil to run out and fail the
    // assertion.
    AssetBundleManager::LoadAsync("icons", "", [&](std::shared_ptr<AssetBundle> b) { done = b != nullptr; });
    ASSERT_TRUE(RunUntil([&] { return done; }));
    EXPECT_EQ(main.Paths().size(), 2u);
    EXPECT_TRUE(german.Paths().empty());
}

TEST_F(BundleTest, FailedRequestsAreRetriedTenThenTwentySecondsLaterButNeverAfter404) {
    struct Case {
        int status;
        int requests;
    };
    // The load below allows two retries, so status 500 leads to 1 + 2 = 3 requests, while 404 is
    // final after the first.
    for (const Case c : {Case{500, 3}, Case{404, 1}}) {
        SCOPED_TRACE(c.status);
        BundleServer server;
        server.status = c.status;
        AssetBundleManager::Reset();
        ServeFrom(server);
        AssetBundleManager::Init();
        std::vector<std::shared_ptr<AssetBundle>> got;
        AssetBundleManager::LoadAsync("icons", "", [&](std::shared_ptr<AssetBundle> b) { got.push_back(b); }, 2);
        ASSERT_TRUE(RunUntil([&] { return server.Paths().size() == 1; }));
        // Each delay is tested from both sides. For 10 seconds, the clock first moves 9.5, when
        // nothing may be sent, and then 1.0 more to 10.5, when the next request must come.
        for (double wait : {10.0, 20.0}) {
            // With 404 the single expected request has already been made, so neither delay is
            // tried.
            if (server.Paths().size() == static_cast<std::size_t>(c.requests)) break;
            const std::size_t before = server.Paths().size();
            // Lets the failed answer arrive before the clock moves, as the delay can start only
            // then. Settle runs frames of zero seconds, so the real time it takes uses up none of
            // the delay.
            Settle();
            Frame(wait - 0.5);
            Settle();
            EXPECT_EQ(server.Paths().size(), before) << "not before " << wait << " s";
            Frame(1.0);
            ASSERT_TRUE(RunUntil([&] { return server.Paths().size() == before + 1; }));
        }
        ASSERT_TRUE(RunUntil([&] { return !got.empty(); }));
        // A long stretch after the answer must bring neither another request nor a second
        // callback.
        Frame(100);
        Settle();
        EXPECT_EQ(static_cast<int>(server.Paths().size()), c.requests);
        // Every request was for the manifest: without it, the bundle itself is not asked for.
        EXPECT_EQ(server.Count("/android/icons.manifest"), c.requests);
        EXPECT_EQ(got, std::vector<std::shared_ptr<AssetBundle>>{nullptr}) << "one answer: none";
    }
}

TEST_F(BundleTest, TwoLoadsShareOneDownloadAndBothHearIt) {
    BundleServer server;
    Put(server, "icons", Pack({{"a.txt", "a"}}));
    ServeFrom(server);
    AssetBundleManager::Init();
    // The capture has to exist before the loads, as the warning is logged while the second one is
    // being made.
    Engine::Debug::Capture log;
    std::vector<std::shared_ptr<AssetBundle>> got;
    // Both calls come before any frame runs, so the second finds the first still under way and
    // joins it.
    for (int i = 0; i < 2; ++i) AssetBundleManager::LoadAsync("icons", "", [&](std::shared_ptr<AssetBundle> b) { got.push_back(b); });
    ASSERT_TRUE(RunUntil([&] { return got.size() == 2; }));
    EXPECT_TRUE(got[0] && got[0] == got[1]);
    EXPECT_EQ(server.Paths().size(), 2u) << "one manifest, one bundle";
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "ASSET: Already downloading: icons"));
}

TEST_F(BundleTest, BadManifestsAndBadBytesAreReportedAndNeverCached) {
    // The number of requests shows how far a load got: 1 when it stops at the manifest with code
    // 990, 2 when the bundle was fetched as well and then refused with code 991.
    struct Case {
        const char* name;
        std::function<void(BundleServer&, const Packed&)> serve;
        long code;
        std::size_t requests;
    };
    const Case cases[] = {
        {"no TypeTreeHash line",
         [](BundleServer& s, const Packed& b) {
             s.files["/android/icons.manifest"] = "Hash: " + b.hash + "\n";
             s.files["/android/icons"] = b.bytes;
         },
         990, 1},
        {"changed bytes",
         [](BundleServer& s, const Packed& b) {
             Put(s, "icons", b);
             // One flipped bit keeps the size the same, while the manifest still carries the hash
             // of the unchanged bytes.
             s.files["/android/icons"][20] ^= 0x01;
         },
         991, 2},
        {"not a bundle",
         [](BundleServer& s, const Packed&) {
             const std::string junk = "just some text";
             s.files["/android/icons"] = junk;
             // The hash is correct for the junk text, so comparing hashes cannot catch this case;
             // the load has to fail because the bytes do not open as a bundle.
             s.files["/android/icons.manifest"] = BundlePacking::ManifestText(AssetBundleNames::ContentHash(junk), 1);
         },
         991, 2},
    };
    const Packed bundle = Pack({{"a.txt", "a"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BundleServer server;
        c.serve(server, bundle);
        AssetBundleManager::Reset();
        ServeFrom(server);
        AssetBundleManager::Init();
        // Cleared after Init, so that the report read below can only come from this load.
        service->events.clear();
        std::vector<std::shared_ptr<AssetBundle>> got;
        // Three retries are allowed, yet the request counts stay at 1 and 2: bad content is final,
        // unlike the status 500 in the retry test.
        AssetBundleManager::LoadAsync("icons", "", [&](std::shared_ptr<AssetBundle> b) { got.push_back(b); }, 3);
        ASSERT_TRUE(RunUntil([&] { return !got.empty(); }));
        Settle();
        EXPECT_EQ(got, std::vector<std::shared_ptr<AssetBundle>>{nullptr});
        EXPECT_EQ(server.Paths().size(), c.requests) << "no retry";
        EXPECT_EQ(CachedFiles(), 0u);
        EXPECT_FALSE(AssetBundleManager::IsBundleDownloaded("icons", ""));
        const auto* report = LastReport();
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(Param(*report, "code"), (ServiceParam{"code", std::int64_t{c.code}}));
        // Bad content is reported with result 4, whereas the 404 in ReportLevels gives result 3.
        EXPECT_EQ(Param(*report, "result"), (ServiceParam{"result", std::int64_t{4}}));
        EXPECT_EQ(Param(*report, "message"), (ServiceParam{"message", std::string(c.code == 990 ? "Invalid hash" : "Invalid bundle")}));
        EXPECT_EQ(Param(*report, "reason"), (ServiceParam{"reason", std::string("fetch")}));
    }
}

TEST_F(BundleTest, ReportLevels) {
    // Each row holds the level and the number of "hash" and "bundle" events expected for a
    // successful load. Levels 0 and 1 report nothing, and level 2 reports one of each.
    for (const auto& [level, hashEvents, bundleEvents] : {std::tuple{0, 0, 0}, std::tuple{1, 0, 0}, std::tuple{2, 1, 1}}) {
        SCOPED_TRACE(level);
        BundleServer server;
        Put(server, "icons", Pack({{"a.txt", "a"}}));
        developer->LogAssetBundleResult = level;
        AssetBundleManager::Reset();
        // The same bundle is used at each level, so without this a later round could be served
        // from the cache and make no download to report.
        BundleCache::ClearCache();
        ServeFrom(server);
        AssetBundleManager::Init();
        service->events.clear();
        bool done = false;
        AssetBundleManager::LoadAsync("icons", "", [&](std::shared_ptr<AssetBundle> b) { done = b != nullptr; });
        ASSERT_TRUE(RunUntil([&] { return done; }));
        EXPECT_EQ(Events("hash"), hashEvents);
        EXPECT_EQ(Events("bundle"), bundleEvents);
    }
    // An error is reported at the error level.
    BundleServer missing;
    // Level 1 was silent about the successful load above but must report this failure. The server
    // has no files, so it answers the manifest request with 404.
    developer->LogAssetBundleResult = 1;
    AssetBundleManager::Reset();
    ServeFrom(missing);
    AssetBundleManager::Init();
    service->events.clear();
    bool answered = false;
    AssetBundleManager::LoadAsync("nothing", "", [&](std::shared_ptr<AssetBundle>) { answered = true; });
    ASSERT_TRUE(RunUntil([&] { return answered; }));
    ASSERT_NE(LastReport(), nullptr);
    EXPECT_EQ(Param(*LastReport(), "code"), (ServiceParam{"code", std::int64_t{404}}));
    EXPECT_EQ(Param(*LastReport(), "result"), (ServiceParam{"result", std::int64_t{3}}));
}

TEST_F(BundleTest, GetAssetStartsADownloadForALaterCall) {
    BundleServer server;
    Put(server, "icons", Pack({{"icon.png", Png()}}));
    ServeFrom(server);
    AssetBundleManager::Init();
    // With true as the last argument, the call looks only at what is already cached. The same call
    // without it also returns nothing, but starts the download that the later call relies on.
    EXPECT_FALSE(AssetBundleManager::GetAsset<Engine::Texture>("icon.png", "icons", "", true));
    EXPECT_TRUE(server.Paths().empty()) << "only from the cache: nothing asked";
    EXPECT_FALSE(AssetBundleManager::GetAsset<Engine::Texture>("icon.png", "icons"));
    // GetAsset takes no callback, so the test watches the record to learn when the bundle has
    // arrived.
    ASSERT_TRUE(RunUntil([&] { return AssetBundleManager::IsBundleDownloaded("icons", ""); }));
    auto icon = AssetBundleManager::GetAsset<Engine::Texture>("icon.png", "icons");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->Height(), 2);
    Engine::Debug::Capture log;
    // The bundle is there but lacks this file, so the result is empty and the warning names both,
    // with the type written as Texture2D.
    EXPECT_FALSE(AssetBundleManager::GetAsset<Engine::Texture>("other.png", "icons"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "ASSET: Couldn't find: other.png (Texture2D) in bundle: icons"));
}

TEST_F(BundleTest, ACachedVersionThatDoesNotLoadIsDownloadedAgain) {
    BundleServer server;
    const Packed bundle = Pack({{"a.txt", "a"}});
    Put(server, "icons", bundle);
    ServeFrom(server);
    AssetBundleManager::Init();
    bool done = false;
    AssetBundleManager::LoadAsync("icons", "", [&](std::shared_ptr<AssetBundle> b) { done = b != nullptr; });
    ASSERT_TRUE(RunUntil([&] { return done; }));

    // The next run finds the file broken.
    Restart();
    // Overwrites the cached version in place. The file is named by the hash inside a folder named
    // by the cache key, so the record still points to it although its content no longer loads.
    std::ofstream(root / "cache" / "icons" / (bundle.hash + ".lxpk"), std::ios::binary | std::ios::trunc) << "broken";
    std::vector<std::shared_ptr<AssetBundle>> got;
    AssetBundleManager::LoadAsync("icons", "", [&](std::shared_ptr<AssetBundle> b) { got.push_back(b); });
    ASSERT_TRUE(RunUntil([&] { return !got.empty(); }));
    // The load that meets the broken file answers with none and does not fall back to the server.
    // It also drops the record, which is why the next call downloads afresh.
    EXPECT_EQ(got, std::vector<std::shared_ptr<AssetBundle>>{nullptr});
    EXPECT_FALSE(AssetBundleManager::IsBundleDownloaded("icons", ""));
    got.clear();
    AssetBundleManager::LoadAsync("icons", "", [&](std::shared_ptr<AssetBundle> b) { got.push_back(b); });
    ASSERT_TRUE(RunUntil([&] { return !got.empty(); }));
    ASSERT_TRUE(got[0]);
    EXPECT_EQ(*got[0]->LoadAsset<std::string>("a.txt"), "a");
    // One download from the first run and one after the broken file; the failed load in between
    // added none.
    EXPECT_EQ(server.Count("/android/icons"), 2);
}

TEST_F(BundleTest, AServerThatIsNotHttpsIsRefused) {
    // The last address begins with the digits of the loopback address, but its host is a longer
    // name, so comparing only the beginning would wrongly accept it.
    for (const std::string url : {"http://cdn.example.org", "file:///etc", "ftp://cdn.example.org", "http://127.0.0.1.example.org"}) {
        SCOPED_TRACE(url);
        ServeConfig(R"({"ServerURL":")" + url + R"("})");
        Engine::Debug::Capture log;
        AssetBundleManager::Init();
        // The message shows the address with the platform folder already added.
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, "ASSET: The bundle server address is refused (https only): " + url + "/android/"));
        std::vector<std::shared_ptr<AssetBundle>> got;
        AssetBundleManager::LoadAsync("icons", "", [&](std::shared_ptr<AssetBundle> b) { got.push_back(b); }, 0);
        // A refused server must still answer the caller, with none, instead of leaving the
        // callback waiting.
        ASSERT_TRUE(RunUntil([&] { return !got.empty(); }));
        EXPECT_EQ(got, std::vector<std::shared_ptr<AssetBundle>>{nullptr});
    }
}

TEST_F(BundleTest, IdleUnlessTheDeveloperSettingIsOn) {
    // Undoes the setting made in SetUp, and must come before Init, which acts on it.
    developer->AssetBundleManagerActive = false;
    BundleServer server;
    ServeFrom(server);
    AssetBundleManager::Init();
    // A configuration with an address was served, so an empty one here shows that Init did not
    // take it over.
    EXPECT_EQ(AssetBundleManager::Config().ServerURL, "");
    EXPECT_EQ(AssetBundleManager::GetServiceLog(), "Hashtable: \nActive downloads: []\nLoaded bundles: []\n");
}

TEST_F(BundleTest, TheToolRefusesFilesThatAreNotData) {
    const fs::path folder = root / "code";
    fs::create_directories(folder);
    std::ofstream(folder / "run.sh") << "#!/bin/sh\n";
    std::string error;
    // PackFolder returns at the first refused file, before anything is built, so neither the
    // bundle nor its manifest is written.
    EXPECT_FALSE(BundlePacking::PackFolder(folder, root / "out", &error));
    // The file is named relative to the packed folder, which keeps the temporary path out of the
    // message.
    EXPECT_EQ(error, "Only PNG images, texts and JSON go into a bundle: run.sh");
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
