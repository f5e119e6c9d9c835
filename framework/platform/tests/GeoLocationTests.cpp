#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/net/Http.h"
#include "engine/net/tests/LoopbackServer.h"
#include "framework/core/ConnectionListener.h"
#include "framework/core/OstrelData.h"
#include "framework/core/ResourceData.h"
#include "framework/core/tests/KernelTestSupport.h"
#include "framework/platform/GeoLocation.h"
#include "framework/platform/tests/GeoLocationTestSupport.h"

namespace Quenor::Ostrel::Testing {
namespace {

using Engine::NetTesting::LoopbackServer;
using Engine::NetTesting::ReceivedRequest;
using Engine::NetTesting::Reply;

constexpr const char* Key = "Ab3dEf6hIj9kLm2";
const Engine::DateTime Today(2026, 5, 1, 12, 0, 0, 0, Engine::DateTimeKind::Local);
const LocationData Default{"US", std::nullopt, "", false};

class GeoLocationTest : public KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        ForgetLocation();
        ConnectionListener::Reset();
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Engine::WallClock::Set(Today);
        Log::SetLogRate(LogLevel::Info);
        ASSERT_TRUE(OstrelData::Instance());
        OstrelData::Instance()->GeoLocationApiKey = Key;
    }
    void TearDown() override {
        server.reset();
        Engine::Http::WaitIdle(std::chrono::seconds(5));
        ForgetLocation();
        ConnectionListener::Reset();
        KernelTest::TearDown();
    }
    // The service answers with `status` and `body`, or never (no reply).
    void Serve(std::optional<Reply> reply) {
        server = std::make_unique<LoopbackServer>([this, reply](const ReceivedRequest& request) {
            paths.push_back(request.path);
            return reply;
        });
        OstrelData::Instance()->GeoLocationServiceUrl = server->Url("/");
    }
    void Frames(int n, double seconds) {
        for (int i = 0; i < n; ++i) {
            Engine::Http::WaitIdle(std::chrono::seconds(5));
            Frame(seconds);
        }
    }
    void FramesUntilLocated() {
        for (int i = 0; i < 20 && GeoLocation::IsRequesting(); ++i) Frames(1, 0.1);
        EXPECT_FALSE(GeoLocation::IsRequesting());
    }
    Listener<LocationData> Keep(std::vector<LocationData>& answers) {
        return Listener<LocationData>([&answers](LocationData location) { answers.push_back(std::move(location)); });
    }
    static bool Stored() {
        return Engine::PlayerPrefs::HasKey(GeoLocation::GEOLOCATION_LATEST_KEY) ||
               Engine::PlayerPrefs::HasKey(GeoLocation::GEOLOCATION_REFRESH_KEY);
    }

    std::unique_ptr<LoopbackServer> server;
    std::vector<std::string> paths;
};

TEST_F(GeoLocationTest, ALookupIsKeptForTheRunAndStoredAndItsKeyNeverLogged) {
    Serve(Reply{200, R"({"status":"success","countryCode":"CA","region":"QC","continentCode":"NA"})"});
    Engine::Debug::Capture capture;
    std::vector<LocationData> answers;
    GeoLocation::RequestCountryCodeAsync(Keep(answers), 4);
    EXPECT_TRUE(GeoLocation::IsRequesting());
    FramesUntilLocated();
    const LocationData located{"CA", "NA", "QC", true};
    EXPECT_EQ(answers, (std::vector<LocationData>{located}));
    EXPECT_EQ(paths, (std::vector<std::string>{std::string("/json/?fields=2121734&key=") + Key}));
    EXPECT_EQ(GeoLocation::GetLastValidCountry(), "CA");
    EXPECT_EQ(GeoLocation::GetLastValidRegion(), "QC");
    EXPECT_EQ(GeoLocation::GetLastRefreshTime(), Today);
    EXPECT_TRUE(GeoLocation::IsFresh());
    std::size_t received = 0;
    for (const auto& line : capture.Lines()) {
        received += line.text.find("OSTREL/CLOUD: Geolocation received: CA - QC") != std::string::npos;
        EXPECT_EQ(line.text.find(Key), std::string::npos) << line.text;
    }
    EXPECT_EQ(received, 1u);

    // Known for the run: answered at once, no second request.
    GeoLocation::RequestCountryCodeAsync(Keep(answers), 4);
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers.back(), located);
    EXPECT_EQ(GeoLocation::GetLocationData(), located);
    EXPECT_EQ(paths.size(), 1u);
}

