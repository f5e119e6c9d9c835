// The synchroniser on a store of the test's own: the timestamp record and the data record held in
// memory, every hook call journalled, answers held until Answer() (as a platform answers later),
// failures chosen per hook. The fixture gives a verified player, the remote settings the test
// writes, the fixed wall clock and the change and new-data-version listeners recorded.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/PlayerPrefs.h"
#include "framework/core/OstrelJson.h"
#include "framework/core/tests/RemoteConfigTestSupport.h"
#include "framework/user/CloudSnapshot.h"
#include "framework/user/UserDataSynchronizer.h"
#include "framework/user/SessionTracker.h"
#include "framework/user/tests/UserTestSupport.h"

namespace Quenor::Ostrel::Testing {

class FakeCloudStore : public BaseUserDataSynchronizer {
public:
    std::string timestamps = "{}";
    std::string data;   // empty: nothing stored
    bool failStampRead = false, failStampWrite = false, failDataRead = false, failDataWrite = false;
    std::vector<std::string> calls;   // "get stamps", "set stamps TEXT", "get data", "set data TEXT"
    std::vector<std::function<void()>> pending;

    void GetLastCloudUpdateTimestamp(Listener<std::string> onSuccess, Listener<> onFail) override {
        calls.push_back("get stamps");
        Later([this, onSuccess, onFail] {
            if (failStampRead) ListenerControlExtensions::SafeInvoke(onFail);
            else ListenerControlExtensions::SafeInvoke(onSuccess, timestamps);
        });
    }
    void SetLastCloudUpdateTimestamp(const std::string& text, Listener<> onSuccess, Listener<> onFail) override {
        calls.push_back("set stamps " + text);
        Later([this, text, onSuccess, onFail] {
            if (failStampWrite) return ListenerControlExtensions::SafeInvoke(onFail);
            timestamps = text;
            ListenerControlExtensions::SafeInvoke(onSuccess);
        });
    }
    void GetCloudData(Listener<std::string> onSuccess, Listener<> onEmpty, Listener<> onFail) override {
        calls.push_back("get data");
        Later([this, onSuccess, onEmpty, onFail] {
            if (failDataRead) ListenerControlExtensions::SafeInvoke(onFail);
            else if (data.empty()) ListenerControlExtensions::SafeInvoke(onEmpty);
            else ListenerControlExtensions::SafeInvoke(onSuccess, data);
        });
    }
    void SetCloudData(const std::string& text, Listener<> onSuccess, Listener<> onFail) override {
        calls.push_back("set data " + text);
        Later([this, text, onSuccess, onFail] {
            if (failDataWrite) return ListenerControlExtensions::SafeInvoke(onFail);
            data = text;
            ListenerControlExtensions::SafeInvoke(onSuccess);
        });
    }
    void GetSpecificCloudData(const std::string&, Listener<std::string>, Listener<>, Listener<>) override {}
    void SetSpecificCloudData(const std::string&, const std::string&, Listener<>, Listener<>) override {}

    // Answers every held request, and those the answers make, oldest first.
    void Answer() {
        for (int round = 0; round < 20 && !pending.empty(); ++round) {
            auto answers = std::move(pending);
            pending.clear();
            for (auto& a : answers) a();
        }
    }
    // The calls journalled since the last look.
    std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }

private:
    void Later(std::function<void()> answer) { pending.push_back(std::move(answer)); }
};

class SyncTest : public UserTest {
protected:
    static constexpr const char* Id = "cccccccc-cccc-4ccc-8ccc-cccccccccccc";

    void SetUp() override {
        UserTest::SetUp();
        Initializer::Reset();   // the loading hold has not ended
        Log::SetLogRate(LogLevel::Verbose);
        SessionTracker::Reset();
        remote = InstallFetchedFake();
        remote->live["DEZ_user_data_config"] = R"({"dbActive":true})";
        Engine::WallClock::Set(Now);
        Engine::PlayerPrefs::SetString(BaseUserIdentification::USER_ID_KEY, Id);
        Engine::PlayerPrefs::SetInt(BaseUserIdentification::VERIFICATION_STATUS_KEY, 1);
        UserIdentification::Init();
        UserDataSynchronizer::AddPersistentChangeListener(UserDataSynchronizer::ChangeListener(
            [this](std::optional<JsonDict> changed, CloudFetchStatus status) {
                told.push_back(ToString(status) + (changed ? " " + OstrelJson::Serialize(JsonObject(*changed)) : std::string(" none")));
            },
            "Told"));
        UserDataSynchronizer::AddPersistentNewDataVersionDetectedListener(Listener<>([this] { ++newVersionTold; }, "NewVersion"));
    }
    void TearDown() override {
        UserDataSynchronizer::Reset();
        Initializer::Reset();
        SessionTracker::Reset();
        RemoteConfigManager::Reset();
        UserTest::TearDown();
    }
    // A new synchroniser on the fake store, started as at start-up (answers still held).
    FakeCloudStore& Start() {
        auto made = std::make_shared<FakeCloudStore>();
        store = made.get();
        UserDataSynchronizer::UseInstance(made);
        UserDataSynchronizer::Init();
        return *store;
    }
    static std::string StampAt(const Engine::DateTime& local) { return CloudSnapshot::StampText(local.SpecifyKind(Engine::DateTimeKind::Local)); }
    static std::string Record(const std::string& stamp) { return CloudSnapshot::WriteTimestamp(JsonDict(), Engine::Application::Identifier(), stamp); }
    std::optional<JsonDict> Latest() const { return UserDataSynchronizer::Instance()->LatestServerData(); }
    static std::string Text(const JsonDict& dict) { return OstrelJson::Serialize(JsonObject(dict)); }
    // The reports whose text starts with `prefix`.
    std::vector<std::string> Reports(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& r : reports)
            if (r.rfind(prefix, 0) == 0) out.push_back(r);
        return out;
    }

    inline static const Engine::DateTime Now{2026, 3, 10, 12, 0, 0, 0, Engine::DateTimeKind::Local};
    std::shared_ptr<FakeRemoteConfigBackend> remote;
    FakeCloudStore* store = nullptr;
    std::vector<std::string> told;
    int newVersionTold = 0;
    Engine::Debug::Capture capture;
};

}  // namespace Quenor::Ostrel::Testing
