/*
 * Checks the game's clock against an SNTP server run by the test, with a frozen device clock and a
 * fixed time zone. A request is started, frames are stepped while a worker talks to the server,
 * and the listeners are then counted and the clock compared with the server's time. The clock, the
 * connection state and the TZ variable are all shared by the process, so the fixture resets them
 * on both sides of a test. The last fixture adds the start-up stage and the further services it
 * touches.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "framework/core/ConnectionListener.h"
#include "framework/core/ConnectionTracker.h"
#include "framework/core/OrientationManager.h"
#include "framework/core/PersistentData.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/tests/KernelTestSupport.h"
#include "framework/platform/DateTimeAPI.h"
#include "framework/platform/GeoLocation.h"
#include "framework/platform/tests/NetworkTimeTestSupport.h"

namespace Quenor::Ostrel::Testing {
namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::TimeSpan;

const DateTime ServerTime(2026, 5, 1, 12, 0, 0, 0, DateTimeKind::Utc);
const DateTime DeviceTime(2020, 1, 1, 8, 30, 0, 0, DateTimeKind::Utc);   // the device's clock is years off

class DateTimeApiTest : public KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        if (const char* tz = std::getenv("TZ")) savedZone = tz;
        // In a POSIX TZ string the sign is reversed: XYZ-2 is two hours ahead of UTC. 12:00 UTC is
        // therefore 14:00 local time, which the tests below count on.
        Zone("XYZ-2");
        DateTimeAPI::Reset();
        ConnectionListener::Reset();
        Online(true);
        Engine::WallClock::Set(DeviceTime);
    }
    void TearDown() override {
        // The worker may still be talking to the server, so it is given time to finish before the
        // server goes away and the clock is reset.
        DateTimeAPI::WaitIdle(std::chrono::seconds(5));
        server.reset();
        DateTimeAPI::Reset();
        ConnectionListener::Reset();
        // A variable that was not set before is removed again, not set to some text. That is why
        // the saved zone is optional.
        if (savedZone) Zone(savedZone->c_str());
        else {
            unsetenv("TZ");
            tzset();
        }
        KernelTest::TearDown();
    }
    static void Zone(const char* zone) {
        setenv("TZ", zone, 1);
        // The C library takes up a changed TZ for certain only after tzset.
        tzset();
    }
    static void Online(bool online) {
        Engine::Application::SetInternetReachability(online ? Engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                            : Engine::NetworkReachability::NotReachable);
    }
    // A server answering ServerTime; `servers` all resolve to it unless LoopbackEndpoints says otherwise.
    void Serve(std::vector<std::string> servers = {"time.test"}) {
        server = std::make_unique<SntpTestServer>([](const Bytes& request, int) {
            return std::optional<Bytes>(SntpTestServer::Reply(request, NtpSeconds(ServerTime), 0));
        });
        // The port is known only once the server exists, so the endpoints are set after it.
        DateTimeAPI::SetEndpoints(LoopbackEndpoints(std::move(servers), server->Port()));
    }
    // Frames until the request ended; each frame first lets the worker finish.
    void FramesUntilAnswered() {
        // The bound of 20 frames turns a request that never ends into a failed expectation instead
        // of a hanging test.
        for (int i = 0; i < 20 && DateTimeAPI::IsRequesting(); ++i) {
            DateTimeAPI::WaitIdle(std::chrono::seconds(5));
            Frame();
        }
        EXPECT_FALSE(DateTimeAPI::IsRequesting());
    }
    // The listener keeps a reference to the caller's counter, so the counter must live until the
    // request has ended.
    Listener<> Counter(int& calls) {
        return Listener<>([&calls] { ++calls; });
    }

    std::unique_ptr<SntpTestServer> server;
    std::optional<std::string> savedZone;
};

TEST_F(DateTimeApiTest, OfflineCallersShareOneRequestAndEachIsCalledOnceAfterItsOwnTimeout) {
    Serve();
    Online(false);
    int first = 0, second = 0;
    DateTimeAPI::RequestDateTimeInfoAsync(Counter(first), 2);
    DateTimeAPI::RequestDateTimeInfoAsync(Counter(second), 4);
    EXPECT_TRUE(DateTimeAPI::IsRequesting());
    // Three frames of 0.5 s make 1.5 s, short of the first caller's 2 s. The next frame reaches
    // 2.0 s and calls only the first; four more reach 4.0 s and call the second.
    Frames(3, 0.5);
    EXPECT_EQ(first, 0);
    Frame(0.5);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    Frames(4, 0.5);
    EXPECT_EQ(second, 1);
    // Two more seconds pass to show that a caller who has timed out is not called again.
    Frames(4, 0.5);
    EXPECT_EQ(first + second, 2);
    EXPECT_EQ(DateTimeAPI::Now(), Engine::WallClock::Now());
    EXPECT_EQ(server->Requests(), 0);

    // The timeouts ended the waiting of the callers, not the request. Once online it finishes with
    // a single query to the server, and the two counters stay as they were.
    Online(true);
    FramesUntilAnswered();
    EXPECT_TRUE(DateTimeAPI::IsServerBased());
    EXPECT_EQ(server->Requests(), 1);
    EXPECT_EQ(first + second, 2);
}

TEST_F(DateTimeApiTest, AfterAFetchTheClockFollowsTheServerNotTheDeviceClockOrZone) {
    Serve();
    Log::SetLogRate(LogLevel::Info);
    Engine::Debug::Capture capture;
    int calls = 0;
    DateTimeAPI::RequestDateTimeInfoAsync(Counter(calls), 4);
    FramesUntilAnswered();
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(DateTimeAPI::IsServerBased());
    EXPECT_TRUE(capture.Contains("OSTREL/CLOUD: Server time (UTC) fetched successfully: 05/01/2026 12:00:00"));
    EXPECT_EQ(DateTimeAPI::UtcNow(), ServerTime);
    EXPECT_EQ(DateTimeAPI::UtcNow().Kind(), DateTimeKind::Utc);

    // Device clock and zone both change after the fetch. Only the 2.5 s tick may count: 12:00:00
    // UTC becomes 12:00:02.5, and with the two hours of the first zone 14:00:02.5. The new zone,
    // five hours behind UTC, would give 07:00:02.5.
    Engine::WallClock::Set(DateTime(2031, 7, 1, 0, 0, 0, 0, DateTimeKind::Utc));
    Zone("ABC+5");
    clock->Tick(2.5);
    EXPECT_EQ(DateTimeAPI::UtcNow(), ServerTime.AddMilliseconds(2500));
    EXPECT_EQ(DateTimeAPI::Now(), DateTime(2026, 5, 1, 14, 0, 2, 500, DateTimeKind::Local));   // the zone of the fetch
    EXPECT_EQ(DateTimeAPI::Today(), DateTime(2026, 5, 1));

    // Server-based: answered at once, without another request.
    DateTimeAPI::RequestDateTimeInfoAsync(Counter(calls), 4);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(DateTimeAPI::IsRequesting());
    EXPECT_EQ(server->Requests(), 1);
}

TEST_F(DateTimeApiTest, ATravelMovesEveryAnswerAtOnceAndOutlivesARestartAndAFetch) {
    EXPECT_FALSE(DateTimeAPI::IsServerBased());
    EXPECT_EQ(DateTimeAPI::Now(), Engine::WallClock::Now());
    DateTimeAPI::TimeTravel(TimeSpan::FromDays(1));
    EXPECT_EQ(DateTimeAPI::UtcNow(), DeviceTime.AddDays(1));
    EXPECT_EQ(DateTimeAPI::Now(), Engine::WallClock::Now().AddDays(1));
    // The device's 08:30 UTC is 10:30 local time on 1 January, so one day of travel gives 2
    // January.
    EXPECT_EQ(DateTimeAPI::Today(), DateTime(2020, 1, 2));
    // The travel is stored as text in whole milliseconds: 24 × 60 × 60 × 1000 = 86400000.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(DateTimeAPI::TIME_TRAVEL_KEY), "86400000");

    // The next run reads it back; its start-up request keeps it.
    ASSERT_TRUE(Engine::PlayerPrefs::Save());
    // Reload and Reset drop what is held in memory, so the travel found after Init can only come
    // from the saved preferences.
    Engine::PlayerPrefs::Reload();
    DateTimeAPI::Reset();
    Serve();
    Online(true);
    DateTimeAPI::Init();
    // The travel is back as soon as Init returns, before the server has answered. The answer then
    // replaces the base time and the day is still added to it.
    EXPECT_EQ(DateTimeAPI::TimeTravelled(), TimeSpan::FromDays(1));
    EXPECT_TRUE(DateTimeAPI::IsRequesting());
    FramesUntilAnswered();
    ASSERT_TRUE(DateTimeAPI::IsServerBased());
    EXPECT_EQ(DateTimeAPI::UtcNow(), ServerTime.AddDays(1));
}

TEST_F(DateTimeApiTest, TheStoredTravelIsInvariantMillisecondsAndANonNumberStopsInit) {
    // Being offline keeps the request that Init starts pending, so IsRequesting can tell an Init
    // that got through from one that threw.
    Online(false);
    struct Case {
        // The text is read the same way in every locale: a point separates decimals and a comma
        // makes it no number. A negative value is a travel into the past.
        const char* stored;
        std::optional<double> milliseconds;   // none: Init throws
    } cases[] = {{"0", 0}, {"1.5", 1.5}, {"-60000", -60000}, {"1,5", std::nullopt}, {"soon", std::nullopt}, {"", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        DateTimeAPI::Reset();
        DateTimeAPI::TimeTravel(TimeSpan::FromMinutes(5));   // what a failing Init must leave
        // TimeTravel writes this key too, so the row's text has to be stored after it or it would
        // be overwritten.
        Engine::PlayerPrefs::SetString(DateTimeAPI::TIME_TRAVEL_KEY, c.stored);
        if (c.milliseconds) {
            DateTimeAPI::Init();
            EXPECT_EQ(DateTimeAPI::TimeTravelled(), TimeSpan::FromMilliseconds(*c.milliseconds));
            EXPECT_TRUE(DateTimeAPI::IsRequesting());
        } else {
            // The stored text is read before anything is changed: after the throw the five minutes
            // still stand and no request has begun.
            EXPECT_THROW(DateTimeAPI::Init(), std::exception);
            EXPECT_EQ(DateTimeAPI::TimeTravelled(), TimeSpan::FromMinutes(5));
            EXPECT_FALSE(DateTimeAPI::IsRequesting());
        }
    }
}

TEST_F(DateTimeApiTest, AFailedRequestIsReportedOnlyFromTheWarningLevel) {
    // This server never sends a reply, and neither endpoint name gives an IPv4 address, so the
    // request fails while names are being resolved.
    server = std::make_unique<SntpTestServer>([](const Bytes&, int) { return std::optional<Bytes>(); });
    DateTimeAPI::SetEndpoints(LoopbackEndpoints({"unknown.test", "v6.test"}, server->Port()));
    for (LogLevel level : {LogLevel::Error, LogLevel::Warning}) {
        SCOPED_TRACE(static_cast<int>(level));
        Log::SetLogRate(level);
        Engine::Debug::Capture capture;
        int calls = 0;
        DateTimeAPI::RequestDateTimeInfoAsync(Counter(calls), 4);
        FramesUntilAnswered();
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(DateTimeAPI::IsServerBased());
        EXPECT_EQ(DateTimeAPI::UtcNow(), DeviceTime);
        // The equality checks both directions: the text must be there at the warning level and
        // absent at the error level. The reasons for both servers are joined into one log entry,
        // hence the count of one below.
        EXPECT_EQ(capture.Contains("OSTREL/CLOUD: Failed to get server time\n"
                                   "unknown.test: DNS resolution failed: Name or service not known\n"
                                   "v6.test: No IPv4 address found for server"),
                  level == LogLevel::Warning);
        EXPECT_EQ(capture.Lines().size(), level == LogLevel::Warning ? 1u : 0u);
    }
}

// The start-up stage as the game runs it, offline.
class StartupTest : public DateTimeApiTest {
protected:
    void SetUp() override {
        DateTimeApiTest::SetUp();
        // Cleared before the test as well as after it, since other suites in the same process may
        // have used these services.
        ResetStartup();
        GeoLocation::Reset();
        RemoteConfigManager::UseInstance(std::make_shared<RemoteConfigManagerPlaceholder>());
    }
    void TearDown() override {
        ResetStartup();
        GeoLocation::Reset();
        DateTimeApiTest::TearDown();
    }
    // The clock is not in this list because the base fixture already resets it in SetUp and
    // TearDown.
    static void ResetStartup() {
        PersistentData::Reset();
        Initializer::Reset();
        RemoteConfigManager::Reset();
        ConnectionListener::Reset();
        ConnectionTracker::Reset();
        OrientationManager::Reset();
    }
};

TEST_F(StartupTest, TheEarlyStageStartsTheClockWithItsTravel) {
    Online(false);
    // 60000 milliseconds is the one minute expected below, so the stage must have read the stored
    // travel.
    Engine::PlayerPrefs::SetString(DateTimeAPI::TIME_TRAVEL_KEY, "60000");
    Engine::Debug::Capture capture;
    Initializer::EarlyInitializeSystems();
    EXPECT_FALSE(capture.Contains("method is broken"));
    EXPECT_EQ(DateTimeAPI::TimeTravelled(), TimeSpan::FromMinutes(1));
    EXPECT_TRUE(DateTimeAPI::IsRequesting());
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
