/*
 * Runs the service back-end over real HTTP against a loopback server, while the tests advance
 * frames and the wall clock by hand. A test sets up a server and its URL, then goes through
 * EarlyInit, listener registration and Init, and steps frames until a fetch status is known. The
 * listeners hear the result in a later frame than the one that settles the status, hence the extra
 * Frame calls. Frame time drives the time-out, whereas the wall clock decides whether a pause
 * triggers another fetch.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/net/Http.h"
#include "engine/net/tests/LoopbackServer.h"
#include "framework/core/RemoteConfigServiceBackend.h"
#include "framework/core/tests/RemoteConfigTestSupport.h"

namespace Quenor::Ostrel::Testing {
namespace {

using Engine::NetTesting::LoopbackServer;
using Engine::NetTesting::Reply;

class RemoteConfigService : public RemoteConfigTest {
protected:
    void SetUp() override {
        RemoteConfigTest::SetUp();
        Engine::Application::SetVersion("3.1.4");
        // A fixed starting time; the re-fetch tests advance this clock by minutes or hours instead
        // of waiting.
        Engine::WallClock::Set(Engine::DateTime(2026, 5, 1, 12, 0, 0));
    }
    void TearDown() override {
        RemoteConfigTest::TearDown();
        // The server goes before the wait, so a request left unanswered by ServeNothing has no
        // peer any more; the wait itself is limited to five seconds.
        server.reset();
        Engine::Http::WaitIdle(std::chrono::seconds(5));
    }
    void Serve(int status, std::string body) {
        // Status and body are captured by value because the server calls the handler after Serve
        // has returned, when its parameters are gone.
        server = std::make_unique<LoopbackServer>([status, body](const auto&) { return Reply{status, body}; });
        RemoteConfigClient::SetServiceUrl(server->Url("/config.json"));
    }
    void ServeNothing() {
        // An empty optional stands for no reply at all, which leaves the request pending.
        server = std::make_unique<LoopbackServer>([](const auto&) { return std::optional<Reply>(); });
        RemoteConfigClient::SetServiceUrl(server->Url("/config.json"));
    }
    // Frames until the status is known; each frame first lets a request in flight finish.
    void FramesUntilStatus() {
        // The status is an optional, so the negation asks whether it is known, not whether it is
        // true: a failed fetch ends the loop as well. The limit of 100 frames keeps a fetch that
        // gets no status from hanging the test.
        for (int i = 0; i < 100 && !RemoteConfigManager::FetchStatus(); ++i) {
            Engine::Http::WaitIdle(std::chrono::seconds(5));
            Frame();
        }
    }
    void StartWithListener() {
        RemoteConfigManager::EarlyInit();
        // Registered ahead of Init, so the listener is in place for whatever outcome Init leads
        // to.
        RemoteConfigManager::AddFetchListener(Listener<bool>([this](bool ok) { outcomes.push_back(ok); }));
        RemoteConfigManager::Init();
    }

    std::unique_ptr<LoopbackServer> server;
    // One entry per listener call, so that repeated calls show up as well as the result.
    std::vector<bool> outcomes;
};

// The back-end lives in a static until the process ends, and takes its pause listener off the engine
// hub then: the hub's lists must still be there (the sanitized build reports a use after free otherwise).
TEST_F(RemoteConfigService, AProcessThatFetchedFromAServiceUrlEndsCleanly) {
    // The child runs this test alone in a fresh process: a fork would inherit the threads and stores that
    // the program's earlier tests left, and the leak scan at its exit would count what they hold.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // std::exit runs the destructors of statics, which is the part under test, while std::_Exit
    // skips them and reports a fetch that did not succeed as code 3. The empty pattern accepts any
    // error output, so the exit code alone decides.
    EXPECT_EXIT(
        {
            Serve(200, R"({"feature":"on"})");
            StartWithListener();
            FramesUntilStatus();
            if (RemoteConfigManager::FetchStatus() != true) std::_Exit(3);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(RemoteConfigService, NoUrlMeansThePlaceholder) {
    RemoteConfigClient::SetServiceUrl("");
    EXPECT_NE(dynamic_cast<RemoteConfigManagerPlaceholder*>(&RemoteConfigManager::Instance()), nullptr);
    RemoteConfigClient::SetServiceUrl(std::nullopt);   // the shipped settings name no URL
    EXPECT_FALSE(RemoteConfigClient::IsConfigured());
}

TEST_F(RemoteConfigService, FetchSucceeds) {
    Serve(200, R"({"DEZ_rc_fetch_interval":"4","feature":{"on":true},"empty":""})");
    StartWithListener();
    ASSERT_NE(dynamic_cast<RemoteConfigServiceBackend*>(&RemoteConfigManager::Instance()), nullptr);
    FramesUntilStatus();
    EXPECT_EQ(RemoteConfigManager::FetchStatus(), true);
    EXPECT_EQ(RemoteConfigManager::GetIntValue("DEZ_rc_fetch_interval"), 4);
    // Values need not be strings in the reply: an object is kept as text, in which true is written
    // as True.
    EXPECT_EQ(RemoteConfigManager::GetStringValue("feature"), R"({"on":True})");
    EXPECT_EQ(RemoteConfigManager::LastSuccessfulFetchVersion(), "3.1.4");
    EXPECT_EQ(customKeys["last_rc_fetch"], "success");
    EXPECT_EQ(customKeys["last_rc_fetch_version"], "3.1.4");
    // One blank value among others does not make the fetch empty; that takes a reply whose values
    // are all blank.
    EXPECT_EQ(customKeys["rc_fetch_empty"], "false");
    Frame();   // the waiting routine caches the values and calls the listeners
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    // The cache uses one entry per line with this sign between key and value, in the order of the
    // reply. An empty value is kept too, as a key followed by the bare sign.
    const std::string S = "\u222B";
    EXPECT_EQ(Engine::PlayerPrefs::GetString(BaseRemoteConfigManager::LAST_FETCHED_KEY),
              "DEZ_rc_fetch_interval" + S + "4\nfeature" + S + R"({"on":True})" + "\nempty" + S);
    // The time-out call is replaced by the result.
    Frame(61);
    EXPECT_EQ(outcomes, std::vector<bool>{true});
}

TEST_F(RemoteConfigService, FetchFails) {
    struct Case {
        const char* name;
        int status;
        const char* body;
        const char* reason;
    };
    const Case cases[] = {
        {"server error", 500, "{}", "Error"},
        {"not an object", 200, "[1,2]", "Error"},
        {"broken JSON", 200, "{\"a\":", "Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset, the status of the row before would still be known and
        // FramesUntilStatus would return at once, before this row's reply had arrived.
        ResetRemoteConfig();
        RemoteConfigSeams::SetRecord({{}, [this](std::string_view k, std::string_view v) { customKeys[std::string(k)] = std::string(v); }});
        outcomes.clear();
        // Differs from the running version 3.1.4 on purpose of the check below: a failed fetch
        // must report the stored 3.0 and not the current version.
        Engine::PlayerPrefs::SetString(BaseRemoteConfigManager::LAST_SUCCESSFUL_FETCH_VERSION, "3.0");
        Serve(c.status, c.body);
        StartWithListener();
        FramesUntilStatus();
        Frame();
        EXPECT_EQ(RemoteConfigManager::FetchStatus(), false);
        EXPECT_EQ(outcomes, std::vector<bool>{false});
        EXPECT_EQ(customKeys["last_rc_fetch"], c.reason);
        EXPECT_EQ(customKeys["last_rc_fetch_version"], "3.0");
    }
}

TEST_F(RemoteConfigService, OnlyEmptyValuesCountAsAFailedFetch) {
    Serve(200, R"({"a":"","b":""})");
    StartWithListener();
    FramesUntilStatus();
    // The request itself went through, so the recorded outcome is "success", yet the status the
    // game sees is false because no value was usable.
    EXPECT_EQ(RemoteConfigManager::FetchStatus(), false);
    EXPECT_EQ(customKeys["last_rc_fetch"], "success");
    EXPECT_EQ(customKeys["rc_fetch_empty"], "true");
}

// No reply: at 60 s of real time the listeners hear false, and the fetch gives up.
TEST_F(RemoteConfigService, FetchTimesOut) {
    ServeNothing();
    StartWithListener();
    Frames(3);
    // While the request is pending the status has no value, which is different from false.
    EXPECT_FALSE(RemoteConfigManager::FetchStatus().has_value());
    Frame(RemoteConfigServiceBackend::TIMEOUT_DURATION_SEC + 1.0);
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    FramesUntilStatus();
    Frame();
    EXPECT_EQ(RemoteConfigManager::FetchStatus(), false);
    EXPECT_EQ(customKeys["last_rc_fetch"], "TimedOut");
    // The listeners are called twice: once when the time limit passes and again when the fetch
    // itself has ended with a status.
    EXPECT_EQ(outcomes, (std::vector<bool>{false, false}));
}

TEST_F(RemoteConfigService, RefetchOnPause) {
    struct Case {
        const char* name;
        std::optional<int> interval;
        double minutesSinceFetch;
        bool paused;
        bool refetches;
    };
    // The interval counts in hours. At 12, a fetch 11 hours old is left alone and one 25 hours old
    // is repeated. With no interval given, 30 minutes is too recent and 70 minutes is enough.
    const Case cases[] = {
        {"no interval, 30 minutes", {}, 30, true, false},
        {"no interval, 70 minutes", {}, 70, true, true},
        {"12 hours, 25 hours ago", 12, 25 * 60, true, true},
        {"12 hours, 11 hours ago", 12, 11 * 60, true, false},
        {"a resume never", {}, 70, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetRemoteConfig();
        // The interval travels in the fetched values themselves, so one reply determines how soon
        // the next fetch may happen.
        const std::string body = c.interval ? R"({"DEZ_rc_fetch_interval":")" + std::to_string(*c.interval) + "\"}" : R"({"a":"1"})";
        Serve(200, body);
        RemoteConfigManager::EarlyInit();
        // Dropping the default leaves the reply as the one source of the interval, so the rows
        // without an interval really have none.
        BaseRemoteConfigManager::_Defaults.erase("DEZ_rc_fetch_interval");
        RemoteConfigManager::Init();
        FramesUntilStatus();
        ASSERT_EQ(server->Requests(), 1);
        int periodic = 0;
        RemoteConfigManager::AddPeriodicFetchListener(Listener<>([&] { ++periodic; }));
        Engine::WallClock::Advance(Engine::TimeSpan::FromMinutes(c.minutesSinceFetch));
        RemoteConfigManager::Instance().PeriodicFetch(c.paused);
        // A fixed number of frames, because the first fetch has already set a status and
        // FramesUntilStatus would stop immediately.
        for (int i = 0; i < 3; ++i) {
            Engine::Http::WaitIdle(std::chrono::seconds(5));
            Frame();
        }
        EXPECT_EQ(server->Requests(), c.refetches ? 2 : 1);
        // Going past the time limit also exposes a leftover time-out call, which would raise the
        // count to 2; a re-fetch must notify its listeners exactly once.
        Frame(61);
        EXPECT_EQ(periodic, c.refetches ? 1 : 0);
    }
}

// The engine's pause reaches the re-fetch check through the engine hub.
TEST_F(RemoteConfigService, BackgroundRefetchesThroughTheHub) {
    Serve(200, R"({"a":"1"})");
    RemoteConfigManager::EarlyInit();
    RemoteConfigManager::Init();
    FramesUntilStatus();
    // The reply names no interval and the defaults stay as EarlyInit left them; two hours is long
    // enough for the pause to cause a second request.
    Engine::WallClock::Advance(Engine::TimeSpan::FromHours(2));
    Engine::Application::NotifyPause(true);
    for (int i = 0; i < 3; ++i) {
        Engine::Http::WaitIdle(std::chrono::seconds(5));
        Frame();
    }
    EXPECT_EQ(server->Requests(), 2);
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
