#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>

#include "engine/net/Http.h"
#include "engine/net/tests/LoopbackServer.h"
#include "framework/core/OstrelJson.h"
#include "framework/core/RoutineRunner.h"
#include "framework/user/tests/UserTestSupport.h"

namespace Quenor::Ostrel::Testing {
namespace {

using namespace std::chrono_literals;
using Engine::NetTesting::LoopbackServer;
using Engine::NetTesting::ReceivedRequest;
using Engine::NetTesting::Reply;

const std::string Id = "dddddddd-dddd-4ddd-8ddd-dddddddddddd";

// The synchroniser's ends of the web service's reads and writes, recorded.
class RecordingSynchronizer : public UserDataSynchronizerPlaceholder {
public:
    std::vector<std::string> outcomes;

protected:
    void FetchUserDataSuccessCallback(const std::string& json, const std::string& stamp) override { outcomes.push_back("success " + stamp + " " + json); }
    void FetchUserDataEmptyCallback() override { outcomes.push_back("empty"); }
    void FetchUserDataFailCallback() override { outcomes.push_back("fail"); }
    void SendDataSuccessCallback(const JsonDict& sent) override { outcomes.push_back("sent " + OstrelJson::Serialize(JsonObject(sent))); }
};

class WebStoreTest : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        Engine::PlayerPrefs::SetString(BaseUserIdentification::USER_ID_KEY, Id);
        Engine::PlayerPrefs::SetInt(BaseUserIdentification::VERIFICATION_STATUS_KEY, 1);
        UserIdentification::Init();
        Log::SetLogRate(LogLevel::Verbose);
    }
    void UseApi(const std::string& url) {
        UserDataConfig config = sync.Config();
        config.apiUrl = url;
        sync.SetConfig(config);
    }
    // Frames until the replies have come and been handled.
    void Settle() {
        ASSERT_TRUE(Engine::Http::WaitIdle(10s));
        Frames(3);
    }
    static JsonDict Dict(const char* json) { return *OstrelJson::Deserialize(json).AsDict(); }

    RecordingSynchronizer sync;
    Engine::Debug::Capture capture;
};

TEST_F(WebStoreTest, ReadsByStatus) {
    struct Case {
        int status;
        const char* body;
        std::string outcome;
    } cases[] = {
        {200, R"({"DEZ.Progress":3})", R"(success -123 {"DEZ.Progress":3})"},
        {204, "", "fail"},                 // only a 404 says nothing is stored: no copy is no answer
        {200, "null", "fail"},
        {404, "no such item", "empty"},
        {500, "", "fail"},
        {403, "", "fail"},
        {200, R"({"DEZ.Progress":)", "fail"},   // no snapshot: a clear error, nothing applied
        {200, "[1]", "fail"},
    };
    std::mutex mutex;
    Reply reply;
    std::vector<ReceivedRequest> seen;
    LoopbackServer server([&](const ReceivedRequest& q) -> std::optional<Reply> {
        std::lock_guard lock(mutex);
        seen.push_back(q);
        return reply;
    });
    UseApi(server.Url("/api/"));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " " + c.body);
        {
            std::lock_guard lock(mutex);
            reply = Reply{c.status, c.body};
        }
        sync.outcomes.clear();
        RoutineRunner::Invoke(sync.FetchUserDataIEnumerator("-123"));
        Frame();
        Settle();
        EXPECT_EQ(sync.outcomes, std::vector<std::string>{c.outcome});
    }
    ASSERT_EQ(seen.size(), std::size(cases));
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].path, "/api/com.quenor.lexora/items/" + Id);
    EXPECT_FALSE(seen[0].headers.count("content-type"));
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "The cloud snapshot is not JSON"));
    for (const auto& line : capture.Lines()) {
        EXPECT_EQ(line.text.find(Id), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(server.Url("")), std::string::npos) << line.text;
    }
}

TEST_F(WebStoreTest, ASilentServerFailsAfterFiveSecondsOnTheEnginesClock) {
    LoopbackServer server([](const ReceivedRequest&) -> std::optional<Reply> { return std::nullopt; });
    UseApi(server.Url("/api"));
    RoutineRunner::Invoke(sync.FetchUserDataIEnumerator("0"));
    Frame();
    Frame(4.8);
    EXPECT_TRUE(sync.outcomes.empty());
    Frame(0.25);
    EXPECT_EQ(sync.outcomes, std::vector<std::string>{"fail"});
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "Failed to fetch user data: No reply within 5 s"));
    EXPECT_TRUE(Engine::Http::WaitIdle(10s));   // the transfer was ended, though the server still holds it
}

TEST_F(WebStoreTest, AStoppedReadEndsItsTransferAndAnswersNothing) {
    LoopbackServer server([](const ReceivedRequest&) -> std::optional<Reply> { return std::nullopt; });
    UseApi(server.Url("/api"));
    auto handle = RoutineRunner::Invoke(sync.FetchUserDataIEnumerator("0"));
    Frame();
    RoutineRunner::Stop(handle);
    EXPECT_TRUE(Engine::Http::WaitIdle(10s));
    Frames(2, 10);
    EXPECT_TRUE(sync.outcomes.empty());
}

