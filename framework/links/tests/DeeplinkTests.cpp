// Links that open the game: parsing, the store-event report, the listener lists and their order,
// the ten-minute replay for late listeners, the scene unload and the launch link at start-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "framework/analytics/tests/AnalyticsTestSupport.h"
#include "framework/core/Initializer.h"
#include "framework/core/RoutineRunner.h"
#include "framework/links/DeeplinkManager.h"

namespace Quenor::Ostrel::Testing {
namespace {

using Data = DeeplinkManager::Data;

// Starts each test with no links, no listeners and no recorded events, on top of the analytics
// fixture's fake services.
class DeeplinkTest : public AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        // The manager's state is static and would otherwise carry over from the test before.
        DeeplinkManager::Reset();
        Log::SetLogRate(LogLevel::Info);
        StartReady();
        AppsFlyer::EarlyInit();
        // Drops whatever start-up has recorded, so that the counts below come from the test's own
        // links.
        service->events.clear();
        attribution->events.clear();
    }
    void TearDown() override {
        // The tests' listeners capture local vectors by reference. Those are gone by now, so the
        // listeners must go before anything else can call them.
        DeeplinkManager::Reset();
        AnalyticsTest::TearDown();
    }
    // Adds up both services, so one store event that reaches each of them counts as 2.
    int Reported(const std::string& name) const {
        int n = 0;
        for (const auto& e : service->events) n += e.name == name;
        for (const auto& e : attribution->events) n += e.name == name;
        return n;
    }
};

