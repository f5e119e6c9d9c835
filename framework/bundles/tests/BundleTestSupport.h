// Asset bundles against a bundle server on the loopback address: bundles packed by the packing
// tool from small folders, a temporary cache folder, the manager active, analytics recorded, and
// frames run until the server's answers are in (the frame clock is the test's).
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/tests/LoopbackServer.h"
#include "framework/analytics/tests/AnalyticsTestSupport.h"
#include "framework/bundles/AssetBundleManager.h"
#include "framework/bundles/BundlePacking.h"
#include "framework/core/DeveloperData.h"
#include "framework/core/PersistentData.h"

namespace Quenor::Ostrel::Testing {

namespace fs = std::filesystem;

// Files by request path; every request is remembered with the test clock's time.
class BundleServer {
public:
    BundleServer()
        : _server([this](const Engine::NetTesting::ReceivedRequest& r) -> std::optional<Engine::NetTesting::Reply> {
              std::lock_guard lock(_mutex);
              _paths.push_back(r.path);
              if (status) return Engine::NetTesting::Reply{status, ""};
              auto it = files.find(r.path);
              if (it == files.end()) return Engine::NetTesting::Reply{404, ""};
              return Engine::NetTesting::Reply{200, it->second};
          }) {}

    std::string Base() const { return _server.Url("/"); }
    std::vector<std::string> Paths() {
        std::lock_guard lock(_mutex);
        return _paths;
    }
    int Count(const std::string& path) {
        int n = 0;
        for (const auto& p : Paths()) n += p == path;
        return n;
    }

    std::map<std::string, std::string> files;   // set before requests
    int status = 0;                              // answers every request with this status when set

private:
    std::mutex _mutex;
    std::vector<std::string> _paths;
    Engine::NetTesting::LoopbackServer _server;
};

class BundleTest : public AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        PersistentData::Reset();
        AssetBundleManager::Reset();
        BundleCache::Reset();
        root = fs::temp_directory_path() / ("lexora-bundles-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "cache");
        BundleCache::SetFolder((root / "cache").string());
        developer = std::const_pointer_cast<DeveloperData>(DeveloperData::Instance());
        developer->AssetBundleManagerActive = true;
        developer->LogAssetBundleResult = 1;
        Log::SetLogRate(LogLevel::Info);
        StartReady();
        service->events.clear();
        KnowCountry("DE");
    }
    void TearDown() override {
        AssetBundleManager::Reset();
        BundleCache::Reset();
        std::error_code ec;
        fs::remove_all(root, ec);
        PersistentData::Reset();
        AnalyticsTest::TearDown();
    }

    // The stored location is fresh: start-up takes its country at once.
    static void KnowCountry(const std::string& code) {
        GeoLocation::Reset();
        GeoLocation::AddGeoLocation(code, "");
        GeoLocation::SetLastRefreshTime();
    }
    void ServeConfig(const std::string& json) { remote->live[AssetBundleManager::CONFIG_KEY] = json; }
    void ServeFrom(BundleServer& server) { ServeConfig(R"({"ServerURL":")" + server.Base() + R"("})"); }

    // A bundle of these files packed by the tool; its bytes, manifest and hash.
    struct Packed {
        std::string bytes, manifest, hash;
    };
    Packed Pack(const std::map<std::string, std::string>& contents) {
        const fs::path folder = root / ("src" + std::to_string(++packs));
        for (const auto& [name, text] : contents) {
            fs::create_directories((folder / name).parent_path());
            std::ofstream(folder / name, std::ios::binary) << text;
        }
        const fs::path file = root / ("bundle" + std::to_string(packs));
        auto hash = BundlePacking::PackFolder(folder, file);
        EXPECT_TRUE(hash);
        auto read = [](const fs::path& p) {
            std::ifstream in(p, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        };
        return {read(file), read(file.string() + ".manifest"), hash.value_or("")};
    }
    // Serves the bundle at "/android/<path>" with its manifest.
    static void Put(BundleServer& server, const std::string& path, const Packed& bundle) {
        server.files["/android/" + path] = bundle.bytes;
        server.files["/android/" + path + ".manifest"] = bundle.manifest;
    }
    static std::string Png() {
        Engine::Texture texture(3, 2, Engine::Color32(10, 200, 30, 255));
        auto bytes = texture.EncodePng();
        return std::string(bytes.begin(), bytes.end());
    }

    // Frames of `seconds` until the condition holds (the loopback answers take real time).
    bool RunUntil(const std::function<bool()>& condition, double seconds = 0) {
        for (int i = 0; i < 3000; ++i) {
            if (condition()) return true;
            Frame(seconds);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }
    // A few frames with the transfers given time to end.
    void Settle() {
        for (int i = 0; i < 30; ++i) {
            Frame(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    int Events(const std::string& type) const {
        int n = 0;
        for (const auto& e : service->events)
            if (e.name == "asset_bundle_download_response" && e.params)
                for (const auto& p : *e.params) n += p == ServiceParam{"type", type};
        return n;
    }
    const FakeAnalyticsService::Event* LastReport() const {
        for (auto it = service->events.rbegin(); it != service->events.rend(); ++it)
            if (it->name == "asset_bundle_download_response") return &*it;
        return nullptr;
    }
    static std::optional<ServiceParam> Param(const FakeAnalyticsService::Event& e, const std::string& key) {
        for (const auto& p : *e.params)
            if (p.key == key) return p;
        return std::nullopt;
    }
    std::size_t CachedFiles() const {
        std::size_t n = 0;
        for (auto it = fs::recursive_directory_iterator(root / "cache"); it != fs::recursive_directory_iterator(); ++it)
            n += it->is_regular_file();
        return n;
    }
    // A new run of the game on the same folders.
    static void Restart() {
        AssetBundleManager::Reset();
        AssetBundleManager::Init();
    }

    fs::path root;
    int packs = 0;
    std::shared_ptr<DeveloperData> developer;
};

}  // namespace Quenor::Ostrel::Testing
