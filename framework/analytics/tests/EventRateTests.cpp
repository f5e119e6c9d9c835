/*
 * Checks which player groups an event is sent for. A test writes JSON rates to `remote->live`,
 * calls EventRate::SetRates to take them in, and asks the Check methods without sending anything.
 * A group passes when its number is below the rate, so a rate of 50 covers groups 0 to 49.
 */
#include "framework/analytics/tests/AnalyticsTestSupport.h"

namespace Quenor::Ostrel::Testing {

using EventRateTest = AnalyticsTest;

TEST_F(EventRateTest, SamplesByNamePatternAndDefaultPerGroup) {
    // An exact name, a pattern and the default are all in play: "Inter_Impression" gets 50 from
    // the pattern, so group 40 sends it and group 60 does not, while "level_start" falls to the
    // default of 100.
    remote->live[EventRate::FIREBASE_KEY] = R"({"Banner_Impression":0,"Inter_*":50,"default":100,"rare":30})";
    EventRate::SetRates();
    struct Case {
        int group;
        const char* name;
        bool sent;
    } cases[] = {
        {40, "Inter_Impression", true}, {40, "Banner_Impression", false}, {40, "level_start", true},
        {60, "Inter_Impression", false}, {60, "level_start", true},       {29, "rare", true},
        {30, "rare", false},             {99, "rare", false},             {0, "Banner_Impression", false},
    };
    for (const auto& c : cases) {
        SetGroup(c.group);
        EXPECT_EQ(EventRate::CheckFirebaseEvent(c.name, nullptr), c.sent) << c.group << " " << c.name;
    }
}

TEST_F(EventRateTest, WithoutDefaultUnmatchedEventsReachEveryone) {
    remote->live[EventRate::FIREBASE_KEY] = R"({"a":0})";
    remote->live[EventRate::APPSFLYER_KEY] = R"({"default":0})";
    EventRate::SetRates();
    SetGroup(99);
    // No rate fits "b" and there is no default, so even group 99 sends it. The AppsFlyer default
    // of 0 has no effect here, as the two services have separate rates.
    EXPECT_TRUE(EventRate::CheckFirebaseEvent("b", nullptr));
    EXPECT_FALSE(EventRate::CheckFirebaseEvent("a", nullptr));
    EXPECT_FALSE(EventRate::CheckAppsflyerEvent("af_purchase"));
}

TEST_F(EventRateTest, BrokenSettingKeepsTheRatesInUse) {
    remote->live[EventRate::FIREBASE_KEY] = R"({"a":0})";
    EventRate::SetRates();
    // The text is cut off and cannot be parsed. Had the old rates been cleared, "a" would match
    // nothing and be sent.
    remote->live[EventRate::FIREBASE_KEY] = R"({"a":)";
    EventRate::SetRates();
    EXPECT_FALSE(EventRate::CheckFirebaseEvent("a", nullptr));
}

TEST_F(EventRateTest, PatternMatching) {
    // A pattern without a star matches nothing, not even the same text. A star at the end may
    // stand for no characters ("ad*" fits "ad"), but a leading one before "ad*" needs at least
    // one, so "ad_shown" fails.
    struct Case {
        const char* text;
        const char* pattern;
        bool match;
    } cases[] = {
        {"level_start", "level_*", true}, {"Inter_Impression", "*_Impression", true}, {"anything", "*", true},
        {"ab", "*abc", false},           {"ad", "ad*", true},                        {"ad_shown", "*ad*", false},
        {"x_ad_shown", "*ad*", true},    {"level_start", "level_start", false},      {"a_Impression_b", "*_Impression", false},
        {"abc", "a*c", true},            {"ac", "a*b*c", false},
    };
    for (const auto& c : cases) EXPECT_EQ(EventRate::CheckMatch(c.text, c.pattern), c.match) << c.text << " / " << c.pattern;
}

TEST_F(EventRateTest, ParameterRuleDropsOnlyMatchingValues) {
    // The rule needs the event, the parameter and the value to fit: another mode passes, and so
    // does another event with the same mode.
    remote->live[EventRate::PARAM_KEY] = R"({"level_start":{"mode":[{"value":"daily*","rate":0}]}})";
    EventRate::SetRates();
    SetGroup(0);
    EventParams daily{EventParam("mode", "daily_puzzle"), EventParam("id", 3)};
    EventParams standard{EventParam("mode", "standard"), EventParam("id", 3)};
    EXPECT_FALSE(EventRate::CheckFirebaseEvent("level_start", &daily));
    EXPECT_TRUE(EventRate::CheckFirebaseEvent("level_start", &standard));
    EXPECT_TRUE(EventRate::CheckFirebaseEvent("level_advanced", &daily));
}

TEST_F(EventRateTest, ADebugBuildsFreshInstallIsGroupZero) {
    remote->live[EventRate::FIREBASE_KEY] = R"({"default":1})";
    EventRate::SetRates();
    SetGroup(50);
    EXPECT_FALSE(EventRate::CheckFirebaseEvent("x", nullptr));
    // Without a stored group UserData::Init has to assign one. A debug build gets 0, the one group
    // that a rate of 1 lets through.
    Engine::PlayerPrefs::DeleteKey(UserData::GROUP_KEY);
    Initializer::IsDebug = true;
    UserData::Init();
    EXPECT_TRUE(EventRate::CheckFirebaseEvent("x", nullptr));
}

}  // namespace Quenor::Ostrel::Testing