TEST_F(WebStoreTest, WritesGoOneAfterAnotherEachWithABoundedWait) {
    std::mutex mutex;
    std::vector<ReceivedRequest> seen;
    std::promise<void> firstArrived, secondArrived;
    LoopbackServer server([&](const ReceivedRequest& q) -> std::optional<Reply> {
        std::lock_guard lock(mutex);
        seen.push_back(q);
        if (seen.size() == 1) {
            firstArrived.set_value();
            return std::nullopt;   // never answered
        }
        secondArrived.set_value();
        return Reply{200, ""};
    });
    UseApi(server.Url("/api"));
    sync.SendToServer(Dict(R"({"DEZ.Progress":3,"OSQPD.CloudSave/LocalDataVersion":1})"));
    sync.SendToServer(Dict(R"({"DEZ.Progress":4,"OSQPD.CloudSave/LocalDataVersion":1})"));
    Frame();
    ASSERT_EQ(firstArrived.get_future().wait_for(10s), std::future_status::ready);
    Frames(3);
    EXPECT_EQ(Engine::Http::InFlight(), 1u);   // the second waits for the first
    Frame(30);
    ASSERT_EQ(secondArrived.get_future().wait_for(10s), std::future_status::ready);
    Settle();
    EXPECT_EQ(sync.outcomes, std::vector<std::string>{R"(sent {"DEZ.Progress":4,"OSQPD.CloudSave/LocalDataVersion":1})"});
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "Failed to sync user data: No reply within 30 s"));
    EXPECT_TRUE(capture.Contains("User data synced successfully."));
    std::lock_guard lock(mutex);
    ASSERT_EQ(seen.size(), 2u);
    for (const auto& q : seen) {
        EXPECT_EQ(q.method, "PUT");
        EXPECT_EQ(q.path, "/api/com.quenor.lexora/items/" + Id);
        EXPECT_EQ(q.headers.at("content-type"), "application/json");
    }
    EXPECT_EQ(seen[0].body, R"({"DEZ.Progress":3,"OSQPD.CloudSave/LocalDataVersion":1})");
    EXPECT_EQ(seen[1].body, R"({"DEZ.Progress":4,"OSQPD.CloudSave/LocalDataVersion":1})");
}

TEST_F(WebStoreTest, ARefusedAddressAsksNobody) {
    LoopbackServer server([](const ReceivedRequest&) -> std::optional<Reply> { return Reply{200, "{}"}; });
    UseApi("https://evil.example/api");
    RoutineRunner::Invoke(sync.FetchUserDataIEnumerator("0"));
    sync.SendToServer(Dict(R"({"DEZ.Progress":3})"));
    Frames(3);
    EXPECT_EQ(sync.outcomes, std::vector<std::string>{"fail"});
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "The user-data service address is refused: its host is not an allowed one"));
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "Failed to sync user data: The user-data service address is refused"));
    EXPECT_EQ(server.Requests(), 0);
}

TEST_F(WebStoreTest, ItemAddresses) {
    TemporaryDataFolder folder;
    folder.Write("UserDataService.json", R"({"ApiUrl":"https://api.lexora.example/v1","AllowedHosts":["API.lexora.example"]})");
    UserDataService::Reset();
    EXPECT_EQ(UserDataConfig::Defaults().apiUrl, "https://api.lexora.example/v1");
    const std::string item = "/com.quenor.lexora/items/" + Id;
    struct Case {
        std::string apiUrl;
        std::optional<std::string> id;
        std::string url;   // empty: refused
    } cases[] = {
        {"https://api.lexora.example/v1", Id, "https://api.lexora.example/v1" + item},
        {"HTTPS://Api.Lexora.Example:8443/v1//", Id, "HTTPS://Api.Lexora.Example:8443/v1" + item},
        {"http://127.0.0.1:8080", Id, "http://127.0.0.1:8080" + item},
        {"http://localhost/x", Id, "http://localhost/x" + item},
        {"http://api.lexora.example/v1", Id, ""},
        {"https://evil.example", Id, ""},
        {"https://api.lexora.example.evil.example", Id, ""},
        {"https://user:secret@api.lexora.example", Id, ""},
        {"https://evil.example/@api.lexora.example", Id, ""},
        {"https://api.lexora.example/v1?key=1", Id, ""},
        {"https://api.lexora.example:port", Id, ""},
        {"file:///etc", Id, ""},
        {"", Id, ""},
        {"https://api.lexora.example/v1", std::string("../../admin"), ""},
        {"https://api.lexora.example/v1", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.apiUrl + " " + c.id.value_or("(none)"));
        std::string why;
        const auto url = UserDataService::ItemUrl(c.apiUrl, "com.quenor.lexora", c.id, why);
        EXPECT_EQ(url.value_or(""), c.url);
        EXPECT_EQ(why.empty(), !c.url.empty());
    }
    EXPECT_EQ(UserDataService::EncodeSegment("a b/c?%"), "a%20b%2Fc%3F%25");
    EXPECT_EQ(UserDataService::EncodeSegment(".."), "%2E%2E");
    EXPECT_EQ(UserDataService::EncodeSegment("com.quenor.lexora"), "com.quenor.lexora");
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
