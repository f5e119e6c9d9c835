// A clean remote configuration on a clean kernel: no back-end, empty tables, no overrides, the
// service client and the seams at their defaults, the log at Verbose.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/RemoteConfigClient.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/RemoteConfigPanel.h"
#include "framework/core/RemoteConfigSeams.h"
#include "framework/core/tests/KernelTestSupport.h"

namespace Quenor::Ostrel::Testing {

// A back-end whose live values and status the test sets.
class FakeRemoteConfigBackend : public BaseRemoteConfigManager {
public:
    std::map<std::string, std::string> live;
    bool throwOnLive = false;

    void SetStatus(std::optional<bool> status) { _FetchStatus = status; }
    void Init() override {}
    void Fetch() override {}
    std::string GetValueInternal(const std::string& key) override {
        if (throwOnLive) throw std::runtime_error("service not ready");
        auto it = live.find(key);
        return it == live.end() ? std::string() : it->second;
    }
    std::string SerializeLastFetchedValues() override {
        return EncodeCachedValues(RemoteConfigTable(live.begin(), live.end()));
    }
    void PeriodicFetch(bool) override {}
};

// A fake back-end whose values count as fetched, installed as the manager's back-end.
inline std::shared_ptr<FakeRemoteConfigBackend> InstallFetchedFake() {
    auto fake = std::make_shared<FakeRemoteConfigBackend>();
    fake->SetStatus(true);
    RemoteConfigManager::UseInstance(fake);
    return fake;
}

class RemoteConfigTest : public KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        ResetRemoteConfig();
        Log::SetLogRate(LogLevel::Verbose);
        RemoteConfigSeams::SetRecord({[this](std::string_view line) { crashLog.emplace_back(line); },
                                      [this](std::string_view k, std::string_view v) { customKeys[std::string(k)] = std::string(v); }});
    }
    void TearDown() override {
        ResetRemoteConfig();
        KernelTest::TearDown();
    }
    static void ResetRemoteConfig() {
        RemoteConfigManager::Reset();
        RemoteConfigClient::Reset();
        RemoteConfigSeams::Reset();
    }
    std::shared_ptr<FakeRemoteConfigBackend> UseFake() {
        auto fake = std::make_shared<FakeRemoteConfigBackend>();
        RemoteConfigManager::UseInstance(fake);
        return fake;
    }

    std::vector<std::string> crashLog;
    std::map<std::string, std::string> customKeys;
};

}  // namespace Quenor::Ostrel::Testing