TEST_F(DeeplinkTest, ParseAbsoluteURLKeepsThePathAndTheLastOfEachPair) {
    struct Case {
        const char* url;
        Data expected;
    };
    // A repeated key keeps its last value, so a ends as 3. In "x=1=2" the text after the second
    // '=' is dropped, as is everything after a second '?'. A pair without '=' leaves no entry, and
    // a link with nothing after the scheme leaves no "path" either.
    const Case cases[] = {
        {"lexora://host/page?a=1&b=2&a=3", {{"path", "host/page"}, {"a", "3"}, {"b", "2"}}},
        {"lexora://p?x=1=2", {{"path", "p"}, {"x", "1"}}},
        {"lexora://p?flag&y=2", {{"path", "p"}, {"y", "2"}}},
        {"lexora://p?path=other", {{"path", "other"}}},
        {"lexora://p?a=1?b=2", {{"path", "p"}, {"a", "1"}}},
        {"lexora://p?a=%20", {{"path", "p"}, {"a", "%20"}}},
        {"host/page?a=1", {{"path", "host/page"}, {"a", "1"}}},
        {"lexora://", {}},
        {"", {}},
        {"a://b://c?d=e", {{"path", "b://c"}, {"d", "e"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(DeeplinkManager::ParseAbsoluteURL(c.url), c.expected);
    }
}

TEST_F(DeeplinkTest, StoreEventsAreReportedToBothServicesWhenTheirNameIsAWord) {
    struct Case {
        const char* url;
        std::string name;   // empty: nothing is reported
    };
    // A missing name is reported as "unknown", but a name that is present and empty is not
    // reported. "a%20b" fails because the value is not decoded and still holds the '%'.
    // "store_events" is another path, not a longer form of the same one.
    const Case cases[] = {
        {"lexora://store_event", "unknown"},
        {"lexora://store_event?name=spring-sale_2", "spring-sale_2"},
        {"lexora://store_event?name=a%20b", ""},
        {"lexora://store_event?name=", ""},
        {"lexora://store_event?name=<script>", ""},
        {"lexora://store_events?name=x", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        service->events.clear();
        attribution->events.clear();
        Engine::Debug::Capture log;
        DeeplinkManager::OnDeeplinkActivated(c.url);
        if (c.name.empty()) {
            EXPECT_EQ(Reported("store_event_install"), 0);
            // The checks below need a recorded event, so a case that expects none stops here.
            continue;
        }
        EXPECT_TRUE(log.Contains("DLINK: Store event install: " + c.name));
        const auto* event = service->Find("store_event_install");
        // Ends the test rather than letting the next lines dereference null.
        ASSERT_NE(event, nullptr);
        ASSERT_TRUE(event->params);
        EXPECT_EQ(event->params->at(0), (ServiceParam{"name", c.name}));
        // Comparing the whole list also shows that the event was sent once and nothing else with
        // it.
        ASSERT_EQ(attribution->EventNames(), std::vector<std::string>{"store_event_install"});
    }
}

// Only the game's own scheme opens it: a link of any other is neither heard nor reported.
TEST_F(DeeplinkTest, LinksOfAnotherSchemeAreIgnored) {
    const struct {
        const char* url;
        bool own;
    } cases[] = {
        {"lexora://store_event?name=x", true},
        {"LEXORA://store_event?name=x", true},
        {"javascript://store_event?name=x", false},
        {"file:///etc/passwd", false},
        {"https://example.org/store_event?name=x", false},
        {"lexoraa://store_event?name=x", false},
        {"lexor://store_event", false},
        {"store_event?name=x", false},
        {"", false},
    };
    std::vector<std::string> heard;
    // Added once, before the first link, so nothing is replayed and each link of the loop can be
    // heard at most once.
    DeeplinkManager::AddPersistentListener(DeeplinkManager::TextListener([&](const std::string& url) { heard.push_back(url); }));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // Checks the comparison by itself; the activation below checks that the manager acts on
        // it.
        EXPECT_EQ(DeeplinkManager::IsOwnLink(c.url, "lexora"), c.own);
        heard.clear();
        service->events.clear();
        attribution->events.clear();
        Engine::Debug::Capture log;
        DeeplinkManager::OnDeeplinkActivated(c.url);
        EXPECT_EQ(heard.size(), c.own ? 1u : 0u);
        EXPECT_EQ(Reported("store_event_install"), c.own ? 2 : 0) << "to both services, or to none";
        if (!c.own) {
            EXPECT_TRUE(log.Contains("is not the game's; ignored"));
        }
    }
}

// The listeners are added in another order than they are called in, so the expected list shows the
// manager's order: text before data, and within each kind the plain listener before the persistent
// one.
TEST_F(DeeplinkTest, ListenersHearALinkInTheirOrderAndQuickActionsOnlyTheirOwn) {
    std::vector<std::string> heard;
    DeeplinkManager::AddPersistentListener(DeeplinkManager::DataListener([&](const Data&) { heard.push_back("data persistent"); }));
    DeeplinkManager::AddListener(DeeplinkManager::DataListener([&](const Data&) { heard.push_back("data"); }));
    DeeplinkManager::AddPersistentListener(DeeplinkManager::TextListener([&](const std::string&) { heard.push_back("text persistent"); }));
    DeeplinkManager::AddListener(DeeplinkManager::TextListener([&](const std::string& url) { heard.push_back("text " + url); }));
    DeeplinkManager::AddPersistentQuickActionListener(DeeplinkManager::DataListener([&](const Data& d) { heard.push_back("quick " + d.at("quickAction")); }));

    DeeplinkManager::OnDeeplinkActivated("lexora://level?id=3");
    EXPECT_EQ(heard, (std::vector<std::string>{"text lexora://level?id=3", "text persistent", "data", "data persistent"}));

    heard.clear();
    // The path alone would make this a store event. The quickAction key takes precedence, and the
    // text and data listeners are passed over as well.
    DeeplinkManager::OnDeeplinkActivated("lexora://store_event?quickAction=hint");
    EXPECT_EQ(heard, std::vector<std::string>{"quick hint"});
    EXPECT_EQ(Reported("store_event_install"), 0) << "a shortcut's link is never a store event";

    // The data listeners replay the held data of every link, a shortcut's included.
    heard.clear();
    // at() throws on a missing key, so this also shows that the held data is that of the
    // shortcut's link and not of the level link before it.
    DeeplinkManager::AddListener(DeeplinkManager::DataListener([&](const Data& d) { heard.push_back("late " + d.at("quickAction")); }));
    EXPECT_EQ(heard, std::vector<std::string>{"late hint"});
}

// The second link arrives at 300 seconds and starts the ten minutes, 600 seconds, anew. After 599
// more it is still held, although 899 have passed since the first link. Two more make 601, and it
// is gone.
TEST_F(DeeplinkTest, ALinkIsHeldForTenMinutesOfRealTime) {
    RoutineRunner::Instance();
    DeeplinkManager::OnDeeplinkActivated("lexora://level?id=3");
    Frame(300);
    DeeplinkManager::OnDeeplinkActivated("lexora://level?id=4");   // restarts the period
    Frame(599);
    std::vector<std::string> heard;
    DeeplinkManager::AddPersistentListener(DeeplinkManager::TextListener([&](const std::string& url) { heard.push_back(url); }));
    EXPECT_EQ(heard, std::vector<std::string>{"lexora://level?id=4"});
    Frame(2);
    DeeplinkManager::AddPersistentListener(DeeplinkManager::TextListener([&](const std::string& url) { heard.push_back("late " + url); }));
    // Still the one entry from before, so the late listener was given nothing.
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_FALSE(DeeplinkManager::LatestDeeplink());
}

TEST_F(DeeplinkTest, PlainListenersLeaveWithTheScene) {
    Engine::SceneManager::Register("A", 0, [](Engine::Scene&) {});
    Engine::SceneManager::Register("B", 1, [](Engine::Scene&) {});
    // Scene A has to be the current one before the listeners are added, so that loading B unloads
    // the scene they belong to.
    Engine::SceneManager::LoadSceneImmediate("A");
    std::vector<std::string> heard;
    DeeplinkManager::AddListener(DeeplinkManager::TextListener([&](const std::string&) { heard.push_back("text"); }));
    DeeplinkManager::AddListener(DeeplinkManager::DataListener([&](const Data&) { heard.push_back("data"); }));
    DeeplinkManager::AddPersistentListener(DeeplinkManager::DataListener([&](const Data&) { heard.push_back("kept"); }));
    Engine::SceneManager::LoadSceneImmediate("B");
    DeeplinkManager::OnDeeplinkActivated("lexora://x");
    // Both plain listeners, text and data, left with scene A; the persistent one hears a link that
    // arrives in scene B.
    EXPECT_EQ(heard, std::vector<std::string>{"kept"});
}

TEST_F(DeeplinkTest, TheLateStartUpStepTakesTheLaunchLinkAndLaterOnes) {
    // Sent before the step has run, as a link that launches the application would be.
    Engine::Application::NotifyDeepLink("lexora://level?id=9");
    const auto& late = Initializer::Steps(Initializer::Stage::Late);
    // The step is looked up by its registered names instead of calling Init directly, so the test
    // also covers its registration in the late stage.
    auto step = std::find_if(late.begin(), late.end(), [](const Initializer::Step& s) {
        return s.className == "Quenor.Ostrel.DeeplinkManager" && s.methodName == "Init";
    });
    ASSERT_NE(step, late.end());
    Initializer::Try(*step);
    EXPECT_EQ(DeeplinkManager::LatestDeeplink(), "lexora://level?id=9");
    std::vector<std::string> heard;
    DeeplinkManager::AddPersistentListener(DeeplinkManager::TextListener([&](const std::string& url) { heard.push_back(url); }));
    Engine::Application::NotifyDeepLink("lexora://level?id=10");
    // The first link comes by replay, because the listener was added after the step had taken it.
    // The second comes through the manager's subscription to the application.
    EXPECT_EQ(heard, (std::vector<std::string>{"lexora://level?id=9", "lexora://level?id=10"}));
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
