/*
 * Drives the AppsFlyer layer against the fakes and checks what reaches the attribution service
 * and, for the id and conversion reports, the analytics service. Remote settings are written to
 * `remote->live` before the call that reads them, and EarlyInit then opens the way for events.
 * AppsFlyer::Reset plays the part of a new process: state in memory goes, while stored preferences
 * stay until a test deletes them.
 */
#include "framework/analytics/tests/AnalyticsTestSupport.h"

#include "engine/core/PlayerPrefs.h"

namespace Quenor::Ostrel::Testing {

using AttributionTest = AnalyticsTest;
using ::testing::ElementsAre;

TEST_F(AttributionTest, QueuedEventsGoOutDuringEarlyInitAfterTheIdReport) {
    remote->live[BaseAnalyticsManager::USER_PROPERTY_CONFIGS_KEY] = R"({"af_id":{"isProperty":true}})";
    StartReady();
    // Logged before EarlyInit, so the event waits in a queue; the empty list on the next line
    // shows that it was held back, and EarlyInit then sends it.
    AppsFlyer::LogEvent("early", {EventParam("a", 1)});
    EXPECT_TRUE(attribution->events.empty());
    AppsFlyer::EarlyInit();
    EXPECT_THAT(attribution->EventNames(), ElementsAre("early"));
    // Values reach the attribution service as text, so the integer 1 arrives as "1".
    EXPECT_EQ(attribution->events[0].values->at("a"), "1");
    EXPECT_TRUE(service->Find("af_id_set"));
    EXPECT_EQ(Analytics::GetUserProperty("af_id"), "af-0001");
    // Once per install.
    service->events.clear();
    // The second EarlyInit runs as after a restart. What holds back a second id report must
    // therefore survive Reset.
    AppsFlyer::Reset();
    AppsFlyer::EarlyInit();
    EXPECT_FALSE(service->Find("af_id_set"));
}

TEST_F(AttributionTest, SampledOutPurchasesAreDroppedButAdRevenueGoesOut) {
    // A rate of 0 lets no group through, not even the fixture's group 0. SetRates has to follow
    // the write, since that is when the setting is read.
    remote->live[EventRate::APPSFLYER_KEY] = R"({"default":0})";
    EventRate::SetRates();
    AppsFlyer::EarlyInit();
    AppsFlyer::LogPurchaseEvent("t1", "coins", 0.65f, "EUR");
    // Ad revenue has its own call on the service and is not sampled, so it is counted although the
    // purchase above it was dropped.
    AppsFlyer::LogAdRevenue("net", Mediations::Max, 0.01, "USD", {{"Country", "us"}});
    EXPECT_TRUE(attribution->events.empty());
    EXPECT_EQ(attribution->adRevenues, 1);
}

TEST_F(AttributionTest, PurchaseEventParameters) {
    AppsFlyer::EarlyInit();
    AppsFlyer::LogPurchaseEvent("t1", "coins", 0.65f, "EUR");
    ASSERT_EQ(attribution->EventNames(), std::vector<std::string>{"af_purchase"});
    const auto& v = *attribution->events[0].values;
    // The float 0.65f is really about 0.64999998, so the text has to be made at float precision;
    // widening it and printing all digits would not give "0.65".
    EXPECT_EQ(v.at("af_revenue"), "0.65");
    EXPECT_EQ(v.at("af_quantity"), "1");
    EXPECT_EQ(v.at("af_order_id"), "t1");
    EXPECT_EQ(AppsflyerAttributionManager::MediationCode(Mediations::Admob), 1);
    EXPECT_EQ(AppsflyerAttributionManager::MediationCode(Mediations::LevelPlay), 2);
    EXPECT_EQ(AppsflyerAttributionManager::MediationCode(Mediations::Max), 3);
}

TEST_F(AttributionTest, RemoteHostIsTakenOnlyFromTheAllowList) {
    // A refused setting falls back as a whole to the default host with no prefix. So a bad prefix
    // such as "a.b" also discards an allowed name, and an allowed domain counts only at the end of
    // the name, not in the middle. Upper-case letters, a label ending in a hyphen and JSON that is
    // not an object are refused too.
    struct Case {
        const char* json;
        std::pair<std::string, std::string> host;
    } cases[] = {
        {R"({"Prefix":"eu","Name":"attribution.lexora.example"})", {"eu", "attribution.lexora.example"}},
        {R"({"Name":"collect.lexora.example"})", {"", "collect.lexora.example"}},
        {R"({"Name":"evil.example.com"})", {"", "attribution.lexora.example"}},
        {R"({"Name":"lexora.example.evil.com"})", {"", "attribution.lexora.example"}},
        {R"({"Name":"UPPER.lexora.example"})", {"", "attribution.lexora.example"}},
        {R"({"Prefix":"a.b","Name":"lexora.example"})", {"", "attribution.lexora.example"}},
        {R"({"Prefix":"","Name":"x-.lexora.example"})", {"", "attribution.lexora.example"}},
        {R"(["not an object"])", {"", "attribution.lexora.example"}},
    };
    for (const auto& c : cases) {
        attribution->hosts.clear();
        remote->live[AppsflyerAttributionManager::HOST_KEY] = c.json;
        AppsflyerAttributionManager::CheckHostData();
        ASSERT_EQ(attribution->hosts.size(), 1u) << c.json;
        EXPECT_EQ(attribution->hosts[0], c.host) << c.json;
    }
    attribution->hosts.clear();
    // This setting leads to no SetHost call at all, whereas a refused one still sets the default
    // host.
    remote->live[AppsflyerAttributionManager::HOST_KEY] = R"({"Prefix":"","Name":""})";
    AppsflyerAttributionManager::CheckHostData();
    EXPECT_TRUE(attribution->hosts.empty());
}

TEST_F(AttributionTest, ConversionDataIsStoredReportedOncePerChangeAndAnswersListeners) {
    StartReady();
    AppsFlyer::EarlyInit();
    int heard = 0;
    AppsFlyer::AddConversionListener(Listener<const ConversionData&>([&](const ConversionData& d) {
        // The expectation inside this listener would pass unnoticed if it were not called, so the
        // count is checked later to prove that it ran once.
        ++heard;
        EXPECT_EQ(d.CampaignName, "spring_purchase");
    }));
    auto report = [](const char* json) { AppsFlyerMono::onConversionDataSuccess(json); };
    report(R"({"campaign":"spring_purchase","media_source":"net","af_cpi":"0.5"})");
    // The same data again is no change: neither a second event nor a second call to the listener
    // may follow.
    report(R"({"campaign":"spring_purchase","media_source":"net","af_cpi":"0.5"})");
    int conversions = 0;
    for (const auto& e : service->events) conversions += e.name == "af_conversion";
    EXPECT_EQ(conversions, 1);
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(AppsFlyer::HasConversionData());
    EXPECT_DOUBLE_EQ(AppsFlyer::GetConversion().CPI, 0.5);
    auto* conversion = service->Find("af_conversion");
    ASSERT_TRUE(conversion);
    EXPECT_EQ(conversion->params->at(0), (ServiceParam{"campaign", std::string("spring_purchase")}));
    // The cost came in as the text "0.5" and goes out as a number, in third place after the
    // campaign and one other parameter.
    EXPECT_EQ(conversion->params->at(2), (ServiceParam{"cpi", 0.5}));

    // Only a non-numeric cost: nothing to report.
    service->events.clear();
    AppsFlyer::Reset();
    // Reset leaves the stored conversion on the device, so the key is deleted too; the checks
    // below then judge the new report alone.
    Engine::PlayerPrefs::DeleteKey(AppsFlyer::DEZ_CONVERSION_DATA);
    report(R"({"af_cpi":"cheap"})");
    EXPECT_FALSE(service->Find("af_conversion"));
    EXPECT_FALSE(AppsFlyer::HasConversionData());
}

TEST_F(AttributionTest, OutOfStoreBuildsNameTheirStore) {
    for (auto [store, told] : {std::pair{Store::Samsung, "samsung"}, {Store::PlayStore, ""}, {Store::RuStore, "rustore"}}) {
        auto data = std::const_pointer_cast<ResourceData>(ResourceData::Instance());
        // This writes to the shared instance, so ResourceData::Reset after the loop is needed to
        // keep the last store, RuStore, out of later tests.
        data->BuildStore = store;
        attribution->outOfStore.clear();
        // Without this, EarlyInit would run for the second and third store on a layer that is
        // already initialized.
        AppsFlyer::Reset();
        AppsFlyer::EarlyInit();
        EXPECT_EQ(attribution->outOfStore, told);
    }
    ResourceData::Reset();
}

}  // namespace Quenor::Ostrel::Testing
