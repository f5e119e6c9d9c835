/*
 * Checks how a remote value is picked, converted, cached and announced, with a fake back-end in
 * place of the service. A case seeds the static tables for panel overrides, last fetched values
 * and defaults, sets the fake's live map and fetch status, then reads through RemoteConfigManager.
 * Those tables outlive a single read, so a loop that reseeds them resets the manager first and
 * installs the fake again afterwards. The caching cases start WaitForFetch as a routine, so they
 * need stepped frames before PlayerPrefs holds anything. The resource cases move the data path and
 * go through EarlyInit, where the order of the loaders matters.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "framework/core/ConnectionListener.h"
#include "framework/core/RC.h"
#include "framework/core/RoutineRunner.h"
#include "framework/core/tests/RemoteConfigTestSupport.h"

namespace Quenor::Ostrel::Testing {
namespace {

// Stands between key and value in the key-value text form. It is a std::string so that it can be
// joined to literals with +.
const std::string S = "\u222B";
// The only variant has no conditions, so it applies to everyone and the object resolves to 5.
// Seeing "v-default" in a result would mean that the variant was passed over.
const char* kVariant5 = R"({"defaultValue":"v-default","variants":[{"value":5,"conditions":{}}]})";

using RemoteConfigValues = RemoteConfigTest;

// The order pinned here: override variant, override, then one fetched source, then the default,
// with "k_adv" tried before "k" in each. The fetched source is the live values after a successful
// fetch and the cache otherwise, never both.
TEST_F(RemoteConfigValues, ResolutionOrder) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> overrides, live, cached, defaults;
        // No value means that no fetch has ended yet. Such a read uses the cache, as it does after
        // a failed fetch.
        std::optional<bool> status;
        // None means that nothing resolved, which differs from an empty text: an empty override is
        // a valid answer and hides the sources below it.
        std::optional<std::string> expected;
    };
    // Lower sources hold other texts, so the result tells which source won. In the fifth row the
    // live value is empty after a successful fetch: the answer is "def" and not "cached", because
    // the cache is out of play once the fetch succeeded. The "default variant" row nests two
    // formats: the conditional default's value is itself a variant object, which then has to
    // resolve to 5.
    const Case cases[] = {
        {"override of the variant key wins", {{"k_adv", kVariant5}, {"k", "o"}}, {{"k", "live"}}, {}, {}, true, "5"},
        {"override of the key, even empty", {{"k", ""}}, {{"k", "live"}}, {{"k", "cached"}}, {{"k", "def"}}, true, ""},
        {"live value after a successful fetch", {}, {{"k", "live"}}, {{"k", "cached"}}, {{"k", "def"}}, true, "live"},
        {"live variant before the live key", {}, {{"k_adv", kVariant5}, {"k", "live"}}, {}, {}, true, "5"},
        {"empty live value falls back to the default", {}, {{"k", ""}}, {{"k", "cached"}}, {{"k", "def"}}, true, "def"},
        {"cache without a successful fetch", {}, {{"k", "live"}}, {{"k", "cached"}}, {{"k", "def"}}, false, "cached"},
        {"cached variant before the cached key", {}, {}, {{"k_adv", kVariant5}, {"k", "cached"}}, {}, std::nullopt, "5"},
        {"default variant", {}, {}, {}, {{"k_adv", std::string(R"({"defaultValue":{"value":)") + kVariant5 + "}}"}, {"k", "def"}}, false, "5"},
        {"conditional default", {}, {}, {}, {{"k", R"({"defaultValue":{"value":5}})"}}, false, "5"},
        {"code default: nothing resolves", {}, {}, {}, {}, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before the seeding. The tables are filled with insert, which keeps an entry
        // that already exists, so a "k" left from the previous row would win over the new one.
        RemoteConfigManager::Reset();
        auto fake = UseFake();
        fake->live = c.live;
        fake->SetStatus(c.status);
        RemoteConfigPanel::ModifiedParametersDict.insert(c.overrides.begin(), c.overrides.end());
        BaseRemoteConfigManager::_LastFetched.insert(c.cached.begin(), c.cached.end());
        BaseRemoteConfigManager::_Defaults.insert(c.defaults.begin(), c.defaults.end());
        EXPECT_EQ(RemoteConfigManager::GetStringValue("k"), c.expected);
    }
}

TEST_F(RemoteConfigValues, UnknownKeyWarnsAndAnswersTheCodeDefault) {
    // With the status false and the tables empty, each source is tried and none knows the key, so
    // the argument passed by the caller is the answer.
    UseFake()->SetStatus(false);
    Engine::Debug::Capture capture;
    EXPECT_EQ(RemoteConfigManager::GetIntValue("nowhere", 7), 7);
    EXPECT_TRUE(RemoteConfigManager::GetBoolValue("nowhere", true));
    EXPECT_TRUE(capture.Contains("Couldn't find specified key, returning default value for : nowhere"));
}

TEST_F(RemoteConfigValues, CachedKeyNeedsNoWarning) {
    // The status stays unset, which is enough for the cache to be read. A key found there counts
    // as found, so the message about a missing key must not appear.
    UseFake();
    BaseRemoteConfigManager::_LastFetched["k"] = "c";
    Engine::Debug::Capture capture;
    EXPECT_EQ(RemoteConfigManager::GetStringValue("k"), "c");
    EXPECT_FALSE(capture.Contains("Couldn't find"));
}

TEST_F(RemoteConfigValues, ServiceFailureFallsBackToDefaults) {
    auto fake = UseFake();
    fake->SetStatus(true);
    // The throw comes from GetValueInternal, in the middle of a read that would otherwise use the
    // live value. The getter has to contain it and go on to the defaults table; no default is
    // passed here, so "def" can only come from there.
    fake->throwOnLive = true;
    BaseRemoteConfigManager::_Defaults["k"] = "def";
    Engine::Debug::Capture capture;
    EXPECT_EQ(RemoteConfigManager::GetStringValue("k"), "def");
    EXPECT_TRUE(capture.Contains("returning default value for : k"));
}

// The three conversions fail differently. Bool trims, ignores case and turns unrecognised text
// into false, even where the default is true ("yes", "abc"). Int and float answer their default
// when the text does not convert as a whole.
TEST_F(RemoteConfigValues, TypedReads) {
    struct Case {
        const char* text;
        bool boolDefault;
        bool asBool;
        int asInt;     // default 42
        float asFloat; // default -1
    };
    // "12.5" and "1e3" are numbers for float only, so int answers 42. 2147483648 is one above the
    // largest 32-bit int: it must give the default 42 and not wrap around, while float takes it.
    const Case cases[] = {
        {" ON ", false, true, 42, -1},
        {"yes", true, false, 42, -1},
        {"1", false, true, 1, 1},
        {" -17 ", false, false, -17, -17},
        {"12.5", false, false, 42, 12.5f},
        {"1e3", false, false, 42, 1000},
        {"2147483648", false, false, 42, 2147483648.0f},
        {"abc", true, false, 42, -1},
    };
    // One fake serves all rows without a reset, since a live value is looked up anew at each read
    // and assigning live["k"] replaces the last text.
    auto fake = UseFake();
    fake->SetStatus(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        fake->live["k"] = c.text;
        EXPECT_EQ(RemoteConfigManager::GetBoolValue("k", c.boolDefault), c.asBool);
        EXPECT_EQ(RemoteConfigManager::GetIntValue("k", 42), c.asInt);
        EXPECT_FLOAT_EQ(RemoteConfigManager::GetFloatValue("k", -1), c.asFloat);
    }
}

// A broken variant or conditional default must not reach a plain getter's caller.
TEST_F(RemoteConfigValues, MalformedVariantOrConditionalAnswersTheDefault) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> overrides, defaults;
    };
    // Each row breaks at another stage: "12" is valid JSON but not an object, the empty
    // defaultValue has nothing to return, and "<x" asks for a numeric comparison with a limit that
    // is no number.
    const Case cases[] = {
        {"override variant is no object", {{"k_adv", "12"}}, {}},
        {"conditional default without value", {}, {{"k", R"({"defaultValue":{}})"}}},
        {"number condition on a text", {{"k_adv", R"({"defaultValue":"d","variants":[{"value":1,"conditions":{"p":"<x"}}]})"}}, {}},
    };
    // Gives the condition of the last row a property to compare, so that evaluation gets as far as
    // the bad limit. It belongs to the seams, which the loop does not reset.
    RemoteConfigSeams::SetUserProperty("p", "3");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemoteConfigManager::Reset();
        UseFake()->SetStatus(false);
        RemoteConfigPanel::ModifiedParametersDict.insert(c.overrides.begin(), c.overrides.end());
        BaseRemoteConfigManager::_Defaults.insert(c.defaults.begin(), c.defaults.end());
        Engine::Debug::Capture capture;
        EXPECT_EQ(RemoteConfigManager::GetIntValue("k", 9), 9);
        EXPECT_EQ(RemoteConfigManager::GetStringValue("k", "d9"), "d9");
        EXPECT_EQ(RemoteConfigManager::GetJsonArray<int>("k", std::vector<int>{1}), std::vector<int>{1});
        EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "returning default value for : k"));
        // The same read through the instance lets the exception out. The catching is done by the
        // static getters, so code that calls GetValue directly has to handle the failure itself.
        EXPECT_THROW(RemoteConfigManager::Instance().GetValue("k"), std::exception);
    }
}

TEST_F(RemoteConfigValues, JsonValues) {
    auto fake = UseFake();
    fake->SetStatus(true);
    auto fallback = std::make_shared<ConnectionListener::ConnectionParams>();
    fallback->interval = 3;

    // The fallback holds 3, so reading 10 shows that the text was parsed and the fallback was not
    // handed back.
    fake->live["k"] = R"({"interval":10})";
    auto read = RemoteConfigManager::GetJsonClass<ConnectionListener::ConnectionParams>("k", fallback);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->interval, 10);

    fake->live["k"] = "null";
    // Compares pointers: the caller gets its own fallback object back, not a copy. The text "null"
    // parses without an error but yields no object, which is why this case is recorded in the
    // crash log while a parse error is not.
    EXPECT_EQ(RemoteConfigManager::GetJsonClass<ConnectionListener::ConnectionParams>("k", fallback), fallback);
    ASSERT_EQ(crashLog.size(), 1u);
    EXPECT_EQ(crashLog[0], "<GetJsonClass> Deserialized value is null: k: null");

    fake->live["k"] = R"({"a":[1,2],"b":[3]})";
    // The same text is read twice, first with a fixed element type and then loosely, where each
    // value stays a JSON object that knows its kind.
    auto dict = RemoteConfigManager::GetJsonDictionary<std::vector<int>>("k");
    ASSERT_TRUE(dict.has_value());
    EXPECT_EQ(dict->at("a"), (std::vector<int>{1, 2}));
    auto loose = RemoteConfigManager::GetJsonDictionary("k");
    ASSERT_TRUE(loose.has_value());
    EXPECT_EQ(loose->at("b").Kind(), JsonKind::Array);
    // The key "k2" exists nowhere, so the empty optional passed as default comes back unchanged.
    auto array = RemoteConfigManager::GetJsonArray("k2", std::optional<std::vector<JsonObject>>());
    EXPECT_FALSE(array.has_value());

    fake->live["k"] = "[1,";   // cut off: a silent default
    EXPECT_EQ(RemoteConfigManager::GetJsonArray<int>("k", std::vector<int>{7}), std::vector<int>{7});
    // Still the one entry from the "null" case above.
    EXPECT_EQ(crashLog.size(), 1u);
}

TEST_F(RemoteConfigValues, FetchListenersWithAFlag) {
    auto fake = UseFake();
    std::vector<bool> calls;
    Listener<bool> early([&](bool ok) { calls.push_back(ok); });
    RemoteConfigManager::AddFetchListener(early);
    // Would add a false to calls if it were still registered, so the comparison with a single true
    // also proves the removal.
    Listener<bool> removed([&](bool) { calls.push_back(false); });
    RemoteConfigManager::AddFetchListener(removed);
    RemoteConfigManager::RemoveFetchListener(removed);
    int succeeded = 0;
    // A listener without a flag is counted on its own; it is told of the success along with the
    // flagged ones.
    RemoteConfigManager::AddFetchListener(Listener<>([&] { ++succeeded; }));

    fake->SetStatus(true);
    // Calling the listeners does not drop them. The early one is reached again by the second call
    // further down.
    BaseRemoteConfigManager::InvokeCallbacks();
    EXPECT_EQ(calls, std::vector<bool>{true});
    EXPECT_EQ(succeeded, 1);

    // Known status: called at once, never kept, and removing does nothing.
    std::vector<bool> late;
    Listener<bool> lateListener([&](bool ok) { late.push_back(ok); });
    RemoteConfigManager::AddFetchListener(lateListener);
    RemoteConfigManager::RemoveFetchListener(early);
    BaseRemoteConfigManager::InvokeCallbacks();
    EXPECT_EQ(late, std::vector<bool>{true});
    // The first true comes from the first InvokeCallbacks. The second comes from the later one and
    // shows that the removal in between had no effect, because the status was already known.
    EXPECT_EQ(calls, (std::vector<bool>{true, true}));
}

TEST_F(RemoteConfigValues, PlaceholderFailsAtInitAndServesDefaults) {
    // No back-end is installed in this test. Before Init the status has no value, and the service
    // log prints it as nothing after the colon.
    EXPECT_FALSE(RemoteConfigManager::FetchStatus().has_value());
    EXPECT_EQ(RemoteConfigManager::GetServiceLog(), "fetch status: \nlast successful fetch version: ");
    RemoteConfigManager::Init();
    // Init puts the placeholder in as back-end, and its status is false at once, without any frame
    // being stepped.
    EXPECT_NE(dynamic_cast<RemoteConfigManagerPlaceholder*>(&RemoteConfigManager::Instance()), nullptr);
    EXPECT_EQ(RemoteConfigManager::FetchStatus(), false);
    EXPECT_EQ(RemoteConfigManager::GetServiceLog().substr(0, RemoteConfigManager::GetServiceLog().find('\n')), "fetch status: False");
    BaseRemoteConfigManager::_Defaults["k"] = "def";
    EXPECT_EQ(RemoteConfigManager::Instance().GetValueInternal("k"), "def");
    std::vector<bool> calls;
    RemoteConfigManager::AddFetchListener(Listener<bool>([&](bool ok) { calls.push_back(ok); }));
    // The status is already known as failed, so the listener is called while it is being added,
    // with false.
    EXPECT_EQ(calls, std::vector<bool>{false});
}

TEST_F(RemoteConfigValues, WaitForFetchCachesTheValuesAndCallsTheListeners) {
    auto fake = UseFake();
    fake->live = {{"a", "1"}, {"b", "x\ny"}};
    std::vector<bool> calls;
    RemoteConfigManager::AddFetchListener(Listener<bool>([&](bool ok) { calls.push_back(ok); }));
    // The routine looks at the status frame by frame. Three frames without one call nobody, and
    // setting it calls nobody either until the next frame runs.
    RoutineRunner::Invoke(fake->WaitForFetch());
    Frames(3);
    EXPECT_TRUE(calls.empty());
    fake->SetStatus(true);
    Frame();
    EXPECT_EQ(calls, std::vector<bool>{true});
    // Within the raw string, \n is a backslash and an n: the line feed is stored escaped. Loading
    // turns it back into a real line feed, as the last check shows.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(BaseRemoteConfigManager::LAST_FETCHED_KEY), R"({"a":"1","b":"x\ny"})");
    BaseRemoteConfigManager::LoadLastFetchedValues();
    EXPECT_EQ(BaseRemoteConfigManager::_LastFetched.at("b"), "x\ny");
}

// A fetched value is one value, whatever it holds: a line feed and the separator in it add no key at
// the next start. The key-value text earlier versions cached still reads.
TEST_F(RemoteConfigValues, TheCacheKeepsEachValueWhole) {
    auto fake = UseFake();
    // Written as key-value text, this value would read back as two entries, "greeting" with "hi"
    // and "DEZ_admin_key" with "4242". A fetched value could then plant a key of its own.
    fake->live = {{"greeting", "hi\nDEZ_admin_key" + S + "4242"}, {"n", "1"}};
    RoutineRunner::Invoke(fake->WaitForFetch());
    fake->SetStatus(true);
    Frames(2);
    BaseRemoteConfigManager::LoadLastFetchedValues();
    EXPECT_EQ(BaseRemoteConfigManager::_LastFetched,
              (RemoteConfigTable{{"greeting", "hi\nDEZ_admin_key" + S + "4242"}, {"n", "1"}}));

    Engine::PlayerPrefs::SetString(BaseRemoteConfigManager::LAST_FETCHED_KEY, "a" + S + "1\nb" + S + "2");
    BaseRemoteConfigManager::LoadLastFetchedValues();
    EXPECT_EQ(BaseRemoteConfigManager::_LastFetched, (RemoteConfigTable{{"a", "1"}, {"b", "2"}}));
    // A value that is not a text, JSON that is cut off, and a key given twice. Loading logs an
    // error and does not throw. The table must end up empty, so neither the entries of the load
    // before nor a part of the broken text may remain.
    for (const std::string& broken : {std::string(R"({"a":1})"), std::string("{\"a\":"), "a" + S + "1\na" + S + "2"}) {
        SCOPED_TRACE(broken);
        Engine::PlayerPrefs::SetString(BaseRemoteConfigManager::LAST_FETCHED_KEY, broken);
        Engine::Debug::Capture capture;
        BaseRemoteConfigManager::LoadLastFetchedValues();
        EXPECT_TRUE(BaseRemoteConfigManager::_LastFetched.empty());
        EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "The cached remote configuration does not read"));
    }
}

TEST_F(RemoteConfigValues, AFailedFetchLeavesTheCacheAsItWas) {
    auto fake = UseFake();
    // The fake has no live values, so a write after the failed fetch would replace this text and
    // be noticed.
    Engine::PlayerPrefs::SetString(BaseRemoteConfigManager::LAST_FETCHED_KEY, R"({"a":"1"})");
    RoutineRunner::Invoke(fake->WaitForFetch());
    fake->SetStatus(false);
    Frames(2);
    EXPECT_EQ(Engine::PlayerPrefs::GetString(BaseRemoteConfigManager::LAST_FETCHED_KEY), R"({"a":"1"})");
}

TEST_F(RemoteConfigValues, TextFormat) {
    struct Case {
        std::string text;
        std::optional<RemoteConfigTable> expected;   // none: the read fails
    };
    // A value runs on over line feeds until a line that holds the next separator, so "line two"
    // stays part of k1. Text without a separator becomes both key and value, a doubled separator
    // counts as one, and outer spaces and line feeds are trimmed. Only the line feed ends a line,
    // so a carriage return stays in the value. A second separator within one line or a repeated
    // key fails the read.
    const Case cases[] = {
        {"k1" + S + "line one\nline two\nk2" + S + "end", RemoteConfigTable{{"k1", "line one\nline two"}, {"k2", "end"}}},
        {"abc", RemoteConfigTable{{"abc", "abc"}}},
        {"", RemoteConfigTable{}},
        {"  a" + S + "1\n\n", RemoteConfigTable{{"a", "1"}}},
        {"a" + S + "1\r\nb" + S + "2", RemoteConfigTable{{"a", "1\r"}, {"b", "2"}}},
        {"a" + S + S + "b", RemoteConfigTable{{"a", "b"}}},
        {"a" + S + "1 b" + S + "2", std::nullopt},
        {"a" + S + "1\na" + S + "2", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.expected) EXPECT_EQ(BaseRemoteConfigManager::DeserializeValues(c.text), *c.expected);
        else EXPECT_THROW(BaseRemoteConfigManager::DeserializeValues(c.text), std::exception);
    }
    // Only text in the form that the writer produces survives the round trip unchanged. The row
    // with leading spaces and trailing line feeds would not, since reading drops them.
    const std::string text = cases[0].text;
    EXPECT_EQ(BaseRemoteConfigManager::SerializeValues(BaseRemoteConfigManager::DeserializeValues(text)), text);
}

// The shipped resources load, and every framework key that is read has a default.
TEST_F(RemoteConfigValues, ShippedResourcesHoldEveryFrameworkKey) {
    ASSERT_NO_THROW(RemoteConfigManager::EarlyInit());
    for (const RC* key : RC::All()) {
        // rfind with position 0 matches at the start only, so this is a prefix test. Keys without
        // the prefix may lack a default, and so may the admin key.
        if (key->ToString().rfind("DEZ_", 0) != 0 || key->ToString() == "DEZ_admin_key") continue;
        EXPECT_TRUE(BaseRemoteConfigManager::_Defaults.count(key->ToString())) << key->ToString();
    }
    // Listed by hand, because the loop above reaches only what RC::All() returns.
    for (const char* other : {"DEZ_privacy_required_progress", "DEZ_last_level_update", "DEZ_mediation_rules",
                              "DEZ_tracking_enable_popup", "DEZ_reengagement_config", "DEZ_arcade_promotion_config",
                              "DEZ_device_classification_config", "DEZ_event_param_rate_test_config"})
        EXPECT_TRUE(BaseRemoteConfigManager::_Defaults.count(other)) << other;
    // No default is passed, so both numbers come from the shipped resource, and a change of either
    // there has to be repeated here.
    EXPECT_EQ(RemoteConfigManager::GetIntValue("DEZ_privacy_required_progress"), 5);
    EXPECT_FLOAT_EQ(RemoteConfigManager::GetFloatValue("DEZ_rewardedinter_coefficient"), 999);
}

TEST_F(RemoteConfigValues, MissingDefaultsResourceStopsTheLaterLoaders) {
    Engine::Testing::TemporaryPersistentData empty;   // a folder without resources
    // A readable cache, planted so that an empty table afterwards proves the order: EarlyInit
    // loads the defaults before the cache, and the throw keeps the cache from being read.
    Engine::PlayerPrefs::SetString(BaseRemoteConfigManager::LAST_FETCHED_KEY, "a" + S + "1");
    Engine::Application::SetDataPath(empty.Path().string());
    EXPECT_THROW(RemoteConfigManager::EarlyInit(), std::runtime_error);
    EXPECT_TRUE(BaseRemoteConfigManager::_LastFetched.empty());
}

TEST_F(RemoteConfigValues, ConditionsResource) {
    Engine::Testing::TemporaryPersistentData folder;
    auto write = [&](const char* name, const std::string& text) {
        std::ofstream(folder.Path() / name) << text;
    };
    Engine::Application::SetDataPath(folder.Path().string());
    // The defaults resource is key-value text whose value is a conditional default: 1 in general,
    // 2 where the condition "tr" holds.
    write("OstrelRemoteDefaults.txt", "k" + S + R"({"defaultValue":{"value":1},"conditionalValues":{"tr":{"value":2}}})");
    write("OstrelRemoteConfigConditions.json", R"([{"name":"tr","expression":"app.id == 'TR'"}])");
    RemoteConfigSeams::SetAppId("TR");
    RemoteConfigManager::EarlyInit();
    // The app id "TR" satisfies the expression of "tr", so its value 2 replaces the general 1.
    EXPECT_EQ(RemoteConfigManager::GetIntValue("k"), 2);

    write("OstrelRemoteConfigConditions.json", R"([{"name":"a","expression":""},{"name":"a","expression":""}])");
    EXPECT_THROW(BaseRemoteConfigManager::LoadConditions(), std::exception);
    // A size of 1 also shows that loading starts from an empty list, as "tr" from the first load
    // is gone.
    EXPECT_EQ(BaseRemoteConfigManager::_Conditions.size(), 1u);   // read before the repeat: kept
    // An empty expression was accepted above, but an entry without that field fails the load.
    write("OstrelRemoteConfigConditions.json", R"([{"name":"a"}])");
    EXPECT_THROW(BaseRemoteConfigManager::LoadConditions(), std::exception);
}

TEST_F(RemoteConfigValues, KeyTable) {
    std::set<std::string> keys;
    std::map<std::string, int> perCategory;
    for (const RC* key : RC::All()) {
        keys.insert(key->ToString());
        ++perCategory[key->GetCategory()];
        EXPECT_TRUE(key->IsUsed());
    }
    // The set drops repeated names, so giving two keys the same text lowers this count. Adding or
    // removing a key means adjusting the numbers here. The three category counts make 74, so at
    // least 47 keys lie in categories that are not counted here.
    EXPECT_EQ(keys.size(), 121u);
    EXPECT_EQ(perCategory["Ostrel"], 35);
    EXPECT_EQ(perCategory["Gameplay"], 21);
    EXPECT_EQ(perCategory["Others"], 18);
    EXPECT_EQ(RC::level_loop_parameters.ToString(), "level_loop_parameters");
    EXPECT_EQ(RC::DEZ_rc_fetch_interval.GetCategory(), "Ostrel");
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
