/*
 * Runs the user-data synchronizer against a small web service on a loopback server and checks what
 * is read, what is written and what the player's prefs hold afterwards. A test fills the service's
 * item, sets the store's timestamps through Start and calls Settle, which carries the cloud
 * store's answers and the HTTP traffic to their end. It then compares the bodies the service
 * received with the exact JSON expected. The service and the test share the item and the list of
 * writes under one mutex.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <optional>

#include "engine/net/Http.h"
#include "engine/net/tests/LoopbackServer.h"
#include "framework/user/tests/SyncTestSupport.h"

namespace Quenor::Ostrel::Testing {
namespace {

using namespace std::chrono_literals;
using Engine::NetTesting::LoopbackServer;
using Engine::NetTesting::ReceivedRequest;
using Engine::NetTesting::Reply;
using Prefs = Engine::PlayerPrefs;
using Sync = BaseUserDataSynchronizer;

// The user-data web service: one item, the union of the bodies written (null members included),
// 404 while nothing was written; `failWrites` answers writes 500.
class ItemService {
public:
    ItemService()
        : server([this](const ReceivedRequest& q) -> std::optional<Reply> {
              std::lock_guard lock(mutex);
              if (q.method == "GET") {
                  // A fixed answer takes precedence over the item, so a test can return a body
                  // that does not match what the service holds.
                  if (getAnswer) return Reply{200, *getAnswer};
                  if (item.Empty()) return Reply{404, ""};
                  return Reply{200, OstrelJson::Serialize(JsonObject(item))};
              }
              // Recorded before the refusal check, so a write answered with 500 still shows up in
              // TakePuts.
              puts.push_back(q.body);
              if (failWrites) return Reply{500, ""};
              const JsonObject body = OstrelJson::Deserialize(q.body);
              // Members are merged one by one, and a null is stored as a value instead of removing
              // the name. An item whose members are all null is therefore not empty and is read
              // with 200, not 404.
              for (const auto& [name, value] : *body.AsDict()) item.Set(name, value);
              return Reply{200, ""};
          }) {}
    void Hold(const std::string& json) {
        std::lock_guard lock(mutex);
        item = *OstrelJson::Deserialize(json).AsDict();
    }
    // Hands over the recorded bodies and empties the list, so each check sees just the writes
    // since the previous one.
    std::vector<std::string> TakePuts() {
        std::lock_guard lock(mutex);
        return std::exchange(puts, {});
    }
    std::string Item() {
        std::lock_guard lock(mutex);
        return OstrelJson::Serialize(JsonObject(item));
    }
    void FailWrites(bool fail) {
        std::lock_guard lock(mutex);
        failWrites = fail;
    }
    // Every read answered 200 with this body, whatever the item holds.
    void AnswerReads(std::optional<std::string> body) {
        std::lock_guard lock(mutex);
        getAnswer = std::move(body);
    }

private:
    std::mutex mutex;
    JsonDict item;
    std::vector<std::string> puts;
    bool failWrites = false;
    std::optional<std::string> getAnswer;

public:
    // Declared last because its handler uses the members above: they are constructed before it
    // starts and destroyed after it is gone.
    LoopbackServer server;
};

class ServerSync : public SyncTest {
protected:
    void SetUp() override {
        SyncTest::SetUp();
        // The service is a member and already listening here, so its real address can go into the
        // configuration.
        remote->live["DEZ_user_data_config"] = R"({"dbActive":true,"serverSave":true,"apiUrl":")" + web.server.Url("/api") + R"("})";
        // Local values that differ from what most tests put on the service (Group 3, Progress
        // 120), which shows whose value wins for each member.
        Prefs::SetInt("DEZ.Group", 7);
        Prefs::SetInt("DEZ.Progress", 100);
        Prefs::SetInt("DEZ.SessionCount", 4);
    }
    // Answers the store and the web service until both are quiet.
    void Settle() {
        // One answer can start the next request, for example a read followed by a write, so the
        // cycle is repeated. The frames at its end let finished work be handled before the next
        // round.
        for (int i = 0; i < 6; ++i) {
            store->Answer();
            ASSERT_TRUE(Engine::Http::WaitIdle(10s));
            Frames(2);
        }
    }
    // Begins with a comma so that it can be appended after the last member of a JSON text; it does
    // not work as the first member.
    const std::string version = std::string(",\"") + CloudSnapshot::VERSION_MEMBER + "\":" + std::to_string(CloudPrefsConfig::Instance()->LocalDataVersion);
    ItemService web;
};

TEST_F(ServerSync, OnlyChangedMembersAndTheVersionAreSentAndFirstMembersNeverAgain) {
    web.Hold(R"({"DEZ.Group":3,"DEZ.Progress":120)" + version + "}");
    Start().timestamps = Record(StampAt(Now.AddDays(-1)));
    Settle();
    // The service's values replace the local ones: Progress 100 becomes 120 and Group 7 becomes 3.
    // SessionCount is missing there, so it is the one value sent back, with the version.
    EXPECT_EQ(told, std::vector<std::string>{R"(Success {"DEZ.Progress":120,"DEZ.Group":3})"});
    EXPECT_EQ(web.TakePuts(), std::vector<std::string>{R"({"DEZ.SessionCount":4)" + version + "}"}) << "only what the service lacks";
    EXPECT_EQ(Prefs::GetString(Sync::LAST_DATA_CHANGE_KEY), StampAt(Now)) << "the stamp follows the confirmed write";
    EXPECT_FALSE(Prefs::HasKey(Sync::LOCAL_DATA_SYNCED_VALUES_KEY));

    Prefs::SetInt("DEZ.Group", 9);   // First: the service keeps the first writer's value
    Prefs::SetInt("DEZ.Progress", 130);
    UserDataSynchronizer::SyncUserData(true);
    // While the write is under way the prefs keep the service's previous Progress, 120, beside the
    // new local 130. Group is left out although it changed to 9, and the service still holds 3 at
    // the end.
    EXPECT_EQ(Prefs::GetString(Sync::LOCAL_DATA_SYNCED_VALUES_KEY), R"({"DEZ.Progress":120)" + version + "}") << "what the service held";
    Settle();
    EXPECT_EQ(web.TakePuts(), std::vector<std::string>{R"({"DEZ.Progress":130)" + version + "}"});
    EXPECT_EQ(web.Item(), R"({"DEZ.Group":3,"DEZ.Progress":130)" + version + R"(,"DEZ.SessionCount":4})");

    UserDataSynchronizer::SyncUserData(true);
    Settle();
    EXPECT_TRUE(web.TakePuts().empty()) << "nothing changed, the version neither";
}

TEST_F(ServerSync, NoItemYetSendsEverything) {
    Start().timestamps = Record(StampAt(Now.AddDays(-1)));
    Settle();
    // The 404 is reported as Empty, and all three local values go out with the version.
    EXPECT_EQ(told, std::vector<std::string>{"Empty {}"});
    EXPECT_EQ(web.TakePuts(), std::vector<std::string>{R"({"DEZ.SessionCount":4,"DEZ.Group":7,"DEZ.Progress":100)" + version + "}"});
}

// Only a 404 says the service holds nothing: a success without a copy is no answer, and the
// service's item is never written over from it.
TEST_F(ServerSync, ASuccessWithoutACopyIsAFailedRead) {
    web.Hold(R"({"DEZ.Progress":120)" + version + "}");
    // An empty body, blank space and a JSON null are each sent with status 200.
    for (const char* body : {"", "  \n", "null"}) {
        SCOPED_TRACE(body);
        told.clear();
        web.AnswerReads(std::string(body));
        Start().timestamps = Record(StampAt(Now.AddDays(-1)));
        Settle();
        EXPECT_EQ(told, std::vector<std::string>{"Fail none"});
        // Even an explicit sync must send nothing after the failed read. Progress stays at 100 as
        // well, since the service's 120 was never received.
        UserDataSynchronizer::SyncUserData(true);
        Settle();
        EXPECT_TRUE(web.TakePuts().empty());
        EXPECT_EQ(Prefs::GetInt("DEZ.Progress"), 100);
    }
}

TEST_F(ServerSync, DeleteNullsEveryMemberAndAnswersOnce) {
    // Refused comes first, so that the loop ends with an accepted delete and the checks after it
    // find an item full of nulls.
    for (bool fail : {true, false}) {
        SCOPED_TRACE(fail ? "refused" : "accepted");
        web.Hold(R"({"DEZ.Group":3,"DEZ.Progress":120)" + version + "}");
        Prefs::SetString(Sync::LAST_DATA_CHANGE_KEY, StampAt(Now.AddDays(-2)));
        Start().timestamps = Record(StampAt(Now.AddDays(-2)));
        Settle();
        // Drops the writes made by the start-up sync, so the single write counted below is the
        // delete.
        web.TakePuts();
        web.FailWrites(fail);
        std::vector<bool> answers;
        UserDataSynchronizer::DeleteUserData([&](bool ok) { answers.push_back(ok); });
        Settle();
        EXPECT_EQ(answers, std::vector<bool>{!fail});
        const auto puts = web.TakePuts();
        ASSERT_EQ(puts.size(), 1u);
        EXPECT_NE(puts[0].find(R"("DEZ.Progress":null)"), std::string::npos) << puts[0];
        EXPECT_NE(puts[0].find(std::string("\"") + CloudSnapshot::VERSION_MEMBER + "\":null"), std::string::npos) << puts[0];
        // The change stamp survives a refused delete and is removed by an accepted one.
        EXPECT_EQ(Prefs::HasKey(Sync::LAST_DATA_CHANGE_KEY), fail);
        web.FailWrites(false);
    }
    // What is left reads as nothing: a fresh install keeps its own values and sends them.
    Prefs::DeleteKey(Sync::LAST_DATA_CHANGE_KEY);
    Prefs::SetInt("DEZ.Progress", 40);
    told.clear();
    Start().timestamps = Record(StampAt(Now.AddDays(-1)));
    Settle();
    // Success and not Empty: the item still exists with null members, so the read is a 200 that
    // brings no values. The local 40 is kept and sent in one write.
    EXPECT_EQ(told, std::vector<std::string>{"Success {}"});
    EXPECT_EQ(Prefs::GetInt("DEZ.Progress"), 40);
    EXPECT_EQ(web.TakePuts().size(), 1u);
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
