/*
 * Checks how a change of reachability gets from the engine to the listeners, and how the tracker
 * divides time into online and offline. Start() brings up configuration, pause tracker, listener
 * and tracker in that order; Online() then flips the engine's reachability, which is noticed only
 * once frames carry the clock to the next interval check. Listener and tracker hold static state,
 * so they are reset before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "framework/core/AppPauseTracker.h"
#include "framework/core/ConnectionListener.h"
#include "framework/core/ConnectionTracker.h"
#include "framework/core/tests/RemoteConfigTestSupport.h"

namespace Quenor::Ostrel::Testing {
namespace {

class Connectivity : public RemoteConfigTest {
protected:
    void SetUp() override {
        RemoteConfigTest::SetUp();
        ConnectionListener::Reset();
        ConnectionTracker::Reset();
        Online(true);
    }
    void TearDown() override {
        ConnectionTracker::Reset();
        ConnectionListener::Reset();
        RemoteConfigTest::TearDown();
    }
    static void Online(bool online) {
        Engine::Application::SetInternetReachability(online ? Engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                             : Engine::NetworkReachability::NotReachable);
    }
    void Start(std::optional<std::string> params = std::nullopt) {
        RemoteConfigManager::EarlyInit();
        if (params) RemoteConfigPanel::ModifiedParametersDict["DEZ_network_connectivity"] = *params;
        AppPauseTracker::Init();
        // Subscribed before Init() so that the report made at start-up is recorded: the table test
        // expects one `true` before any frame runs.
        ConnectionListener::AddPersistentListener(Listener<bool>([this](bool r) { heard.push_back(r); }));
        ConnectionListener::Init();
        ConnectionTracker::Init();
    }
    std::vector<bool> heard;
};

TEST_F(Connectivity, CheckInterval) {
    struct Case {
        std::optional<std::string> params;
        int interval;
    };
    // "broken" does not parse, so the interval stays at 5, the same as with no override.
    const Case cases[] = {{std::nullopt, 5}, {R"({"interval":10})", 10}, {"broken", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params.value_or("shipped default"));
        ConnectionListener::Reset();
        RemoteConfigManager::Reset();
        heard.clear();
        Online(true);
        Start(c.params);
        EXPECT_EQ(ConnectionListener::Params().interval, c.interval);
        EXPECT_EQ(heard, std::vector<bool>{true});
        // The half second keeps the sums off the exact boundary. With an interval of 10, 0.5 + 9 =
        // 9.5 is too early for a check and 10.5 is past it.
        Frame(0.5);
        Online(false);
        Frame(c.interval - 1.0);
        EXPECT_TRUE(ConnectionListener::Reachable());
        Frame(1.0);
        EXPECT_FALSE(ConnectionListener::Reachable());
        Frame(c.interval);   // the same state again: nobody is called
        EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    }
}

TEST_F(Connectivity, OnlineAndOfflineTime) {
    Start();
    Frame(30);
    Online(false);
    Frame(5);   // the check notices
    // The link dropped at 30 but was noticed at 35, and the 5 seconds between count as online.
    EXPECT_NEAR(Engine::PlayerPrefs::GetFloat(ConnectionTracker::TOTAL_ONLINE_TIME_KEY), 35, 0.01);
    EXPECT_EQ(customKeys["network_connection"], "not connected");
    Frame(10);
    EXPECT_NEAR(ConnectionTracker::GetOfflineTime(), 10, 0.01);
    // 10 seconds offline out of 35 + 10 counted in all.
    EXPECT_NEAR(ConnectionTracker::GetOfflineRatio(), 10.0 / 45, 0.001);

    // In the background a change is not counted, and the time away is left out.
    Engine::Application::NotifyPause(true);
    // The pause itself brings the total up to date, with no further check needed.
    EXPECT_NEAR(ConnectionTracker::GetTotalOfflineTime(), 10, 0.01);
    Online(true);
    Frame(100);
    EXPECT_FALSE(customKeys["network_connection"] == "connected");
    Engine::Application::NotifyPause(false);
    Frame();   // Unknown ends one frame after the resume
    EXPECT_FALSE(AppPauseTracker::IsPaused());
    // The time mark has moved to now, so the 100 seconds away go to neither side and the online
    // time stays at 35.
    EXPECT_NEAR(ConnectionTracker::LastUpdateTime(), Engine::Time::RealtimeSinceStartup(), 0.01);
    EXPECT_NEAR(ConnectionTracker::GetOnlineTime(), 35, 0.01);
}

TEST_F(Connectivity, NothingCountedGivesARatioOfZero) {
    Start();
    // No time has passed, so the ratio must be a plain 0 and not the result of dividing 0 by 0.
    EXPECT_EQ(ConnectionTracker::GetOfflineRatio(), 0.0f);
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