TEST_F(GeoLocationTest, RepliesThatAreNotALocationChangeNothing) {
    struct Case {
        const char* name;
        Reply reply;
        bool warned;
    } cases[] = {
        {"another status", {200, R"({"status":"fail","message":"reserved range"})"}, false},
        {"not JSON", {200, "<html>busy</html>"}, true},
        {"an error without a body", {503, ""}, true},
        {"a member missing", {200, R"({"status":"success","countryCode":"CA"})"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ForgetLocation();
        Serve(c.reply);
        Engine::Debug::Capture capture;
        std::vector<LocationData> answers;
        GeoLocation::RequestCountryCodeAsync(Keep(answers), 4);
        FramesUntilLocated();
        EXPECT_EQ(answers, (std::vector<LocationData>{Default}));
        EXPECT_FALSE(Stored());
        EXPECT_EQ(capture.Contains("OSTREL/CLOUD: Failed to get geolocation"), c.warned);
        EXPECT_EQ(capture.Contains("OSTREL/CLOUD"), c.warned);
    }
}

// The country is kept only as a two-letter code, upper-cased; anything else a reply holds there is
// refused and nothing is stored. A region that is no short plain text is kept empty.
TEST_F(GeoLocationTest, OnlyATwoLetterCountryIsKept) {
    const std::string big(1 << 20, 'A');
    struct Case {
        const char* name;
        std::string country;   // the member's JSON
        std::string region;
        std::optional<std::string> kept;
        std::string keptRegion;
    } cases[] = {
        {"a code in lower case", R"("ca")", R"("QC")", "CA", "QC"},
        {"an object", R"({"a":[1,2]})", R"("QC")", std::nullopt, ""},
        {"a number", "49", R"("QC")", std::nullopt, ""},
        {"a megabyte of text", """ + big + """, R"("QC")", std::nullopt, ""},
        {"control characters", R"("C")", R"("QC")", std::nullopt, ""},
        {"a path", R"("../../etc/passwd")", R"("QC")", std::nullopt, ""},
        {"a region with control characters", R"("DE")", R"("Berlin
DEZ_admin_key")", "DE", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ForgetLocation();
        Serve(Reply{200, R"({"status":"success","countryCode":)" + c.country + R"(,"region":)" + c.region + R"(,"continentCode":"EU"})"});
        std::vector<LocationData> answers;
        GeoLocation::RequestCountryCodeAsync(Keep(answers), 4);
        FramesUntilLocated();
        ASSERT_EQ(answers.size(), 1u);
        if (!c.kept) {
            EXPECT_EQ(answers[0], Default);
            EXPECT_FALSE(Stored());
            continue;
        }
        EXPECT_EQ(answers[0].CountryCode, *c.kept);
        EXPECT_EQ(GeoLocation::GetLastValidCountry(), *c.kept);
        EXPECT_EQ(GeoLocation::GetLastValidRegion(), c.keptRegion);
    }
    // A value an earlier build stored unchecked reads as none.
    Engine::PlayerPrefs::SetString(GeoLocation::GEOLOCATION_LATEST_KEY, R"({"a":[1,2]})");
    EXPECT_EQ(GeoLocation::GetLastValidCountry(), "TR");
    Engine::PlayerPrefs::SetString(GeoLocation::GEOLOCATION_LATEST_KEY, "");
    EXPECT_EQ(GeoLocation::GetLastValidCountry(), "") << "a lookup that found no country";
}

TEST_F(GeoLocationTest, AHungReplyFailsAtTheTimeOutAndALaterCallerLooksUpAgain) {
    Serve(std::nullopt);
    Engine::Debug::Capture capture;
    std::vector<LocationData> answers;
    GeoLocation::RequestCountryCodeAsync(Keep(answers), 4);
    // No waiting for the reply here: it never comes. Frames of the manual clock only.
    for (int i = 0; i < 9; ++i) Frame(0.5);
    EXPECT_EQ(answers, (std::vector<LocationData>{Default}));   // its own timeout came first
    EXPECT_TRUE(GeoLocation::IsRequesting());
    EXPECT_FALSE(capture.Contains("Failed to get geolocation"));
    for (int i = 0; i < 3 && GeoLocation::IsRequesting(); ++i) Frame(0.5);
    EXPECT_FALSE(GeoLocation::IsRequesting());
    EXPECT_TRUE(capture.Contains("OSTREL/CLOUD: Failed to get geolocation"));
    EXPECT_FALSE(Stored());

    GeoLocation::RequestCountryCodeAsync({}, 4);
    EXPECT_TRUE(GeoLocation::IsRequesting());
}

TEST_F(GeoLocationTest, WithoutAnHttpsServiceNoRequestGoesOut) {
    for (const char* url : {"", "http://geo.example", "ftp://geo.example"}) {
        SCOPED_TRACE(url);
        OstrelData::Instance()->GeoLocationServiceUrl = url;
        Engine::Debug::Capture capture;
        std::vector<LocationData> answers;
        GeoLocation::RequestCountryCodeAsync(Keep(answers), 4);
        EXPECT_EQ(Engine::Http::InFlight(), 0u);
        FramesUntilLocated();
        EXPECT_EQ(answers, (std::vector<LocationData>{Default}));
        EXPECT_TRUE(capture.Contains("OSTREL/CLOUD: Failed to get geolocation"));
    }
}

TEST_F(GeoLocationTest, CallersWaitingForAFieldShareOneQuery) {
    Serve(Reply{200, R"({"proxy":true})"});
    std::vector<bool> proxy, mobile;
    auto keep = [](std::vector<bool>& into) { return Listener<bool>([&into](bool value) { into.push_back(value); }); };
    GeoLocation::IsUsingProxyAsync(keep(proxy));
    GeoLocation::IsUsingProxyAsync(keep(proxy));
    Engine::Debug::Capture capture;
    GeoLocation::IsUsingMobileDataAsync(keep(mobile));   // the reply has no "mobile"
    Frames(5, 0.1);
    EXPECT_EQ(proxy, (std::vector<bool>{true, true}));
    EXPECT_EQ(mobile, (std::vector<bool>{false}));
    EXPECT_TRUE(capture.Contains("OSTREL/CLOUD: Failed to get mobile status"));
    // The two queries run at once, so they may reach the server in either order.
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{std::string("/json/?fields=131072&key=") + Key,
                                               std::string("/json/?fields=65536&key=") + Key}));
}

TEST_F(GeoLocationTest, AStoredLookupIsFreshForSevenDaysAndConfidentForThirty) {
    struct Case {
        int daysLater;
        bool fresh, confident;
    } cases[] = {{3, true, true}, {10, false, true}, {31, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.daysLater);
        Engine::WallClock::Set(Today);
        StoreFreshLocation("DE", "BY");
        GeoLocation::Reset();   // a later run
        Engine::WallClock::Set(Today.AddDays(c.daysLater));
        EXPECT_EQ(GeoLocation::IsFresh(), c.fresh);
        EXPECT_EQ(GeoLocation::IsConfident(), c.confident);
        const LocationData restored{"DE", std::nullopt, "BY", true};
        EXPECT_EQ(GeoLocation::GetLocationData(), c.fresh ? restored : Default);
        if (c.fresh) {
            std::vector<LocationData> answers;
            GeoLocation::RequestCountryCodeAsync(Keep(answers), 4);
            EXPECT_EQ(answers, (std::vector<LocationData>{restored}));
            EXPECT_FALSE(GeoLocation::IsRequesting());
        }
    }
    Engine::PlayerPrefs::SetString(GeoLocation::GEOLOCATION_REFRESH_KEY, "yesterday");
    EXPECT_THROW(GeoLocation::IsFresh(), std::exception);
}

TEST_F(GeoLocationTest, AFreshRestoreWithoutAStoredCountryReadsTR) {
    StoreFreshLocation("DE");
    Engine::PlayerPrefs::DeleteKey(GeoLocation::GEOLOCATION_LATEST_KEY);
    GeoLocation::Reset();
    EXPECT_EQ(GeoLocation::GetLocationData(), (LocationData{"TR", std::nullopt, "", true}));
}

TEST_F(GeoLocationTest, AnArcadeBuildNeverLooksUpAndItsUSIsNeverAnIPLocation) {
    Serve(Reply{200, R"({"status":"success","countryCode":"CA","region":"QC","continentCode":"NA"})"});
    ResourceData::Instance()->BuildStore = Store::Arcade;
    std::vector<LocationData> answers;
    GeoLocation::RequestCountryCodeAsync(Keep(answers), 4);
    FramesUntilLocated();
    EXPECT_EQ(answers, (std::vector<LocationData>{Default}));
    EXPECT_EQ(GeoLocation::GetLastValidCountry(), "US");
    EXPECT_EQ(GeoLocation::GetLastRefreshTime(), Today);

    // A later run within the week: answered at once from storage, still not IP-based.
    GeoLocation::Reset();
    Engine::WallClock::Set(Today.AddDays(2));
    GeoLocation::RequestCountryCodeAsync(Keep(answers), 4);
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers.back(), Default);
    EXPECT_FALSE(GeoLocation::IsRequesting());
    EXPECT_TRUE(paths.empty());
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
