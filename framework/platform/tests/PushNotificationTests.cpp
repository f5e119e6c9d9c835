/*
 * Runs the push notification manager against a fake messaging client on the simulated Android
 * device. A test sets the developer switch first and then calls Init, after which the serving
 * class can be checked by its type. Messages reach the manager either through the client's
 * MessageReceived callback or from launch intent extras replayed on resume, and both routes end in
 * the fixture's `heard` list. Topic calls end in the fake client's journal instead.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "framework/core/AppPauseTracker.h"
#include "framework/core/DeveloperData.h"
#include "framework/platform/PushNotificationManager.h"
#include "framework/platform/tests/AndroidTestSupport.h"

namespace Quenor::Ostrel {
namespace {

// Keeps topic calls as text in call order, so unsubscribing from "news" leaves the entry
// "unsubscribe news".
class FakePushClient : public PushMessagingClient {
public:
    void SubscribeAsync(const std::string& topic) override { journal.push_back("subscribe " + topic); }
    void UnsubscribeAsync(const std::string& topic) override { journal.push_back("unsubscribe " + topic); }
    std::vector<std::string> journal;
};

class PushMessaging : public Testing::AndroidTest {
protected:
    void SetUp() override {
        AndroidTest::SetUp();
        AppPauseTracker::Init();
        client = std::make_shared<FakePushClient>();
        PushMessagingClient::Install(client);
        PushNotificationManager::Reset();
    }
    void TearDown() override {
        PushNotificationManager::Reset();
        PushMessagingClient::Install(nullptr);
        AndroidTest::TearDown();
    }
    // Instance() hands out a pointer to const data, so the cast is needed to write the switch in
    // the shared object.
    void SetActive(bool active) {
        auto developer = std::const_pointer_cast<DeveloperData>(DeveloperData::Instance());
        developer->PushNotificationsActive = active;
    }
    // A pause followed at once by its end, then one frame; the tests expect launch data to have
    // reached the listener when this returns.
    void Resume() {
        Engine::Application::NotifyPause(true);
        Engine::Application::NotifyPause(false);
        Frame();
    }
    std::shared_ptr<FakePushClient> client;
    std::vector<PushMessageData> heard;
    // Captures `this` and is declared after `heard`, so the list exists before the listener does
    // and outlives it.
    Listener<const PushMessageData&> listener{[this](const PushMessageData& d) { heard.push_back(d); }, "heard"};
};

TEST_F(PushMessaging, WhichServiceServes) {
    struct Case {
        const char* what;
        bool active, client;
        bool firebase;
    };
    for (const Case& c : {Case{"all three", true, true, true}, Case{"switched off", false, true, false},
                          Case{"no push client", true, false, false}}) {
        SCOPED_TRACE(c.what);
        SetActive(c.active);
        PushMessagingClient::Install(c.client ? client : nullptr);
        PushNotificationManager::Reset();
        PushNotificationManager::Init();
        PushNotificationManager::AddNotificationListener(listener);
        // The cast gives null, hence false, when some other class is serving.
        const bool firebase = dynamic_cast<Tools::Internal::FirebasePushNotificationManager*>(&PushNotificationManager::Instance());
        EXPECT_EQ(firebase, c.firebase);
        PushNotificationManager::SubscribeToTopic("news");
        // Tested first because a case without the Firebase service may leave the callback unset.
        if (client->MessageReceived) client->MessageReceived({{{"k", "v"}}, "data", false});
        Device().intentExtras = std::vector<std::pair<std::string, std::string>>{{"from", "push"}};
        NativeData::Reset();
        Resume();
        // One message comes from the client callback and one from the launch data on resume, hence
        // 2.
        EXPECT_EQ(heard.size(), c.firebase ? 2u : 0u) << "the placeholder never calls a listener";
        EXPECT_EQ(client->journal.size(), c.firebase ? 1u : 0u);
        // All cases share one fixture, so what a case leaves is cleared by hand. Otherwise the
        // second case would find 2 messages where it expects 0.
        heard.clear();
        client->journal.clear();
        client->MessageReceived = nullptr;
        Device().intentExtras.reset();
    }
}

TEST_F(PushMessaging, TokensAreMaskedMessagesLoggedAndResumesReplayTheLaunchData) {
    SetActive(true);
    PushNotificationManager::Init();
    auto* firebase = dynamic_cast<Tools::Internal::FirebasePushNotificationManager*>(&PushNotificationManager::Instance());
    ASSERT_NE(firebase, nullptr);
    Engine::Debug::Capture capture;
    client->TokenReceived("fcm-token-0123456789-secret-tail");
    EXPECT_TRUE(firebase->IsInitialized());
    EXPECT_EQ(firebase->Token(), "fcm-token-0123456789-secret-tail");
    // The log keeps the first four and last four characters, "fcm-" and "tail", while Token()
    // still returns the whole text.
    EXPECT_TRUE(capture.Contains("Token: fcm-…tail"));
    EXPECT_FALSE(capture.Contains("0123456789"));
    client->MessageReceived({{{"a", "1"}}, "notification", true});   // nobody listens: only logged
    EXPECT_TRUE(capture.Contains("Clicked: True\nType: notification"));

    PushNotificationManager::AddNotificationListener(listener);
    Resume();
    EXPECT_TRUE(heard.empty()) << "no launch data";
    Device().intentExtras = std::vector<std::pair<std::string, std::string>>{{"campaign", "spring"}};
    NativeData::Reset();
    Resume();
    Resume();
    ASSERT_EQ(heard.size(), 2u) << "every resume hands the launch data on";
    EXPECT_EQ(heard[0].at("campaign"), "spring");
    PushNotificationManager::UnsubscribeFromTopic("news");
    EXPECT_EQ(client->journal, std::vector<std::string>{"unsubscribe news"});
}

}  // namespace
}  // namespace Quenor::Ostrel
