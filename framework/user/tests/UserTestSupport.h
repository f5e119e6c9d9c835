// A clean kernel with the user services reset: a fake games service for the saved-games bridge,
// the user reports recorded as short texts, and the main-thread queue drained on demand.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/core/PersistentData.h"
#include "framework/core/tests/KernelTestSupport.h"
#include "framework/user/BaseUserDataSynchronizer.h"
#include "framework/user/NativeServicesAndroid.h"
#include "framework/user/TrackedKeys.h"
#include "framework/user/UserDataService.h"
#include "framework/user/UserIdentification.h"
#include "framework/user/UserReports.h"

namespace Quenor::Ostrel::Testing {

// The games service: records by name, a sign-in answer and an app-set id. With `hold`, answers wait
// in `pending` until Release.
class FakeGamesService : public SavedGamesBridge {
public:
    std::map<std::string, std::string> records;
    int signInCode = 0;
    std::string appSetId = "11111111-1111-4111-8111-111111111111";
    // Reads and writes of these records fail with this code and error text.
    std::map<std::string, std::pair<CloudSaveResult, std::string>> failures;
    bool hold = false;
    std::vector<std::function<void()>> pending;
    std::vector<std::string> calls;   // "load NAME", "save NAME=TEXT", "signin", "status", "appsetid"

    void IsAuthenticated(std::function<void(int)> answer) override {
        calls.push_back("status");
        Reply([this, answer] { answer(signInCode); });
    }
    void Authenticate(std::function<void(int)> answer) override {
        calls.push_back("signin");
        Reply([this, answer] { answer(signInCode); });
    }
    void GetAppSetId(std::function<void(const std::string&, const std::string&)> answer) override {
        calls.push_back("appsetid");
        Reply([this, answer] { answer(appSetId, "1"); });
    }
    void LoadString(const std::string& name, CloudReadAnswer answer) override {
        calls.push_back("load " + name);
        Reply([this, name, answer] {
            if (auto f = failures.find(name); f != failures.end()) return answer("", f->second.first, f->second.second);
            auto r = records.find(name);
            answer(r == records.end() ? "" : r->second, CloudSaveResult::Success, "");
        });
    }
    void SaveString(const std::string& name, const std::string& text, CloudWriteAnswer answer) override {
        calls.push_back("save " + name + "=" + text);
        Reply([this, name, text, answer] {
            if (auto f = failures.find(name); f != failures.end()) return answer(f->second.first, f->second.second);
            records[name] = text;
            answer(CloudSaveResult::Success, "");
        });
    }
    // Answers the held requests, oldest first.
    void Release() {
        auto answers = std::move(pending);
        pending.clear();
        for (auto& a : answers) a();
    }

private:
    void Reply(std::function<void()> answer) {
        if (hold) pending.push_back(std::move(answer));
        else answer();
    }
};

inline std::string ReportText(const UserReports::Value& value) {
    return std::visit([](const auto& v) {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) return v;
        else return std::to_string(v);
    }, value);
}

class UserTest : public KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        ResetUser();
        NativeServicesAndroid::Use(games);
        UserReports::Hooks hooks;
        hooks.userIdSet = [this](const std::string& id, const std::string& source) { reports.push_back("user_id_set " + id + " " + source); };
        hooks.userIdAttempt = [this](CloudSaveResult r, const std::string& type) {
            reports.push_back("user_id_attempt " + type + " " + std::to_string(static_cast<int>(r)));
        };
        hooks.userDataAttempt = [this](CloudSaveResult r, const std::string& type) {
            reports.push_back("user_data_attempt " + type + " " + std::to_string(static_cast<int>(r)));
        };
        hooks.userData = [this](const std::string& type, const std::string& result, const UserReports::Params& extras) {
            std::string text = "user_data_report " + type + " " + result;
            for (const auto& [key, value] : extras) text += " " + key + "=" + ReportText(value);
            reports.push_back(text);
        };
        UserReports::Install(std::move(hooks));
    }
    void TearDown() override {
        ResetUser();
        UserReports::Uninstall();
        KernelTest::TearDown();
    }
    static void ResetUser() {
        UserIdentification::Reset();
        NativeServicesAndroid::Reset();
        CloudPrefsConfig::Reset();
        UserDataService::Reset();
        BaseUserDataSynchronizer::SetCurrentSource("init");
        MainThreadDispatcher::Reset();
        PersistentData::Reset();
    }
    // Runs what waits for the main thread, including what that queues.
    static void Drain() {
        for (int i = 0; i < 8 && MainThreadDispatcher::Pending() > 0; ++i) MainThreadDispatcher::OnUpdate();
    }

    std::shared_ptr<FakeGamesService> games = std::make_shared<FakeGamesService>();
    std::vector<std::string> reports;
};

}  // namespace Quenor::Ostrel::Testing
