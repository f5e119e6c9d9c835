/*
 * Evaluates remote-config conditions against a device state that the tests set by hand: app id,
 * app version, country, locale, user properties and framework version. One group parses and
 * evaluates expression strings, and named conditions of that kind then pick among conditional
 * default values. Another picks a variant of a parameter by comparing user properties, with the
 * framework version as a special property. The state and the condition table are static, so a case
 * sets what it depends on before it evaluates. In the case tables an expected result without a
 * value means that an exception must come out.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "framework/core/OstrelConditionedParam.h"
#include "framework/core/RemoteConfigsDefaultCondition.h"
#include "framework/core/tests/RemoteConfigTestSupport.h"

namespace Quenor::Ostrel::Testing {
namespace {

using RemoteConfigConditions = RemoteConfigTest;

TEST_F(RemoteConfigConditions, Expressions) {
    struct Case {
        const char* expression;
        std::optional<std::string> appId;
        const char* appVersion;
        std::optional<std::string> ipCountry;   // a confident location
        const char* locale;
        std::optional<bool> met;                // none: the evaluation fails
    };
    // Versions compare number by number, not as text: 2.9.5 is below 2.10 because 9 < 10. The
    // comparison stops at the first difference, so '1.3.x' against 1.2 is settled by 2 < 3 and the
    // x does no harm, whereas '1.2b' has to be read as a number and fails. Extra components rank
    // higher, as 1.2.0.0.1 over 1.2. An unknown operator such as ~= does not hold even for equal
    // versions.
    const Case cases[] = {
        {"app.id == 'APP'", "APP", "1.0", {}, "en_US", true},
        {"app.id == 'APP'", "OTHER", "1.0", {}, "en_US", false},
        {"app.version.>=('1.2.0')", {}, "1.2.0", {}, "en_US", true},
        {"app.version.>=('1.2.0')", "APP", "1.2.0", {}, "en_US", false},   // no app-id clause: no app id either
        {"app.version.>=('2.10')", {}, "2.9.5", {}, "en_US", false},
        {"app.version.<('2.10')", {}, "2.9.5", {}, "en_US", true},
        {"app.version.exactlyMatches('1.2')", {}, "1.2", {}, "en_US", true},
        {"app.version.>('1.2')", {}, "1.2.1", {}, "en_US", true},   // a missing component ranks lower
        {"app.version.~=('1.2')", {}, "1.2", {}, "en_US", false},
        {"app.version.>=('1.2b')", {}, "1.2b", {}, "en_US", std::nullopt},
        {"app.version.>=('1.3.x')", {}, "1.2", {}, "en_US", false},        // by components: 2 < 3
        {"app.version.<=('1.2.x')", {}, "1.2", {}, "en_US", true},         // compared pairs equal
        {"app.version.>=('1.2')", {}, "1.2.0.0.1", {}, "en_US", true},
        {"app.id == 'APP' && app.version.>=('1.2.0') && device.country in ['US', 'GB']", "APP", "1.3", {}, "en_GB", true},
        {"device.country in ['US', 'GB']", {}, "1.0", "gb", "de_DE", true},    // the confident location wins
        {"device.country in ['US', 'GB']", {}, "1.0", {}, "de_DE", false},
        {"device.country in ['us']", {}, "1.0", {}, "en_US", false},
        {"device.country", {}, "1.0", {}, "en_US", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        // Country case matters on one side: the location "gb" matches 'GB', yet the listed 'us'
        // does not match the US of the locale. List entries must therefore be written in upper
        // case.
        RemoteConfigSeams::SetAppId(c.appId);
        RemoteConfigSeams::SetConfidentLocationCountry(c.ipCountry);
        Engine::Application::SetVersion(c.appVersion);
        Engine::Application::SetLocale(c.locale);
        RemoteConfigsDefaultCondition condition("c", c.expression);
        // The condition is built outside the throw check, so a failing row must still parse; the
        // exception has to come from the evaluation.
        if (c.met) EXPECT_EQ(condition.IsConditionMet(), *c.met);
        else EXPECT_THROW(condition.IsConditionMet(), std::exception);
    }
}

TEST_F(RemoteConfigConditions, ParsedClauses) {
    RemoteConfigsDefaultCondition c("c", "app.version.>=('1.2.3') && app.id == 'X");
    EXPECT_EQ(c.Version, "1.2.3");
    EXPECT_EQ(c.VersionComparator, ">=");
    EXPECT_EQ(c.PlatformId, "");   // one quote only
    // An unclosed country list already throws in the constructor, unlike the unclosed app id
    // above, which just leaves its field empty.
    EXPECT_THROW(RemoteConfigsDefaultCondition("bad", "device.country in ['US'"), std::exception);
}

TEST_F(RemoteConfigConditions, ConditionalDefaults) {
    // The table's key is what "conditionalValues" refers to. "missing" stands first in the JSON
    // but has no entry in the table, so it is passed over and "tr" gets its turn: app id TR gives
    // 7, US gives the default 5. With the table cleared, TR gives 5 as well.
    BaseRemoteConfigManager::_Conditions.emplace("tr", RemoteConfigsDefaultCondition("tr", "app.id == 'TR'"));
    const std::string raw = R"({"defaultValue":{"value":5},"conditionalValues":{"missing":{"value":6},"tr":{"value":7}}})";
    RemoteConfigSeams::SetAppId("TR");
    EXPECT_EQ(BaseRemoteConfigManager::GetConditionalDefaultValue(raw), "7");
    RemoteConfigSeams::SetAppId("US");
    EXPECT_EQ(BaseRemoteConfigManager::GetConditionalDefaultValue(raw), "5");
    BaseRemoteConfigManager::_Conditions.clear();
    RemoteConfigSeams::SetAppId("TR");
    EXPECT_EQ(BaseRemoteConfigManager::GetConditionalDefaultValue(raw), "5");

    // Text without a "defaultValue" member comes back unchanged, be it JSON or not. With that
    // member present the wrapper is unpacked: a boolean turns into the capitalised "True", and a
    // wrapper lacking "value" throws instead of yielding its raw text.
    EXPECT_EQ(BaseRemoteConfigManager::GetConditionalDefaultValue(R"({"interval":3})"), R"({"interval":3})");
    EXPECT_EQ(BaseRemoteConfigManager::GetConditionalDefaultValue("plain text"), "plain text");
    EXPECT_EQ(BaseRemoteConfigManager::GetConditionalDefaultValue(R"({"defaultValue":{"value":true}})"), "True");
    EXPECT_THROW(BaseRemoteConfigManager::GetConditionalDefaultValue(R"({"defaultValue":{"v":1}})"), std::exception);
}

TEST_F(RemoteConfigConditions, Variants) {
    struct Case {
        const char* name;
        std::string conditions;   // the variant's "conditions" member
        std::optional<std::string> level;
        std::optional<std::string> chosen;   // none: the read fails
    };
    const Case cases[] = {
        {"less than holds", R"({"level":"<10"})", "7", "on"},
        {"less than fails", R"({"level":"<10"})", "12", "off"},
        {"greater than", R"({"level":">10"})", "12", "on"},
        {"alternatives, one holds", R"({"level":"3||5"})", "5", "on"},
        {"alternatives, none holds", R"({"level":"3||5"})", "4", "off"},
        {"property not set", R"({"level":"3"})", std::nullopt, "off"},
        {"no conditions", R"({})", std::nullopt, "on"},
        {"property is no number", R"({"level":"<10"})", "high", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemoteConfigSeams::SetUserProperty("level", c.level);
        // The default is "off" and the sole variant is "on", so the result tells directly whether
        // the conditions held. The comparison is numeric: 7 passes "<10", though as text "7" would
        // sort after "10". A property that is not set fails the condition quietly, while one that
        // is set but not numeric throws.
        const std::string text = R"({"defaultValue":"off","variants":[{"value":"on","conditions":)" + c.conditions + "}]}";
        if (c.chosen) EXPECT_EQ(OstrelConditionedParam::Read(text).GetConditionedVariant(), c.chosen);
        else EXPECT_THROW(OstrelConditionedParam::Read(text).GetConditionedVariant(), std::exception);
    }
    // Without variants the default is returned. A variant that has no "conditions" member is
    // chosen just like one with an empty object, and an object value is handed out as its JSON
    // text.
    EXPECT_EQ(OstrelConditionedParam::Read(R"({"defaultValue":"d"})").GetConditionedVariant(), "d");
    EXPECT_EQ(OstrelConditionedParam::Read(R"({"defaultValue":"d","variants":[{"value":{"a":1}}]})").GetConditionedVariant(),
              R"({"a":1})");
    EXPECT_THROW(OstrelConditionedParam::Read("[1]"), std::exception);
}

TEST_F(RemoteConfigConditions, FrameworkVersion) {
    struct Case {
        const char* alternative;
        int version, edition;
        std::optional<bool> holds;
    };
    // The part before the slash is a minimum version and the part after it concerns the edition,
    // and both must pass on their own. For "5/2", version 6 is enough, but edition 1 still fails:
    // a higher version does not make up for it. Without a slash the edition is not checked, so "5"
    // holds at 5 with edition 0.
    const Case cases[] = {
        {"5/2", 6, 2, true}, {"5/2", 6, 1, false}, {"5", 5, 0, true}, {"7", 6, 9, false}, {"x/2", 6, 2, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alternative);
        RemoteConfigSeams::SetOstrelVersion(c.version, c.edition);
        if (c.holds) EXPECT_EQ(VariantParam::CheckOstrelVersionCondition(c.alternative), *c.holds);
        else EXPECT_THROW(VariantParam::CheckOstrelVersionCondition(c.alternative), std::exception);
    }
    // The version alternative must pass, and the property itself is then compared too.
    RemoteConfigSeams::SetOstrelVersion(6, 2);
    const std::string text = R"({"defaultValue":"off","variants":[{"value":"on","conditions":{"ostrel_version":"5/2"}}]})";
    RemoteConfigSeams::SetUserProperty("ostrel_version", "5/2");
    EXPECT_EQ(OstrelConditionedParam::Read(text).GetConditionedVariant(), "on");
    // The property still equals "5/2" here and the edition alone has dropped, so "off" can come
    // from nothing but the version check.
    RemoteConfigSeams::SetOstrelVersion(6, 1);
    EXPECT_EQ(OstrelConditionedParam::Read(text).GetConditionedVariant(), "off");
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
